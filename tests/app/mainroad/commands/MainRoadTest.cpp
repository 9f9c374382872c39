// The main road in the real program, driven as a new user would: import a folder of tones,
// play one, drag its loop marker, save, and transfer the sample file to the simulated
// instrument.
#include "tests/app/mainroad/EditorSession.h"

#include <gtest/gtest.h>

namespace {

using MainRoad::CEditorSession;

// Makes the loop marker draggable: the loop toggle of the sample properties switches it on.
void SwitchLoopOn(CEditorSession& editor) {
    editor.ClickAt({368, 569});
}

TEST(MainRoadTest, ImportPlayLoopSaveAndTransferTheSampleFile) {
    CEditorSession editor;
    ASSERT_TRUE(editor.Start());
    // The instrument synchronises once the window shows; the page says so for a while.
    EXPECT_TRUE(editor.WaitForTheStartsSynchronisation()) << editor.StatusHistory();
    editor.Screenshot("mainroad-1-started");

    ASSERT_TRUE(editor.ImportTones()) << editor.StatusHistory();
    EXPECT_TRUE(editor.WaitForStatus("Unsaved Changes"));
    editor.Screenshot("mainroad-2-imported");

    const size_t before = editor.PlayedNonSilentBytes();
    editor.ClickAt({215, 197});
    EXPECT_TRUE(editor.WaitFor([&] { return editor.PlayedNonSilentBytes() > before + 44100; }))
        << "the stroke's frames reach the sound device";
    editor.Screenshot("mainroad-3-played");

    const wxImage unlooped = editor.Capture();
    SwitchLoopOn(editor);
    ASSERT_TRUE(editor.WaitFor([&] { return editor.GraphDiffersFrom(unlooped); })) << "the loop is shown";
    ASSERT_TRUE(editor.WaitForStillPicture());
    const wxImage looped = editor.Capture();
    editor.DragAt({491, 222}, {400, 222});
    EXPECT_TRUE(editor.WaitFor([&] { return editor.GraphDiffersFrom(looped); }))
        << "the waveform shows the moved loop";
    EXPECT_EQ(editor.Status(), "Unsaved Changes");
    editor.Screenshot("mainroad-4-looped");

    ASSERT_TRUE(editor.Save());
    EXPECT_TRUE(editor.WaitForStatus("Sample Instrument Not Transferred"));
    ASSERT_TRUE(editor.WaitForSaveEnd()) << editor.StatusHistory();
    editor.Screenshot("mainroad-5-saved");

    editor.ClickAt(CEditorSession::kTransferButton);
    EXPECT_TRUE(editor.WaitForStatus("Vesk Synchronized")) << editor.StatusHistory();
    EXPECT_TRUE(editor.StatusWas("Transferring...")) << editor.StatusHistory();
    editor.Screenshot("mainroad-6-transferred");

    const std::string encoded = editor.ProjectSampleFile();
    ASSERT_FALSE(encoded.empty()) << "the sample file is encoded into the project folder";
    EXPECT_TRUE(editor.InstrumentHoldsFile(encoded)) << "the instrument received the file's bytes";
    EXPECT_EQ(editor.Quit(), 0);
}

} // namespace
