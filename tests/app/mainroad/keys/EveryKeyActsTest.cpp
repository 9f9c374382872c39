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

} // namespace
