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

// The quit of the imported, never saved project: its question answered Yes, and saved.
void QuitSaving(CEditorSession& editor) {
    editor.KeyToEditor("ctrl+q");
    ASSERT_TRUE(editor.WaitForWindow("Save Project")) << editor.StatusHistory();
    ASSERT_TRUE(editor.DismissWindow("Save Project"));
    ASSERT_TRUE(editor.SaveInChooser());
    EXPECT_EQ(editor.WaitForEnd(), 0) << editor.StatusHistory();
}

// A 70 s tone imported alone by the toolbar's Import.
TEST(ImportSaysWhatItChangedTest, ASingleLongFileSaysItsCut) {
    CEditorSession editor(0, 70);
    OnlyTheFirstTone(editor);
    ASSERT_TRUE(editor.Start());
    ASSERT_TRUE(editor.WaitForTheStartsSynchronisation()) << editor.StatusHistory();
    ASSERT_TRUE(editor.ImportTheOnlyFile()) << editor.StatusHistory();
    EXPECT_TRUE(editor.WaitForWindow(kSummary)) << editor.StatusHistory();
    EXPECT_TRUE(editor.DismissWindow(kSummary));
    QuitSaving(editor);
}

// A 2 s tone cut to 100,000 bytes, as a copy that stopped leaves it: its header still gives 2 s.
TEST(ImportSaysWhatItChangedTest, AFileCutShortSaysSo) {
    CEditorSession editor;
    const fs::path tone = OnlyTheFirstTone(editor);
    fs::resize_file(tone, 100000);
    ASSERT_TRUE(editor.Start());
    ASSERT_TRUE(editor.WaitForTheStartsSynchronisation()) << editor.StatusHistory();
    ASSERT_TRUE(editor.ImportTheOnlyFile()) << editor.StatusHistory();
    EXPECT_TRUE(editor.WaitForWindow(kSummary)) << editor.StatusHistory();
    EXPECT_TRUE(editor.DismissWindow(kSummary));
    QuitSaving(editor);
}

} // namespace
