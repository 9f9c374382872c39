// In simple mode a project command after an edit (New, Open, Quit) saves the project and generates
// its sample file first, then does what was asked, once; the next command after a further edit
// asks again.
#include "tests/app/mainroad/EditorSession.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

using MainRoad::CEditorSession;

// The loop toggle of the sample properties: an edit of the focused stroke.
void SwitchLoop(CEditorSession& editor) {
    editor.ClickAt({368, 569});
}

// What a generation wrote. The file's date is the second its generation began, which the next
// generation keeps when it follows within that second: the bytes tell the two apart.
std::string Generated(const std::string& sampleFile) {
    return TestSupport::ReadFileBytes(sampleFile);
}

// The loop flags of the takes a project file holds.
std::string LoopFlags(const std::string& projectFile) {
    std::istringstream lines(TestSupport::ReadFileBytes(projectFile));
    std::string flags;
    for (std::string line; std::getline(lines, line);)
        if (line.find("m_loopEnabled") != std::string::npos)
            flags += line + "\n";
    return flags;
}

// Starts the editor with a saved project and its sample file.
void StartWithAGeneratedProject(CEditorSession& editor, std::string& sampleFile) {
    sampleFile = editor.StartWithAGeneratedProject();
    ASSERT_FALSE(sampleFile.empty()) << editor.StatusHistory();
}

TEST(CommandAfterGenerateTest, NewAfterAnEditSavesGeneratesOpensANewProjectAndTheNextEditAsksAgain) {
    CEditorSession editor;
    std::string sampleFile;
    ASSERT_NO_FATAL_FAILURE(StartWithAGeneratedProject(editor, sampleFile));
    const std::string generated = Generated(sampleFile);

    SwitchLoop(editor);
    ASSERT_TRUE(editor.WaitForStatus("Unsaved Changes")) << editor.StatusHistory();
    editor.KeyToEditor("ctrl+n");
    ASSERT_TRUE(editor.WaitForWindow("Save Changes")) << editor.StatusHistory();
    ASSERT_TRUE(editor.DismissWindow("Save Changes"));
    EXPECT_TRUE(editor.WaitForStatus("No Audio Files Imported")) << editor.StatusHistory();
    EXPECT_NE(Generated(sampleFile), generated) << "the sample file was generated again first";
    editor.Screenshot("mainroad-new-after-edit");

    ASSERT_TRUE(editor.ImportTones()) << editor.StatusHistory();
    ASSERT_TRUE(editor.WaitForStatus("Unsaved Changes"));
    editor.KeyToEditor("ctrl+n");
    EXPECT_TRUE(editor.WaitForWindow("Save Project")) << "the second edit is not discarded unasked";
    EXPECT_TRUE(editor.IsRunning());
}

// An edit taken back by Undo and made again by Redo is still an edit: the quit, the new project
// and the window manager's close ask for it, and Yes saves it.
TEST(CommandAfterGenerateTest, AnEditUndoneAndRedoneIsAskedAboutAndSaved) {
    const struct {
        const char* end;
        const char* shot;
    } ends[] = {{"ctrl+q", "mainroad-quit-after-redo"},
                {"ctrl+n", "mainroad-new-after-redo"},
                {"close", "mainroad-close-after-redo"}};
    for (const auto& end : ends) {
        SCOPED_TRACE(end.end);
        CEditorSession editor;
        std::string sampleFile;
        ASSERT_NO_FATAL_FAILURE(StartWithAGeneratedProject(editor, sampleFile));
        const std::string projectFile = editor.ProjectFile();
        const std::string before = LoopFlags(projectFile);
        const wxImage unlooped = editor.Capture();

        SwitchLoop(editor);
        ASSERT_TRUE(editor.WaitFor([&] { return editor.GraphDiffersFrom(unlooped); })) << "the loop is shown";
        editor.KeyToEditor("ctrl+z");
        ASSERT_TRUE(editor.WaitFor([&] { return !editor.GraphDiffersFrom(unlooped); })) << "undone";
        editor.KeyToEditor("ctrl+y");
        ASSERT_TRUE(editor.WaitFor([&] { return editor.GraphDiffersFrom(unlooped); })) << "redone";
        ASSERT_TRUE(editor.WaitForStatus("Unsaved Changes")) << editor.StatusHistory();

        if (std::string(end.end) == "close")
            editor.CloseWindow();
        else
            editor.KeyToEditor(end.end);
        ASSERT_TRUE(editor.WaitForWindow("Save Changes")) << editor.StatusHistory();
        editor.ScreenshotWindow("Save Changes", end.shot);
        ASSERT_TRUE(editor.DismissWindow("Save Changes"));
        if (std::string(end.end) == "ctrl+n")
            EXPECT_TRUE(editor.WaitForStatus("No Audio Files Imported")) << editor.StatusHistory();
        else
            EXPECT_EQ(editor.WaitForEnd(), 0) << editor.StatusHistory();
        EXPECT_NE(LoopFlags(projectFile), before) << "the redone edit was saved";
    }
}

