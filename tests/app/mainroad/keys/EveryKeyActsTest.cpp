// The keys of the frame's key table run their commands in the real program, whether or not a menu
// label carries them, pressed as a user presses them: as the window showed, or after a click on the
// page, on the waveform or on the keyboard, whichever window then holds the focus. Each key is
// checked by what its command does, in one editor session.
#include "tests/app/mainroad/EditorSession.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using MainRoad::CEditorSession;

// Where a user's click leaves the focus before a key: an empty place of the page, the waveform,
// a key of the keyboard inside the first zone.
struct SFocus {
    const char* name;
    wxPoint click;
};

// No click: where the program put the focus when its window showed.
const SFocus kStart{"the window as it showed", {-1, -1}};
const SFocus kPage{"the page", {960, 560}};
const SFocus kWaveform{"the waveform", {500, 380}};
const SFocus kKeyboard{"the keyboard", {150, 690}};

// One key, the focus it is pressed in, and whether its command acted: the check waits for the
// effect.
struct SKey {
    const char* keys;
    const SFocus& focus;
    std::function<bool(CEditorSession&)> acted;
};

// The command opened the window with the title; the closing key, Escape unless named, closes it again.
std::function<bool(CEditorSession&)> Opens(const std::string& title, const std::string& closing = "Escape") {
    return [title, closing](CEditorSession& editor) {
        return editor.WaitForWindow(title) && editor.DismissWindow(title, closing);
    };
}

// Presses the key in its focus and answers whether its command acted.
bool PressActs(CEditorSession& editor, const SKey& key) {
    if (key.focus.click.x >= 0)
        editor.ClickAt(key.focus.click);
    if (!editor.WaitForStillPicture())
        return false;
    editor.KeyToEditor(key.keys);
    return key.acted(editor);
}

void ExpectEachActs(CEditorSession& editor, const std::vector<SKey>& keys) {
    for (const SKey& key : keys)
        EXPECT_TRUE(PressActs(editor, key))
            << key.keys << " in " << key.focus.name << " did not act; " << editor.StatusHistory();
}

TEST(EveryKeyActsTest, TheKeysRunTheirCommandsWhereverTheFocusIs) {
    CEditorSession editor;
    ASSERT_TRUE(editor.Start());
    ExpectEachActs(editor, {{"ctrl+f", kStart, Opens("Select Files to Import")}});
    ASSERT_TRUE(editor.ImportTones()) << editor.StatusHistory();
    ASSERT_TRUE(editor.WaitForStatus("Unsaved Changes")) << editor.StatusHistory();

    // A new project first asks for the unsaved one; Escape cancels.
    ExpectEachActs(editor, {
                               {"ctrl+n", kPage, Opens("Save Project")},
                               {"ctrl+w", kWaveform, Opens("Save Project")},
                           });
    ASSERT_TRUE(editor.Save()) << editor.StatusHistory();
    ASSERT_TRUE(editor.WaitForStatus("Sample Instrument Not Transferred")) << editor.StatusHistory();
    ASSERT_TRUE(editor.WaitForSaveEnd()) << editor.StatusHistory();

    ExpectEachActs(editor, {
                               {"ctrl+o", kKeyboard, Opens("Open Project..")},
                               {"ctrl+shift+s", kPage, Opens("Save As")},
                               {"ctrl+f", kWaveform, Opens("Select Files to Import")},
                               {"ctrl+i", kKeyboard, Opens("Select Files to Import")},
                               {"ctrl+d", kPage, Opens("Adding folder...")},
                               {"ctrl+comma", kWaveform, Opens("Configuration")},
                               {"ctrl+comma", kKeyboard, Opens("Configuration", "Return")},
                           });

    EXPECT_EQ(editor.Quit(), 0) << editor.StatusHistory();
}

} // namespace
