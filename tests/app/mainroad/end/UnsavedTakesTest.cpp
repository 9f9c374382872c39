// A take that no saved project holds, when the editor ends without the user's word: the end of the
// session (SIGTERM), also while a box is open, and a kill (SIGKILL) as a crash. The take is kept in
// "Unsaved Takes" in the projects folder, and the next start says in one box where it is.
#include "tests/app/mainroad/EditorSession.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using MainRoad::CEditorSession;

// The take's size once the recorder has written more than a second of it.
constexpr uintmax_t kTakeBytes = 48000;

// The files below the folder whose extension is .wav.
std::vector<fs::path> WavFiles(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(folder, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error))
        if (it->path().extension() == ".wav")
            files.push_back(it->path());
    return files;
}

fs::path UnsavedTakes(const CEditorSession& editor) {
    return fs::path(editor.HomeFolder()) / "VeskSampleEditor3Projects" / "Unsaved Takes";
}

fs::path TemporaryFolder(const CEditorSession& editor) {
    return editor.Environment().at("TMPDIR");
}

// Records a take of more than a second, which joins the project: the project is never saved.
bool RecordATake(CEditorSession& editor) {
    editor.KeyToEditor("ctrl+r");
    if (!editor.WaitFor([&] { return editor.LargestTake() > kTakeBytes || !editor.IsRunning(); }) ||
        !editor.IsRunning())
        return false;
    editor.KeyToEditor("ctrl+r");
    // The take's import goes on after "Unsaved Changes" shows, with the user's input off until it
    // ends: a user waits for it before the next command.
    return editor.WaitForStatus("Unsaved Changes") && editor.WaitFor([&] {
        for (const std::string& line : editor.Traced("record"))
            if (line.rfind("take ", 0) == 0 && line.find(" imported") != std::string::npos)
                return true;
        return !editor.IsRunning();
    }) && editor.IsRunning();
}

struct SEnd {
    const char* name;
    int signal;
    // Ctrl+Q first: the signal comes while "Save Project" asks for the never-named project.
    bool boxOpen;
};

const SEnd kEnds[] = {
    {"the end of the session", SIGTERM, false},
    {"the end of the session under Save Project", SIGTERM, true},
    {"a kill", SIGKILL, false},
};

TEST(UnsavedTakesTest, ATakeNoSavedProjectHoldsIsKeptAndTheNextStartSaysWhere) {
    for (const SEnd& end : kEnds) {
        SCOPED_TRACE(end.name);
        CEditorSession editor;
        ASSERT_TRUE(editor.Start()) << editor.StatusHistory();
        ASSERT_TRUE(RecordATake(editor)) << editor.StatusHistory();
        const std::vector<fs::path> takes = WavFiles(TemporaryFolder(editor));
        ASSERT_EQ(takes.size(), 1u);
        const std::string bytes = TestSupport::ReadFileBytes(takes[0]);
        if (end.boxOpen) {
            editor.KeyToEditor("ctrl+q");
            ASSERT_TRUE(editor.WaitForWindow("Save Project")) << editor.StatusHistory();
        }

        editor.Signal(end.signal);
        const int status = editor.WaitForEnd();
        if (end.signal == SIGTERM) {
            EXPECT_EQ(status, 0) << editor.StatusHistory();
            // Kept by the end itself: the temporary folder may go with the machine that shuts down.
            EXPECT_EQ(WavFiles(UnsavedTakes(editor)).size(), 1u) << "the take was not kept at the end";
        }

        const std::map<std::string, std::string> environment = editor.Environment();
        ASSERT_TRUE(editor.StartAgain({{"WXTRACE", environment.at("WXTRACE") + ",takes"}}))
            << editor.StatusHistory() << editor.ErrorOutput();
        ASSERT_TRUE(editor.WaitForWindow("Unsaved Takes")) << editor.StatusHistory() << editor.ErrorOutput();
        const std::vector<std::string> said = editor.Traced("takes");
        ASSERT_EQ(said.size(), 1u) << editor.ErrorOutput();
        EXPECT_NE(said[0].find(UnsavedTakes(editor).string()), std::string::npos) << said[0];
        const std::vector<fs::path> kept = WavFiles(UnsavedTakes(editor));
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(kept[0].filename(), takes[0].filename());
        EXPECT_EQ(TestSupport::ReadFileBytes(kept[0]), bytes) << "the take is kept whole";
        EXPECT_TRUE(WavFiles(TemporaryFolder(editor)).empty()) << "the take is in the temporary folder still";
        if (end.signal == SIGKILL) {
            TestSupport::CX11Window box;
            box.Find(editor.Pid(), "Unsaved Takes");
            editor.WaitForStillPicture(box);
            editor.ScreenshotWindow("Unsaved Takes", "mainroad-end-unsaved-takes");
        }
        ASSERT_TRUE(editor.DismissWindow("Unsaved Takes"));
        ASSERT_TRUE(editor.WaitForTheStartsSynchronisation()) << editor.StatusHistory();
        EXPECT_EQ(editor.Quit(), 0) << editor.StatusHistory();
    }
}

