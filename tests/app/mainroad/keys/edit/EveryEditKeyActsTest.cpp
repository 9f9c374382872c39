// The keys of the frame's key table whose commands change the project or act on the instrument, in
// the real program: undo and redo, select all, the zone focus with Ctrl and the arrows, the zooms,
// generate, record and save and transfer. Each is checked by what its command did: the project file
// a save writes after it, the question Delete then asks, the waveform, the take it records, the
// status line.
#include "tests/app/mainroad/keys/KeyRows.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace MainRoad;

// The root keys of the zones of the saved project file, lowest first.
using SRoots = std::set<int>;

// The command changed the project so that, saved with the key, its zones have the roots and its
// folder holds the one sample file of the instrument's format.
std::function<bool(CEditorSession&)> SavedWith(const SRoots& roots, const std::string& saveKey = "ctrl+s") {
    return [roots, saveKey](CEditorSession& editor) {
        if (!editor.WaitForStatus("Unsaved Changes"))
            return false;
        editor.KeyToEditor(saveKey);
        if (!editor.WaitForStatus("Sample Instrument Not Transferred") || !editor.WaitForSaveEnd())
            return false;
        EXPECT_EQ(editor.SavedRootKeys(), roots);
        return editor.SavedRootKeys() == roots && editor.ProjectSampleFiles().size() == 1;
    };
}

// Delete then asks the question with the title: the command chose what Delete removes. Escape
// keeps it.
std::function<bool(CEditorSession&)> AsksToRemove(const std::string& title) {
    return [title](CEditorSession& editor) {
        editor.KeyToEditor("Delete");
        return editor.WaitForWindow(title) && editor.DismissWindow(title, "Escape");
    };
}

// The command moved the zone focus to the middle zone of the three, E4's: Delete removes it, and
// the key given saves the rest.
std::function<bool(CEditorSession&)> FocusesTheMiddle(const SRoots& rest,
                                                      const std::string& saveKey = "ctrl+s") {
    return [rest, saveKey](CEditorSession& editor) {
        editor.KeyToEditor("Delete");
        return editor.WaitForWindow("Remove Samples") && editor.DismissWindow("Remove Samples") &&
               SavedWith(rest, saveKey)(editor);
    };
}

bool Zooms(CEditorSession& editor) {
    return editor.WaitFor([&] { return editor.GraphDiffersFrom(ShownBeforeKey()); });
}

// The command records: the take grows past a second of sound; the key again ends it, and the take
// joins the project.
bool Records(CEditorSession& editor) {
    if (!editor.WaitFor([&] { return editor.LargestTake() > 48000 || !editor.IsRunning(); }) ||
        !editor.IsRunning())
        return false;
    editor.KeyToEditor("ctrl+r");
    return editor.WaitForStatus("Unsaved Changes");
}

TEST(EveryEditKeyActsTest, TheKeysThatEditRunTheirCommandsWhereverTheFocusIs) {
    CEditorSession editor;
    ASSERT_TRUE(editor.Start());
    ASSERT_TRUE(editor.ImportTones()) << editor.StatusHistory();
    ASSERT_TRUE(editor.WaitForStatus("Unsaved Changes")) << editor.StatusHistory();
    ASSERT_TRUE(editor.Save()) << editor.StatusHistory();
    ASSERT_TRUE(editor.WaitForStatus("Sample Instrument Not Transferred")) << editor.StatusHistory();
    ASSERT_TRUE(editor.WaitForSaveEnd()) << editor.StatusHistory();
    const SRoots all = editor.SavedRootKeys();
    ASSERT_EQ(all.size(), 3u);
    const SRoots outer{*all.begin(), *all.rbegin()};

    // With every zone selected, Delete asks for the zones rather than for the focused sample;
    // Escape on the page then ends the selection.
    ExpectEachActs(editor, {{"ctrl+a", kPage, AsksToRemove("Remove Zones")}});
    editor.KeyToEditor("Escape");

    // Each undo and redo is saved before the next: a save leaves the redo history alone. A click
    // that moves the focus makes an undo point of its own, which the next undo would take back
    // and which ends the redo history, so the undo and redo keys are pressed where the key before
    // left the focus.
    ExpectEachActs(editor, {
                               {"ctrl+Right", kKeyboard, FocusesTheMiddle(outer)},
                               {"ctrl+z", kAsLeft, SavedWith(all)},
                               {"ctrl+y", kAsLeft, SavedWith(outer)},
                               {"ctrl+z", kAsLeft, SavedWith(all)},
                               {"ctrl+shift+z", kAsLeft, SavedWith(outer)},
                               {"ctrl+z", kAsLeft, SavedWith(all)},
                               {"ctrl+Up", kKeyboard, FocusesTheMiddle(outer)},
                               {"ctrl+z", kAsLeft, SavedWith(all)},
                               {"ctrl+Down", kKeyboardTop, FocusesTheMiddle(outer)},
                               {"ctrl+z", kAsLeft, SavedWith(all)},
                               {"ctrl+Left", kKeyboardTop, FocusesTheMiddle(outer, "ctrl+g")},
                           });

    ExpectEachActs(editor, {
                               {"ctrl+plus", kWaveform, Zooms},
                               {"ctrl+minus", kPage, Zooms},
                               {"ctrl+KP_Add", kKeyboard, Zooms},
                               {"ctrl+KP_Subtract", kWaveform, Zooms},
                           });
    // Save and transfer by its key ends as the page's button's does.
    ExpectEachActs(editor, {{"ctrl+t", kKeyboard, Shows("Transferring...")}});
    EXPECT_TRUE(editor.WaitForStatus("Vesk Synchronized")) << editor.StatusHistory();
    // The take, saved, lets the editor end without a question.
    ExpectEachActs(editor, {{"ctrl+r", kPage, Records}});
    editor.KeyToEditor("ctrl+s");
    EXPECT_TRUE(editor.WaitForStatus("Sample Instrument Not Transferred")) << editor.StatusHistory();

    EXPECT_EQ(editor.Quit(), 0) << editor.StatusHistory();
}

} // namespace
