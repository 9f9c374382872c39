/*
 * Runs each key row against the live editor: an optional click, a wait for a still picture, a
 * capture, the key, then the row's own check, which may compare against that capture.
 */
#include "tests/app/mainroad/keys/KeyRows.h"

#include <gtest/gtest.h>

namespace MainRoad {

// PressActs skips the click when x is negative; the name only serves the failure message.
const SFocus kStart{"the window as it showed", {-1, -1}};
const SFocus kAsLeft{"the focus the key before left", {-1, -1}};
const SFocus kPage{"the page", {960, 560}};
const SFocus kWaveform{"the waveform", {500, 380}};
const SFocus kKeyboard{"the keyboard", {150, 690}};
const SFocus kKeyboardTop{"the keyboard's last zone", {700, 690}};

// Captured by value, since the check runs after the argument strings may be gone.
std::function<bool(CEditorSession&)> Opens(const std::string& title, const std::string& closing) {
    return [title, closing](CEditorSession& editor) {
        return editor.WaitForWindow(title) && editor.DismissWindow(title, closing);
    };
}

std::function<bool(CEditorSession&)> Shows(const std::string& status) {
    return [status](CEditorSession& editor) { return editor.WaitForStatus(status); };
}

namespace {

wxImage s_shownBeforeKey;

} // namespace

const wxImage& ShownBeforeKey() {
    return s_shownBeforeKey;
}

bool PressActs(CEditorSession& editor, const SKey& key) {
    if (key.focus.click.x >= 0)
        editor.ClickAt(key.focus.click);
    if (!editor.WaitForStillPicture())
        return false;
    // Taken before the key, so a later difference isn't the click's repaint.
    s_shownBeforeKey = editor.Capture();
    editor.KeyToEditor(key.keys);
    return key.acted(editor);
}

void ExpectEachActs(CEditorSession& editor, const std::vector<SKey>& keys) {
    // EXPECT lets the remaining rows run after one fails.
    for (const SKey& key : keys)
        EXPECT_TRUE(PressActs(editor, key))
            << key.keys << " in " << key.focus.name << " did not act; " << editor.StatusHistory();
}

} // namespace MainRoad
