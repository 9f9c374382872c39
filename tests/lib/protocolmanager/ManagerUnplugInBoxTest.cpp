// The protocol manager's error boxes with the instrument unplugged while they are open: the
// box is a nested loop of the connection, and what the manager would have done after it is
// left undone, with nothing of the closed connection touched.
#include "tests/lib/protocolmanager/ManagerFixture.h"

namespace {

using namespace ProtocolManagerTest;
using Quarn::FileManager::ICommand;
namespace Wire = FileManagerTest::Wire;

class ManagerUnplugInBoxTest : public ManagerTest {
protected:
    // Unplugs the instrument inside the next error box the sink shows (the progress sink's or
    // the application's), and waits there until the manager has closed the connection.
    void UnplugInsideTheNextBox(std::function<void()>& inDialog) {
        inDialog = [this] {
            m_boxOpen = true;
            m_sim->Instrument().Unplug();
            EXPECT_TRUE(WaitFor("closed"));
            m_closedAt = m_app.calls.size();
        };
    }
    // What the application heard after the connection closed inside the box.
    std::vector<std::string> HeardAfterTheClose() const {
        return std::vector<std::string>(m_app.calls.begin() + static_cast<std::ptrdiff_t>(m_closedAt),
                                        m_app.calls.end());
    }
    void Fail(unsigned int messageId) {
        m_sim->Instrument().Inject(Dufa::Port::kProtocolFileTransfer, messageId, SFault::Result(1));
    }

    bool m_boxOpen = false;
    size_t m_closedAt = 0;
};

// A delete the instrument refuses ends its run with "Operation Failed"; the ready notice of
// the failed run does not follow an unplug inside that box.
TEST_F(ManagerUnplugInBoxTest, AnUnplugInsideOperationFailedEndsTheRunThere) {
    ASSERT_NO_FATAL_FAILURE(Connect());
    UnplugInsideTheNextBox(m_app.inDialog);
    EXPECT_EQ(m_manager->DeleteAsync({{0, 0, 0}}), ICommand::kSuccess);
    ASSERT_TRUE(TestSupport::RunEventLoopUntil([&] { return m_boxOpen && m_app.Heard("closed"); }));
    EXPECT_TRUE(std::any_of(m_app.calls.begin(), m_app.calls.end(), [](const std::string& call) {
        return call.rfind("dialog Operation Failed: ", 0) == 0;
    })) << testing::PrintToString(m_app.calls);
    EXPECT_EQ(HeardAfterTheClose(), std::vector<std::string>()) << testing::PrintToString(m_app.calls);
}

// A partition left open whose state cannot be read any more: the file manager asks for the
// USB cable to be re-connected. The unplug the question asks for, made while it is open,
// ends the connection under the file manager that asked, which then touches nothing more.
TEST_F(ManagerUnplugInBoxTest, AnUnplugInsideTheReconnectQuestionLeavesTheClosedConnectionAlone) {
    ASSERT_NO_FATAL_FAILURE(Connect());
    ASSERT_EQ(m_manager->GetFileManager()->SendBeginAsync(1), ICommand::kSuccess);
    ASSERT_TRUE(TestSupport::RunEventLoopUntil([&] { return m_manager->GetFileManager()->IsReady(); }));
    Fail(Wire::kQryPartState);
    UnplugInsideTheNextBox(m_progress.inDialog);
    EXPECT_EQ(m_manager->GetPartitionStateAndFileListAsync(1), ICommand::kSuccess);
    ASSERT_TRUE(TestSupport::RunEventLoopUntil([&] { return m_boxOpen && m_app.Heard("closed"); }));
    ASSERT_FALSE(m_progress.calls.empty());
    EXPECT_EQ(m_progress.calls.back().rfind("dialog Error: Unable to synchronize ", 0), 0u)
        << testing::PrintToString(m_progress.calls);
    EXPECT_EQ(HeardAfterTheClose(), std::vector<std::string>()) << testing::PrintToString(m_app.calls);
    EXPECT_EQ(m_manager->GetFileManager(), nullptr);
}

} // namespace
