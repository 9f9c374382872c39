// Files handed to the main frame by the desktop or dropped on it: a sample file leads to the
// project beside it, or to a clear refusal; what the open leaves in the status line; the
// import items of the menus.
#include "Src/Framework/Progress.h"
#include "Src/Framework/ProgressPnl.h"
#include "Src/Panel/RecentProjectHandler.h"
#include "app/core/DialogService.h"
#include "app/projectmanager/ProjectManager.h"
#include "tests/Src/Main/MainFrameHost.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>
#include <wx/stattext.h>
#include <wx/xrc/xmlres.h>

#include <filesystem>

namespace {

using MainFrameTest::Frame;

TestSupport::CScriptedDialogs& Boxes() {
    return dynamic_cast<TestSupport::CScriptedDialogs&>(Quarn::GetInstalledDialogService());
}

wxString StatusText() {
    return Progress::CProgress::S_Get()->GetPnl()->GetStatusText()->GetLabel();
}

struct SDropCase {
    const char* dropped;
    std::vector<const char*> beside;
    const char* caption;   // the box shown, or none
    const char* namedFile; // the project the question names
};

class OpenFileTest : public testing::TestWithParam<SDropCase> {
protected:
    void SetUp() override {
        Boxes().boxes.clear();
        Boxes().answers.clear();
    }
    TestSupport::CScratchDir dir;
};

TEST_P(OpenFileTest, ASampleFileLeadsToItsProjectOrToARefusal) {
    const SDropCase& c = GetParam();
    for (const char* name : c.beside)
        TestSupport::WriteFileBytes(dir.Path() / name, "not a project");
    const wxString dropped = (dir.Path() / c.dropped).string();
    TestSupport::WriteFileBytes(dir.Path() / c.dropped, "sample");
    // The question is answered No: nothing is opened.
    Boxes().answers.push_back(wxNO);
    EXPECT_FALSE(Frame().OpenDroppedFile(dropped));
    ASSERT_EQ(Boxes().boxes.size(), 1u);
    EXPECT_EQ(Boxes().boxes[0].caption, c.caption);
    if (c.namedFile)
        EXPECT_NE(Boxes().boxes[0].message.Find(wxString("\"") + c.namedFile + "\""), wxNOT_FOUND)
            << Boxes().boxes[0].message;
    else
        EXPECT_EQ(
            Boxes().boxes[0].message,
            "Vesk Sample Editor does not support opening sample files, and could not find a matching "
            "project file.\n\nPlease find a project file with extension \"vsmpproj\" or \"vziproj\" and "
            "try again.");
}

INSTANTIATE_TEST_SUITE_P(
    Drops, OpenFileTest,
    testing::Values(SDropCase{"song.vsmp4", {"song.vsmpproj"}, "Open Matching Project File", "song.vsmpproj"},
                    SDropCase{"song.VSMP3", {"song.vziproj"}, "Open Matching Project File", "song.vziproj"},
                    SDropCase{"song.vsmp4",
                              {"song.vsmpproj", "song.vziproj"},
                              "Open Matching Project File",
                              "song.vsmpproj"},
                    SDropCase{"song.vsmp4", {}, "Cannot Open File", nullptr},
                    // A Korvo 2's sample file.
                    SDropCase{"song.vsmp", {"song.vsmpproj"}, "Open Matching Project File", "song.vsmpproj"},
                    SDropCase{"song.vsmp", {"song.vziproj"}, "Open Matching Project File", "song.vziproj"},
                    SDropCase{"song.vsmp", {}, "Cannot Open File", nullptr},
                    // Only the extension is the sample file's: a folder's name may hold the same letters.
                    SDropCase{"kit.vsmp3 take.vsmp3",
                              {"kit.vsmp3 take.vsmpproj"},
                              "Open Matching Project File",
                              "kit.vsmp3 take.vsmpproj"}));

// The frame's project as a new one, with nothing to save: what tests before left in it would be
// asked about first, and a save that fails or is cancelled keeps it, the drop not opened.
void StartFromANewProject() {
    CProjectManager::S_Get()->CreateEmptyProject(CProjectManager::kSyncCloseAndOpen);
}

TEST(OpenFileDamagedTest, ADamagedProjectIsReportedAndKeptOutOfTheRecentProjects) {
    StartFromANewProject();
    TestSupport::CScratchDir dir;
    const auto path = dir.Path() / "broken.vsmpproj";
    TestSupport::WriteFileBytes(path, "this is no project");
    const size_t recent = CRecentProjectHandler::S_Get()->GetCount();
    Boxes().boxes.clear();
    EXPECT_FALSE(Frame().OpenDroppedFile(path.string()));
    EXPECT_EQ(StatusText(), "Project open failed.");
    EXPECT_EQ(CRecentProjectHandler::S_Get()->GetCount(), recent);
}

// Yes to the question opens the project beside the sample file, of whichever generation.
TEST(OpenFileDamagedTest, YesToTheQuestionOpensTheProjectBesideTheSampleFile) {
    for (const char* sample : {"old.vsmp", "mid.vsmp3", "new.vsmp4"}) {
        SCOPED_TRACE(sample);
        StartFromANewProject();
        TestSupport::CScratchDir dir;
        const auto path = dir.Path() / sample;
        TestSupport::WriteFileBytes(path, "sample");
        // A damaged project beside it: the open of it is tried, and fails as a damaged one does.
        TestSupport::WriteFileBytes(std::filesystem::path(path).replace_extension(".vsmpproj"), "no project");
        Boxes().boxes.clear();
        Boxes().answers.push_back(wxYES);
        EXPECT_FALSE(Frame().OpenDroppedFile(path.string()));
        ASSERT_FALSE(Boxes().boxes.empty());
        EXPECT_EQ(Boxes().boxes[0].caption, "Open Matching Project File");
        EXPECT_EQ(StatusText(), "Project open failed.");
    }
}

TEST(MainFrameImportTest, TheImportItemsAskForFilesOrAFolder) {
    Boxes().choosers.clear();
    for (const char* item : {"ID_MENUITEM_IMPORT_SMART", "ID_MENUITEM_IMPORT_FOLDER"}) {
        wxCommandEvent command(wxEVT_MENU, wxXmlResource::GetXRCID(item));
        Frame().ProcessWindowEvent(command);
    }
    // Both cancelled: the project stays empty.
    ASSERT_EQ(Boxes().choosers.size(), 2u);
    EXPECT_NE(Boxes().choosers[0].style, 0) << "a file chooser";
    EXPECT_EQ(Boxes().choosers[1].style, 0) << "a folder chooser";
}

} // namespace