TEST(CommandAfterGenerateTest, OpenAfterAnEditSavesGeneratesThenAsksForTheProjectAndTheNextEditAsksAgain) {
    CEditorSession editor;
    std::string sampleFile;
    ASSERT_NO_FATAL_FAILURE(StartWithAGeneratedProject(editor, sampleFile));
    std::string generated = Generated(sampleFile);

    // The second edit switches the loop back: its file differs from the first edit's.
    for (int edit = 0; edit < 2; ++edit) {
        SwitchLoop(editor);
        ASSERT_TRUE(editor.WaitForStatus("Unsaved Changes")) << editor.StatusHistory();
        editor.KeyToEditor("ctrl+o");
        ASSERT_TRUE(editor.WaitForWindow("Save Changes"))
            << "edit " << edit << ": " << editor.StatusHistory();
        ASSERT_TRUE(editor.DismissWindow("Save Changes"));
        ASSERT_TRUE(editor.WaitForWindow("Open Project..")) << editor.StatusHistory();
        EXPECT_NE(Generated(sampleFile), generated) << "the sample file was generated again first";
        generated = Generated(sampleFile);
        if (edit == 0)
            editor.ScreenshotWindow("Open Project..", "mainroad-open-after-edit");
        ASSERT_TRUE(editor.DismissWindow("Open Project..", "Escape"));
        EXPECT_TRUE(editor.IsRunning());
    }
}

TEST(CommandAfterGenerateTest, QuitOfANeverSavedProjectSavesGeneratesAndQuits) {
    CEditorSession editor;
    ASSERT_TRUE(editor.Start());
    ASSERT_TRUE(editor.ImportTones()) << editor.StatusHistory();
    ASSERT_TRUE(editor.WaitForStatus("Unsaved Changes"));

    editor.KeyToEditor("ctrl+q");
    ASSERT_TRUE(editor.WaitForWindow("Save Project")) << editor.StatusHistory();
    ASSERT_TRUE(editor.DismissWindow("Save Project"));
    ASSERT_TRUE(editor.SaveInChooser());
    EXPECT_EQ(editor.WaitForEnd(), 0) << editor.StatusHistory();
    EXPECT_FALSE(editor.ProjectSampleFile().empty()) << "the sample file was generated before the end";
}

// Ctrl+S twice, 100 ms apart, after an edit: the second press comes while the first save's
// generation runs (held until both were sent and the first began) and starts no second one inside it.
TEST(CommandAfterGenerateTest, SaveTwiceWhileItGeneratesRunsOneGenerationAndEndsWell) {
    CEditorSession editor;
    std::string sampleFile;
    ASSERT_NO_FATAL_FAILURE(StartWithAGeneratedProject(editor, sampleFile));

    editor.HoldGenerations();
    SwitchLoop(editor);
    ASSERT_TRUE(editor.WaitForStatus("Unsaved Changes")) << editor.StatusHistory();
    editor.KeyToEditor("--delay 100 ctrl+s ctrl+s");
    ASSERT_TRUE(editor.WaitForStatus("Saving...")) << editor.StatusHistory();
    editor.ReleaseGenerations();
    EXPECT_TRUE(editor.WaitForStatus("Sample Instrument Not Transferred")) << editor.StatusHistory();
    EXPECT_TRUE(editor.IsRunning());
    EXPECT_EQ(editor.Quit(), 0) << editor.StatusHistory();
}

} // namespace
