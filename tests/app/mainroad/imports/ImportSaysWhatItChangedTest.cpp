// An import in the real program says all it changed in its one box, also of a single file: a take
// cut to the instrument's 60 s, and a file that holds less than its header gives.
#include "tests/app/mainroad/EditorSession.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using MainRoad::CEditorSession;

const char* const kSummary = "Import summary";

// The folder of tones the session's import chooser opens, left with its first tone only.
fs::path OnlyTheFirstTone(const CEditorSession& editor) {
    const fs::path tones = fs::path(editor.HomeFolder()).parent_path() / "import" / "tones";
    fs::remove(tones / "E4.wav");
    fs::remove(tones / "G4.wav");
    return tones / "C4.wav";
}

// A 70 s tone imported alone by the toolbar's Import.
TEST(ImportSaysWhatItChangedTest, ASingleLongFileSaysItsCut) {
    CEditorSession editor(0, 70);
    OnlyTheFirstTone(editor);
    ASSERT_TRUE(editor.Start());
    ASSERT_TRUE(editor.WaitFor([&] { return editor.Status() == "No Audio Files Imported"; }))
        << editor.StatusHistory();
    ASSERT_TRUE(editor.ImportFiles(1)) << editor.StatusHistory();
    EXPECT_TRUE(editor.WaitForWindow(kSummary)) << editor.StatusHistory();
    editor.ScreenshotWindow(kSummary, "import-single-long-file");
    EXPECT_TRUE(editor.DismissWindow(kSummary));
    EXPECT_EQ(editor.Quit(), 0);
}

// A 2 s tone cut to 100,000 bytes, as a copy that stopped leaves it: its header still gives 2 s.
TEST(ImportSaysWhatItChangedTest, AFileCutShortSaysSo) {
    CEditorSession editor;
    const fs::path tone = OnlyTheFirstTone(editor);
    fs::resize_file(tone, 100000);
    ASSERT_TRUE(editor.Start());
    ASSERT_TRUE(editor.WaitFor([&] { return editor.Status() == "No Audio Files Imported"; }))
        << editor.StatusHistory();
    ASSERT_TRUE(editor.ImportFiles(1)) << editor.StatusHistory();
    EXPECT_TRUE(editor.WaitForWindow(kSummary)) << editor.StatusHistory();
    editor.ScreenshotWindow(kSummary, "import-file-cut-short");
    EXPECT_TRUE(editor.DismissWindow(kSummary));
    EXPECT_EQ(editor.Quit(), 0);
}

} // namespace
