// The instrument unplugged while the real program transfers a sample file to it, which pauses
// after each block so that the transfer lasts: the single page says that the transfer was lost,
// and with nothing left running a quit ends the program at once.
#include "tests/app/mainroad/EditorSession.h"

#include <gtest/gtest.h>

namespace MainRoad::Unplug {
namespace {

constexpr int kBlockDelayMs = 3000;
constexpr int kToneSeconds = 10;

TEST(UnplugDuringTransferTest, ThePageSaysTheTransferWasLost) {
    CEditorSession editor(kBlockDelayMs, kToneSeconds);
    ASSERT_TRUE(editor.StartTransfer()) << editor.StatusHistory();
    editor.UnplugInstrument();
    EXPECT_TRUE(editor.WaitForStatus("Transfer lost: the instrument was disconnected."))
        << editor.StatusHistory();
    editor.Screenshot("mainroad-transfer-lost");
    EXPECT_EQ(editor.Quit(), 0) << editor.StatusHistory();
}

} // namespace
} // namespace MainRoad::Unplug
