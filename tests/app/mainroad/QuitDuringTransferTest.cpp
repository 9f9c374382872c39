// Quitting the real program while it transfers a sample file to the simulated instrument, which
// pauses after each block so that the transfer lasts: the first quits are refused, the third
// cancels the transfer and closes.
#include "tests/app/mainroad/EditorSession.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using MainRoad::CEditorSession;

// Below the time the program waits for a write before it gives up; with tones of ten seconds
// the transfer takes a minute or more.
constexpr int kBlockDelayMs = 3000;
constexpr int kToneSeconds = 10;
const std::string kBusyBox = "Operation In Progress";

// Ctrl+Q, refused with the protocol manager's box, which the user closes.
void QuitRefused(CEditorSession& editor, const char* screenshot = nullptr) {
    editor.KeyToEditor("ctrl+q");
    ASSERT_TRUE(editor.WaitForWindow(kBusyBox)) << editor.StatusHistory();
    if (screenshot)
        editor.ScreenshotWindow(kBusyBox, screenshot);
    ASSERT_TRUE(editor.DismissWindow(kBusyBox));
    EXPECT_TRUE(editor.IsRunning());
}

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

TEST(QuitDuringTransferTest, AQuitIsRefusedAndTheTransferCompletes) {
    CEditorSession editor(kBlockDelayMs, kToneSeconds);
    ASSERT_TRUE(editor.StartTransfer()) << editor.StatusHistory();
    QuitRefused(editor, "mainroad-quit-refused");

    EXPECT_TRUE(editor.WaitForStatus("Vesk Synchronized")) << editor.StatusHistory();
    const std::string encoded = editor.ProjectSampleFile();
    ASSERT_FALSE(encoded.empty());
    EXPECT_TRUE(editor.InstrumentHoldsFile(encoded)) << "the instrument received the whole file";
    EXPECT_EQ(editor.Quit(), 0);
}

TEST(QuitDuringTransferTest, TheThirdQuitCancelsTheTransferAndCloses) {
    CEditorSession editor(kBlockDelayMs, kToneSeconds);
    ASSERT_TRUE(editor.StartTransfer()) << editor.StatusHistory();
    QuitRefused(editor);
    QuitRefused(editor);

    EXPECT_EQ(editor.Quit(), 0) << editor.StatusHistory();
    EXPECT_FALSE(editor.StatusWas("Vesk Synchronized")) << "the transfer was cancelled, not finished";
    EXPECT_EQ(editor.WaitForInstrumentEnd(), 0);
    const std::vector<std::string> held = editor.InstrumentFiles();
    EXPECT_TRUE(std::none_of(held.begin(), held.end(), [](const std::string& name) {
        return EndsWith(name, ".partial");
    })) << "no half-written file stays on the instrument";
}

} // namespace
