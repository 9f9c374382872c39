// The keys of the frame's key table run their commands in the real program, whether or not a menu
// label carries them, pressed as a user presses them: as the window showed, or after a click on the
// page, on the waveform or on the keyboard, whichever window then holds the focus. Each key is
// checked by what its command does, in one editor session.
#include "tests/app/mainroad/keys/KeyRows.h"

#include <gtest/gtest.h>

namespace {

using namespace MainRoad;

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

// Ctrl+Q while the page synchronises with the instrument at the start (its first answer given, the
// others held): the synchronisation is no operation to refuse a quit for, and the quit, neither
// refused nor lost, ends the editor with status 0 once the instrument answers.
TEST(EveryKeyActsTest, TheQuitKeyEndsTheEditorWhileItSynchronisesWithTheInstrument) {
    CEditorSession editor;
    editor.HoldInstrument(1);
    ASSERT_TRUE(editor.Start()) << editor.StatusHistory();
    editor.KeyToEditor("ctrl+q");
    ASSERT_TRUE(editor.WaitForStillPicture());
    editor.Screenshot("mainroad-keys-quit-while-synchronising");
    EXPECT_FALSE(editor.HasWindow("Operation In Progress"));
    editor.ReleaseInstrument();
    EXPECT_EQ(editor.WaitForEnd(), 0) << editor.StatusHistory();
}

} // namespace
