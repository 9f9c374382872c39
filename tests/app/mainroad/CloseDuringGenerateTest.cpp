// Closing the real program's window with the window manager's close while the save of an edit
// generates its sample file (held by the session until the closes are done): the close is refused
// with the box and the window stays until the generation has ended; a close then ends the program,
// also after two refusals. The end of the session (SIGTERM) cancels a generation held until the signal
// was handled and ends the program cleanly.
#include "tests/app/mainroad/EditorSession.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>

namespace {

using MainRoad::CEditorSession;

const std::string kCloseRefusedBox = "Operation In Progress";

// Imports the tones, saves the project with its sample file, then switches the loop of the focused
// stroke and saves again: the second generation is running on return, held if asked.
void StartGeneratingAnEdit(CEditorSession& editor, std::string& sampleFile, bool held) {
    sampleFile = editor.StartWithAGeneratedProject();
    ASSERT_FALSE(sampleFile.empty()) << editor.StatusHistory();
    if (held)
        editor.HoldGenerations();
    editor.ClickAt({368, 569});
    ASSERT_TRUE(editor.WaitForStatus("Unsaved Changes")) << editor.StatusHistory();
    editor.KeyToEditor("ctrl+s");
    // The page shows a save's generation as saving.
    ASSERT_TRUE(editor.WaitForStatus("Saving...")) << editor.StatusHistory();
}

// The window manager's close, refused with the box, which the user closes.
void CloseRefused(CEditorSession& editor, const char* screenshot = nullptr) {
    editor.CloseWindow();
    ASSERT_TRUE(editor.WaitForWindow(kCloseRefusedBox)) << editor.StatusHistory();
    if (screenshot)
        editor.ScreenshotWindow(kCloseRefusedBox, screenshot);
    ASSERT_TRUE(editor.DismissWindow(kCloseRefusedBox));
    EXPECT_TRUE(editor.IsRunning());
}

TEST(CloseDuringGenerateTest, TheCloseIsRefusedTheGenerationEndsAndTheNextCloseEndsTheProgram) {
    CEditorSession editor;
    std::string sampleFile;
    ASSERT_NO_FATAL_FAILURE(StartGeneratingAnEdit(editor, sampleFile, true));
    // The file's date is the second its generation began: one that follows the last within a second
    // keeps it, so the bytes tell whether the edit's file was written.
    const std::string before = TestSupport::ReadFileBytes(sampleFile);
    ASSERT_NO_FATAL_FAILURE(CloseRefused(editor, "mainroad-close-refused-while-generating"));
    editor.ReleaseGenerations();

    EXPECT_TRUE(editor.WaitForStatus("Sample Instrument Not Transferred")) << editor.StatusHistory();
    EXPECT_NE(TestSupport::ReadFileBytes(sampleFile), before)
        << "the edit's sample file was not written " << editor.StatusHistory();
    editor.CloseWindow();
    EXPECT_EQ(editor.WaitForEnd(), 0) << editor.StatusHistory();
}

// Two closes refused, the generation then ends as it would; a close then is an ordinary one: the program ends
// with no box.
TEST(CloseDuringGenerateTest, TwoClosesRefusedTheGenerationEndsAndTheNextCloseEndsTheProgramWithNoBox) {
    CEditorSession editor;
    std::string sampleFile;
    ASSERT_NO_FATAL_FAILURE(StartGeneratingAnEdit(editor, sampleFile, true));
    ASSERT_NO_FATAL_FAILURE(CloseRefused(editor));
    ASSERT_NO_FATAL_FAILURE(CloseRefused(editor));
    editor.ReleaseGenerations();
    ASSERT_TRUE(editor.WaitForStatus("Sample Instrument Not Transferred")) << editor.StatusHistory();

    editor.CloseWindow();
    EXPECT_EQ(editor.WaitForEnd(), 0)
        << editor.StatusHistory() << (editor.HasWindow("Operation Failed") ? " [failure box]" : "");
}

// The end of the desktop session reaches the program as SIGTERM while the save of an edit generates:
// the generation is cancelled, its temporary file beside the sample file removed, and the program ends
// with status 0. The generation is held until the signal was handled, so that it surely runs then.
TEST(CloseDuringGenerateTest, SigtermDuringAGenerationRemovesItsTemporaryFileAndEndsWithStatusZero) {
    CEditorSession editor;
    std::string sampleFile;
    ASSERT_NO_FATAL_FAILURE(StartGeneratingAnEdit(editor, sampleFile, true));
    ASSERT_TRUE(editor.WaitFor([&] { return !CEditorSession::TemporaryFilesOf(sampleFile).empty(); }))
        << "the generation wrote no temporary file " << editor.StatusHistory();

    editor.Signal(SIGTERM);
    ASSERT_TRUE(editor.WaitFor([&] { return editor.SignalsHeard() >= 1; })) << editor.StatusHistory();
    editor.ReleaseGenerations();
    EXPECT_EQ(editor.WaitForEnd(), 0) << editor.StatusHistory();
    EXPECT_TRUE(CEditorSession::TemporaryFilesOf(sampleFile).empty())
        << CEditorSession::TemporaryFilesOf(sampleFile).front();
}

} // namespace
