// A take through saves that fail after what the user can see has gone well: the take's copy fits on
// the disk and the project file then does not, and a take whose file has left the temporary folder.
// The failure's box shows, no project file names the failed place or the temporary folder, and a
// Save As elsewhere holds the take in its own "Media", from which the project opens again.
#include "tests/app/mainroad/EditorSession.h"
#include "tests/app/mainroad/savefail/SaveSteps.h"
#include "tests/support/OwnMounts.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

namespace MainRoad {
namespace {

namespace fs = std::filesystem;
using TestSupport::CSmallFileSystem;
using TestSupport::ReadFileBytes;

// Room for a take of the null device, which records faster than the clock, and its sample file.
constexpr size_t kTakePlaceBytes = 48 << 20;
const std::string kFailureBox = "Save project";
// The toolkit's box for a warning the program logs, such as a take that lost input.
const std::string kLossWarning = "Vesk Sample Editor Warning";
const std::string kName = "Take.vsmpproj";

// Records a take of a moment and stops, as its user does, which imports it; answers the take's
// file once the page shows it, empty when a step failed.
std::string RecordATake(CEditorSession& editor) {
    const size_t statuses = editor.Traced("status").size();
    editor.KeyToEditor("ctrl+r");
    if (!editor.WaitFor([&] { return editor.LargestTake() > 48000 || !editor.IsRunning(); }))
        return {};
    editor.KeyToEditor("ctrl+r");
    const std::regex ended("take (.*): \\d+ input frames delivered, \\d+ written, (\\d+) lost");
    std::string take;
    bool lost = false;
    const bool imported = editor.WaitFor([&] {
        for (const std::string& text : editor.Traced("record")) {
            std::smatch m;
            if (std::regex_match(text, m, ended)) {
                take = m[1];
                lost = m[2] != "0";
            }
        }
        const std::vector<std::string> texts = editor.Traced("status");
        return (!take.empty() && texts.size() > statuses && texts.back() == "Unsaved Changes") ||
               !editor.IsRunning();
    });
    if (!imported || !editor.IsRunning())
        return {};
    // A take that lost input says so, in a warning the user answers, which the toolkit shows once
    // its loop is idle after an event: a Shift key, which does nothing else.
    if (lost) {
        editor.KeyToEditor("shift");
        if (!editor.WaitForWindow(kLossWarning) || !editor.DismissWindow(kLossWarning))
            return {};
    }
    return editor.WaitForStillPicture() ? take : std::string();
}

// Ctrl+S on the never saved project, into the folder the chooser opens in, whose save fails: its
// box shows, and OK closes it.
void SaveFails(CEditorSession& editor, const std::string& screenshot) {
    editor.KeyToEditor("ctrl+s");
    ASSERT_TRUE(editor.SaveInChooser(kSaveAs, kName)) << editor.StatusHistory();
    ASSERT_TRUE(editor.WaitForWindow(kFailureBox)) << editor.StatusHistory();
    editor.ScreenshotWindow(kFailureBox, screenshot);
    ASSERT_TRUE(editor.DismissWindow(kFailureBox)) << "OK";
    ASSERT_TRUE(editor.IsRunning());
    EXPECT_EQ(editor.Status(), "Unsaved Changes") << editor.StatusHistory();
}

TEST(TakeThroughAFailedSaveTest, ATakeWithRoomForItsCopyButNotForTheProjectIsSavedElsewhere) {
    if (TestSupport::RanInOwnMountNamespace())
        return;
    CEditorSession editor{0, 2, CEditorSession::ESound::kPlainNull};
    // The folder the chooser of a new project opens in, a small disk, with another disk in it.
    const fs::path stick = fs::path(editor.HomeFolder()) / "VeskSampleEditor3Projects";
    CSmallFileSystem place(stick, kTakePlaceBytes);
    CSmallFileSystem elsewhere(stick / "elsewhere", kTakePlaceBytes);
    ASSERT_TRUE(place.IsMounted() && elsewhere.IsMounted());
    ASSERT_TRUE(editor.Start());
    const std::string take = RecordATake(editor);
    ASSERT_FALSE(take.empty()) << editor.StatusHistory();
    const std::string audio = ReadFileBytes(take);
    ASSERT_TRUE(place.FillLeaving(audio.size())) << audio.size() << " bytes of take";

    ASSERT_NO_FATAL_FAILURE(SaveFails(editor, "mainroad-save-failed-after-the-take"));
    EXPECT_FALSE(fs::exists(stick / kName));
    EXPECT_FALSE(fs::exists(stick / "Media")) << "the take's copy and its folder are gone";

    editor.KeyToEditor("ctrl+shift+s");
    const fs::path file = stick / "elsewhere" / kName;
    ASSERT_TRUE(editor.SaveInChooser(kSaveAs, "elsewhere/" + kName)) << editor.StatusHistory();
    ASSERT_TRUE(WaitForSaveInto(editor, file)) << editor.StatusHistory();
    const fs::path copy = file.parent_path() / "Media" / fs::path(take).filename();
    EXPECT_EQ(ReadFileBytes(copy), audio);
    const std::string project = ReadFileBytes(file);
    EXPECT_NE(project.find("Media/" + fs::path(take).filename().string()), std::string::npos) << project;
    EXPECT_EQ(project.find(".."), std::string::npos) << "a path out of the project's folder: " << project;
    EXPECT_EQ(project.find(fs::path(take).parent_path().filename().string()), std::string::npos)
        << "the project names the temporary folder";
    ASSERT_EQ(editor.Quit(), 0) << editor.StatusHistory();

    // Opened again, the project finds its take: no chooser asks where the file is.
    const std::string missing =
        "Cannot find file " + fs::path(take).filename().string() + ", please select it..";
    ASSERT_TRUE(editor.StartAgainWith(file.string()));
    ASSERT_TRUE(editor.WaitFor([&] {
        return editor.HasWindow(missing) || editor.Status() == "Sample Instrument Not Transferred";
    })) << editor.StatusHistory();
    EXPECT_FALSE(editor.HasWindow(missing));
    EXPECT_EQ(editor.Quit(), 0) << editor.StatusHistory();
}

TEST(TakeThroughAFailedSaveTest, ATakeGoneFromTheTemporaryFolderFailsTheSave) {
    CEditorSession editor{0, 2, CEditorSession::ESound::kPlainNull};
    ASSERT_TRUE(editor.Start());
    const std::string take = RecordATake(editor);
    ASSERT_FALSE(take.empty()) << editor.StatusHistory();
    ASSERT_TRUE(fs::remove(take));

    ASSERT_NO_FATAL_FAILURE(SaveFails(editor, "mainroad-save-failed-take-gone"));
    const fs::path projects = fs::path(editor.HomeFolder()) / "VeskSampleEditor3Projects";
    EXPECT_FALSE(fs::exists(projects / kName)) << "a project that names the missing take";
    EXPECT_FALSE(fs::exists(projects / "Media"));
    EXPECT_TRUE(editor.IsRunning());
}

} // namespace
} // namespace MainRoad
