// Closing the real program's window with the window manager's close while the save of an edit
// generates its sample file (held by the session until the closes are done): the close is refused
// with the box and the window stays until the generation has ended; a close then ends the program,
// also after two refusals. The end of the session (SIGTERM) cancels the generation of long takes and
// ends the program cleanly.
#include "tests/app/mainroad/EditorSession.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>

namespace {

using MainRoad::CEditorSession;

constexpr int kLongToneSeconds = 30;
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
    const auto before = std::filesystem::last_write_time(sampleFile);
    ASSERT_NO_FATAL_FAILURE(CloseRefused(editor, "mainroad-close-refused-while-generating"));
    editor.ReleaseGenerations();

    EXPECT_TRUE(editor.WaitForStatus("Sample Instrument Not Transferred")) << editor.StatusHistory();
    EXPECT_NE(std::filesystem::last_write_time(sampleFile), before)
        << "the edit's sample file was not written";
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
// with status 0.
TEST(CloseDuringGenerateTest, SigtermDuringAGenerationRemovesItsTemporaryFileAndEndsWithStatusZero) {
    CEditorSession editor(0, kLongToneSeconds);
    std::string sampleFile;
    ASSERT_NO_FATAL_FAILURE(StartGeneratingAnEdit(editor, sampleFile, false));
    ASSERT_TRUE(editor.WaitFor([&] { return !CEditorSession::TemporaryFilesOf(sampleFile).empty(); }))
        << "the generation wrote no temporary file " << editor.StatusHistory();

    editor.Signal(SIGTERM);
    EXPECT_EQ(editor.WaitForEnd(), 0) << editor.StatusHistory();
    EXPECT_TRUE(CEditorSession::TemporaryFilesOf(sampleFile).empty())
        << CEditorSession::TemporaryFilesOf(sampleFile).front();
}

} // namespace
