/*
 * Sends file manager events into a CNotifyer and checks where they come out: at the registered
 * listener, and at the progress sink as a dialog, a status line or progress figures. The notifyer
 * also remembers failure texts from one event to the next, so the order of the calls within a test
 * decides what a later dialog says.
 */
#include "lib/protocolmanager/Notifyer.h"
#include "tests/lib/filemanager/RecordingListener.h"
#include "tests/lib/protocolmanager/RecordingProgress.h"

#include <gtest/gtest.h>

namespace {

using ProtocolManagerTest::CRecordingProgress;
using IFileCallback = Quarn::FileManager::ICallback;
using Quarn::ProtocolManager::CNotifyer;

class NotifyerTest : public testing::Test {
protected:
    void SetUp() override { m_notifyer.RegisterCallback(0, &m_listener); }

    CRecordingProgress m_progress;
    Quarn::CLoopOwner m_connection;
    // Built from the progress sink and the connection, so both have to be declared before it.
    CNotifyer m_notifyer{m_progress, m_connection.Dialogs(nullptr)};
    FileManagerTest::CRecordingListener m_listener;
    const Quarn::Protocol::FileTransfer::CFilePtrList m_files;
};

TEST_F(NotifyerTest, AFatalErrorShowsADialogEndingWithThePreviousFailure) {
    m_notifyer.OnState(0, IFileCallback::kStateErrorReconnect, "A");
    m_notifyer.OnPartitionState(0, IFileCallback::kUnknownError, {}, m_files, "B", false);
    m_notifyer.OnState(0, IFileCallback::kStateErrorReconnect, IFileCallback::kStateReady, "C");
    m_notifyer.OnState(0, IFileCallback::kStateErrorReconnect, "D");
    // Traces the remembered text. "A" finds nothing before it, so its ending is empty. "B" comes
    // from a partition state, shows no dialog and replaces what was remembered. "C" ends with "B",
    // and the two together become the ending of "D".
    EXPECT_EQ(m_progress.calls,
              (std::vector<std::string>{"dialog Error: A\n\nError: ", "dialog Error: C\n\nError: B",
                                        "dialog Error: D\n\nError: C\n\nError: B"}));
    EXPECT_EQ(m_listener.events.size(), 4u);
}

TEST_F(NotifyerTest, AFailedCommandGoesToTheStatusLineAndOtherStatesOnlyToTheListeners) {
    for (IFileCallback::EState state :
         {IFileCallback::kStateReady, IFileCallback::kStateBusy, IFileCallback::kStateBusyDownload,
          IFileCallback::kStateConnected, IFileCallback::kStateDisconnected})
        m_notifyer.OnState(0, state, "quiet");
    EXPECT_TRUE(m_progress.calls.empty());
    EXPECT_EQ(m_listener.events.size(), 5u);

    m_notifyer.OnState(0, IFileCallback::kStateError, "Delete failed");
    // Shows nothing itself, but its text replaces "Delete failed" as the remembered failure, so
    // the dialog for "Lost" ends with "Cancelled".
    m_notifyer.OnCommandCompleted(IFileCallback::SCmdInfo(
        0, IFileCallback::kCmdDelete, IFileCallback::kCancelled, {0, 0, 0}, "Cancelled", ""));
    m_notifyer.OnState(0, IFileCallback::kStateErrorReconnect, "Lost");
    EXPECT_EQ(m_progress.calls,
              (std::vector<std::string>{"status Delete failed", "dialog Error: Lost\n\nError: Cancelled"}));
}

TEST_F(NotifyerTest, ProgressReachesTheSinkAndEitherSideMayCancel) {
    IFileCallback::SInfo info;
    info.percentQueue = 42.5;
    info.rateKBps = 100.0;
    info.isTimeKnown = true;
    info.remainingSeconds = 3.0;
    struct SCase {
        bool listenerCancels;
        int32_t sinkAnswer;
        bool cancelled;
    };
    // Neither side cancels, then the listener alone, then the sink alone with a non-zero answer;
    // one is enough to cancel.
    for (const SCase& c : {SCase{false, 0, false}, SCase{true, 0, true}, SCase{false, 1, true}}) {
        m_listener.cancel = c.listenerCancels;
        m_progress.answer = c.sinkAnswer;
        EXPECT_EQ(m_notifyer.OnCommandProgress(0, IFileCallback::kCmdDownload, info), c.cancelled);
    }
    EXPECT_EQ(m_progress.last.m_percent, 42.5);
    EXPECT_EQ(m_progress.last.m_rate, 100.0);
    EXPECT_TRUE(m_progress.last.m_hasEstimate);
    EXPECT_EQ(m_progress.last.m_remaining, 3.0);
    EXPECT_EQ(m_progress.last.m_command, IFileCallback::kCmdDownload);

    // With no listener registered the sink's answer still decides.
    CNotifyer alone(m_progress, m_connection.Dialogs(nullptr));
    m_progress.answer = 1;
    EXPECT_TRUE(alone.OnCommandProgress(0, IFileCallback::kCmdDownload, info));
}

} // namespace