// The start's word that the end of the session answered was not read: the next start says it again,
// and once it is read, no start says it any more.
TEST(UnsavedTakesTest, AWordTheEndAnsweredIsSaidAgainAtTheNextStart) {
    CEditorSession editor;
    const fs::path left = TemporaryFolder(editor) / "vesk-killed";
    TestSupport::WriteFileBytes(left / ".run.lock", "");
    TestSupport::WriteFileBytes(left / "rec_2026-12-30_12-00-00.wav", "RIFF");
    const std::string trace = editor.Environment().at("WXTRACE") + ",takes";
    ASSERT_TRUE(editor.Start({{"WXTRACE", trace}})) << editor.StatusHistory();
    ASSERT_TRUE(editor.WaitForWindow("Unsaved Takes")) << editor.StatusHistory();
    editor.Signal(SIGTERM);
    EXPECT_EQ(editor.WaitForEnd(), 0) << editor.StatusHistory();
    EXPECT_FALSE(fs::exists(left));

    ASSERT_TRUE(editor.StartAgain({{"WXTRACE", trace}})) << editor.StatusHistory();
    ASSERT_TRUE(editor.WaitForWindow("Unsaved Takes")) << editor.StatusHistory();
    ASSERT_TRUE(editor.DismissWindow("Unsaved Takes"));
    ASSERT_TRUE(editor.WaitForTheStartsSynchronisation()) << editor.StatusHistory();
    EXPECT_EQ(editor.Quit(), 0) << editor.StatusHistory();

    // A box would hold the quit; its text is traced whenever it is asked for, also during the end.
    ASSERT_TRUE(editor.StartAgain({{"WXTRACE", trace}})) << editor.StatusHistory();
    ASSERT_TRUE(editor.WaitForTheStartsSynchronisation()) << editor.StatusHistory();
    EXPECT_EQ(editor.Quit(), 0) << editor.StatusHistory() << editor.ErrorOutput();
    EXPECT_TRUE(editor.Traced("takes").empty()) << editor.ErrorOutput();
    EXPECT_EQ(WavFiles(UnsavedTakes(editor)).size(), 1u);
}

// A take saved with its project is in the project's Media folder: the end of the session keeps no
// second copy of it.
TEST(UnsavedTakesTest, ATakeSavedWithItsProjectIsNotKeptAgain) {
    CEditorSession editor;
    ASSERT_TRUE(editor.Start()) << editor.StatusHistory();
    ASSERT_TRUE(RecordATake(editor)) << editor.StatusHistory();
    const std::vector<fs::path> takes = WavFiles(TemporaryFolder(editor));
    ASSERT_EQ(takes.size(), 1u);
    ASSERT_TRUE(editor.Save()) << editor.StatusHistory();
    ASSERT_TRUE(editor.WaitForStatus("Sample Instrument Not Transferred")) << editor.StatusHistory();
    ASSERT_TRUE(editor.WaitForSaveEnd()) << editor.StatusHistory();
    const fs::path media = fs::path(editor.ProjectFile()).parent_path() / "Media";
    ASSERT_TRUE(fs::exists(media / takes[0].filename())) << "the save copied the take";

    editor.Signal(SIGTERM);
    EXPECT_EQ(editor.WaitForEnd(), 0) << editor.StatusHistory();
    EXPECT_TRUE(WavFiles(UnsavedTakes(editor)).empty());
}

} // namespace
