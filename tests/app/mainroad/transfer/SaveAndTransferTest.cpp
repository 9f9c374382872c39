// Save And Transfer by Ctrl+T and from the Instrument menu in the real program, driven as a user
// would, on the simulated Korvo 2: each saves and sends the sample file the instrument takes, and a
// new start with the project asks no question about the project's own sample file. A new project it
// saved only into the program's temporary folder reads as unsaved, and the quit asks to save it.
#include "tests/app/mainroad/EditorSession.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using MainRoad::CEditorSession;

const char* const kProjects = "VeskSampleEditor3Projects";
// The menu bar's Instrument, and its one item, Save And Transfer.
const wxPoint kInstrumentMenu{123, 12};
const wxPoint kSaveAndTransferItem{190, 36};

// The files under the folder whose extension is the one given.
std::vector<std::string> FilesOfType(const fs::path& folder, const std::string& extension) {
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.path().extension() == extension)
            found.push_back(entry.path().string());
    return found;
}

// The instrument has the project's sample file, of the type a Korvo 2 takes, and none of another.
void ExpectTransferred(const CEditorSession& editor) {
    const std::string sample = editor.ProjectSampleFile();
    ASSERT_FALSE(sample.empty());
    EXPECT_EQ(fs::path(sample).extension(), ".vsmp");
    EXPECT_TRUE(editor.InstrumentHoldsFile(sample)) << "the instrument received the file's bytes";
    EXPECT_TRUE(FilesOfType(editor.HomeFolder(), ".vsmp3").empty())
        << testing::PrintToString(FilesOfType(editor.HomeFolder(), ".vsmp3"));
}

TEST(SaveAndTransferTest, CtrlTAndTheMenuItemTransferAndANewStartAsksNoFileMismatch) {
    CEditorSession first;
    ASSERT_FALSE(first.StartWithAGeneratedProject().empty()) << first.StatusHistory();
    // The loop toggle of the sample properties: an edit that Ctrl+T saves before it transfers.
    first.ClickAt({368, 569});
    ASSERT_TRUE(first.WaitForStatus("Unsaved Changes")) << first.StatusHistory();
    first.KeyToEditor("ctrl+t");
    EXPECT_TRUE(first.WaitForStatus("Vesk Synchronized")) << first.StatusHistory();
    EXPECT_TRUE(first.StatusWas("Transferring...")) << first.StatusHistory();
    first.Screenshot("save-and-transfer-1-by-key");
    ExpectTransferred(first);
    const std::string project = first.ProjectFile();
    ASSERT_FALSE(project.empty());
    EXPECT_EQ(first.Quit(), 0);

    // A new start, with another instrument, and the project folder as the first left it; the tones
    // the project names lie where they lay.
    CEditorSession second;
    const fs::path folder = fs::path(first.HomeFolder()) / kProjects;
    fs::copy(folder, fs::path(second.HomeFolder()) / kProjects, fs::copy_options::recursive);
    const std::string reopened =
        (fs::path(second.HomeFolder()) / fs::relative(project, first.HomeFolder())).string();
    ASSERT_TRUE(second.Start({}, {reopened}));
    ASSERT_TRUE(second.WaitFor([&] { return second.Status() == "Sample Instrument Not Transferred"; }))
        << second.StatusHistory();
    ASSERT_TRUE(second.ChooseMenuItem(kInstrumentMenu, kSaveAndTransferItem)) << second.StatusHistory();
    EXPECT_TRUE(second.WaitForStatus("Vesk Synchronized")) << second.StatusHistory();
    EXPECT_FALSE(second.HasWindow("File mismatch"));
    EXPECT_TRUE(second.StatusWas("Transferring...")) << second.StatusHistory();
    second.Screenshot("save-and-transfer-2-by-menu");
    ExpectTransferred(second);
    EXPECT_EQ(second.Quit(), 0);
}

// A new project transferred by Ctrl+T is saved quickly into the program's temporary folder, which
// goes at the exit: after the transfer the page reads "Unsaved Changes", never in step, and the quit
// asks to save it, as the page says. Yes and the chooser save it where the user keeps projects.
TEST(SaveAndTransferTest, ANewProjectTransferredByCtrlTReadsUnsavedAndTheQuitAsksToSaveIt) {
    CEditorSession editor;
    ASSERT_TRUE(editor.Start());
    ASSERT_TRUE(editor.ImportTones()) << editor.StatusHistory();
    ASSERT_TRUE(editor.WaitForStatus("Unsaved Changes")) << editor.StatusHistory();
    editor.KeyToEditor("ctrl+t");
    ASSERT_TRUE(editor.WaitForStatus("Transferring...")) << editor.StatusHistory();
    ASSERT_TRUE(editor.WaitForStatus("Unsaved Changes")) << editor.StatusHistory();
    EXPECT_FALSE(editor.StatusWas("Vesk Synchronized")) << editor.StatusHistory();
    EXPECT_TRUE(editor.ProjectFile().empty()) << "nothing saved where the user keeps projects";
    editor.Screenshot("save-and-transfer-3-new-project-unsaved");

    editor.KeyToEditor("ctrl+q");
    ASSERT_TRUE(editor.WaitForWindow("Save Project")) << editor.StatusHistory();
    ASSERT_TRUE(editor.DismissWindow("Save Project")) << "Yes";
    ASSERT_TRUE(editor.SaveInChooser()) << editor.StatusHistory();
    EXPECT_EQ(editor.WaitForEnd(), 0) << editor.StatusHistory();
    EXPECT_FALSE(editor.ProjectFile().empty());
}

} // namespace
