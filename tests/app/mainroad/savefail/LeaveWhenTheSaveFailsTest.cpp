// Every way of leaving a project, after an edit and Yes to "Save Changes", when the save it asks
// for fails on a disk that fails as real ones do (a folder standing where the project file is, a
// file system mounted read-only, a full one; small file systems in a mount namespace of the
// test's own): after the failure's box the editor still runs, the edit is on the page, the status
// says "Unsaved Changes", the project file is as it was, and Save As elsewhere writes the edit. One
// session walks the table: each row's Save As goes to the place that the next row fails.
#include "tests/app/mainroad/EditorSession.h"
#include "tests/app/mainroad/savefail/SaveSteps.h"
#include "tests/support/OwnMounts.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using MainRoad::CEditorSession;
using MainRoad::kSaveAs;
using MainRoad::WaitForSaveInto;
using TestSupport::CSmallFileSystem;

// Room for a project of three short tones and its sample file.
constexpr size_t kPlaceBytes = 8 << 20;

// The menu bar's File, and its first recent project, below its fixed items.
const wxPoint kFileMenu{20, 12};
const wxPoint kFirstRecentProject{80, 264};

// The folder of a place that holds the next place.
constexpr const char* kNextPlace = "next";
const std::string kOpenChooser = "Open Project..";

// The loop toggle of the sample properties: an edit of the focused stroke.
void SwitchLoop(CEditorSession& editor) {
    editor.ClickAt({368, 569});
}

// The loop flags of the takes a project file holds.
std::string LoopFlags(const std::string& bytes) {
    std::istringstream lines(bytes);
    std::string flags;
    for (std::string line; std::getline(lines, line);)
        if (line.find("m_loopEnabled") != std::string::npos)
            flags += line + "\n";
    return flags;
}

struct SLeave {
    const char* name;
    void (*leave)(CEditorSession&);
};

const SLeave kLeaves[] = {
    {"Ctrl+Q", [](CEditorSession& editor) { editor.KeyToEditor("ctrl+q"); }},
    {"the window manager's close", [](CEditorSession& editor) { editor.CloseWindow(); }},
    {"Ctrl+N", [](CEditorSession& editor) { editor.KeyToEditor("ctrl+n"); }},
    {"Ctrl+O", [](CEditorSession& editor) { editor.KeyToEditor("ctrl+o"); }},
    {"a recent project",
     [](CEditorSession& editor) { EXPECT_TRUE(editor.ChooseMenuItem(kFileMenu, kFirstRecentProject)); }},
};

const struct {
    const char* name;
    TestSupport::EDiskFailure failure;
} kFailures[] = {
    {"folder", TestSupport::EDiskFailure::kFolderInTheWay},
    {"read-only", TestSupport::EDiskFailure::kReadOnly},
    {"full", TestSupport::EDiskFailure::kFull},
};

TEST(LeaveWhenTheSaveFailsTest, EveryWayOfLeavingStaysWithTheEditWhenItsSaveFails) {
    if (TestSupport::RanInOwnMountNamespace())
        return;
    CEditorSession editor;
    // A place for the first save, the folder the save chooser of a new project opens in, and one
    // for each row's Save As, a folder of the place before: the chooser opens in the project's
    // folder, and the user opens the next by its name.
    std::vector<std::unique_ptr<CSmallFileSystem>> places;
    fs::path folder = fs::path(editor.HomeFolder()) / "VeskSampleEditor3Projects";
    for (size_t place = 0; place <= std::size(kLeaves) * std::size(kFailures); ++place) {
        places.push_back(std::make_unique<CSmallFileSystem>(folder, kPlaceBytes));
        ASSERT_TRUE(places.back()->IsMounted());
        folder /= kNextPlace;
    }

    ASSERT_TRUE(editor.Start());
    ASSERT_TRUE(editor.ImportTones()) << editor.StatusHistory();
    ASSERT_TRUE(editor.WaitForStatus("Unsaved Changes")) << editor.StatusHistory();
    // The project's file name follows its instrument name, which the first tone gave it.
    const std::string name = "C4.vsmpproj";
    fs::path file = places[0]->Folder() / name;
    editor.KeyToEditor("ctrl+s");
    ASSERT_TRUE(editor.SaveInChooser(kSaveAs)) << editor.StatusHistory();
    ASSERT_TRUE(WaitForSaveInto(editor, file)) << editor.StatusHistory();

    size_t row = 0;
    for (const SLeave& leave : kLeaves)
        for (const auto& failure : kFailures) {
            SCOPED_TRACE(std::string(leave.name) + ", " + failure.name);
            CSmallFileSystem& place = *places[row];
            const fs::path next = places[++row]->Folder() / name;
            const std::string before = TestSupport::ReadFileBytes(file);

            const wxImage unedited = editor.Capture();
            SwitchLoop(editor);
            ASSERT_TRUE(editor.WaitFor([&] { return editor.GraphDiffersFrom(unedited); }))
                << "the loop shows";
            ASSERT_TRUE(editor.WaitForStatus("Unsaved Changes")) << editor.StatusHistory();
            ASSERT_TRUE(editor.WaitForStillPicture());
            const wxImage edited = editor.Capture();
            ASSERT_TRUE(place.Fail(failure.failure, file));

            leave.leave(editor);
            ASSERT_TRUE(editor.WaitForWindow("Save Changes")) << editor.StatusHistory();
            ASSERT_TRUE(editor.DismissWindow("Save Changes")) << "Yes";
            ASSERT_TRUE(editor.WaitForWindow("Save project")) << "the failure's box";
            if (&leave == &kLeaves[0])
                editor.ScreenshotWindow("Save project", std::string("mainroad-save-failed-") + failure.name);
            ASSERT_TRUE(editor.DismissWindow("Save project")) << "OK";

            // Save As opens once what the leave did has ended: nothing else has opened, and nothing
            // has ended.
            editor.KeyToEditor("ctrl+shift+s");
            ASSERT_TRUE(editor.WaitFor([&] {
                return editor.HasWindow(kSaveAs) || editor.HasWindow(kOpenChooser) || !editor.IsRunning() ||
                       !editor.Traced("close").empty();
            })) << editor.StatusHistory();
            ASSERT_TRUE(editor.IsRunning()) << "the editor ended";
            ASSERT_TRUE(editor.Traced("close").empty()) << "the close went on";
            ASSERT_FALSE(editor.HasWindow(kOpenChooser)) << "the open went on";
            EXPECT_EQ(editor.Status(), "Unsaved Changes") << editor.StatusHistory();
            if (failure.failure == TestSupport::EDiskFailure::kFolderInTheWay) {
                EXPECT_TRUE(fs::is_directory(file) && fs::is_empty(file));
            } else {
                EXPECT_EQ(TestSupport::ReadFileBytes(file), before) << "the project file is as it was";
            }

            ASSERT_TRUE(editor.SaveInChooser(kSaveAs, std::string(kNextPlace) + "/" + name))
                << editor.StatusHistory();
            ASSERT_TRUE(WaitForSaveInto(editor, next)) << editor.StatusHistory();
            EXPECT_NE(LoopFlags(TestSupport::ReadFileBytes(next)), LoopFlags(before)) << "the edit was saved";
            EXPECT_FALSE(editor.GraphDiffersFrom(edited)) << "the edit is on the page";
            file = next;
        }
    EXPECT_EQ(editor.Quit(), 0) << editor.StatusHistory();
}

} // namespace
