// The protocol manager's own runs against the simulated instrument: start-up without
// listeners, delayed invalidation, shutdown, and features made at the end of a start-up.
#include "lib/protocolmanager/FeatureHandler.h"
#include "tests/lib/protocolmanager/ManagerFixture.h"
#include "tests/lib/protocolmanager/QuietFeature.h"

#include <wx/defs.h>

namespace {

using namespace ProtocolManagerTest;
using Quarn::FileManager::ICommand;
using Quarn::FileManager::ICommandEx;
using Quarn::FileManager::SFileSpec;
using Quarn::FileManager::Feature::CFeatureBase;
using Quarn::FileManager::Feature::FeatureMakers;
using Quarn::FileManager::Feature::SFeatureArgs;

// The outcome number in "opened 0" and "ready 0" marks a start-up that went through; a refused one
// ends in "opened 1" and "ready 1".
TEST_F(ManagerTest, AStartupWithoutListenersStillFinishes) {
    // Has to be set before Start, because the application is asked for its registration during the
    // start-up, ahead of "opened 0".
    m_app.registers = false;
    Start(Model());
    ASSERT_TRUE(WaitFor("ready 0"));
    EXPECT_TRUE(m_app.Heard("opened 0"));
    EXPECT_TRUE(m_manager->IsIdle());
}

// Expires the timer by hand, so no test waits out the real delay. The timer's interval tells which
// wait is in force: kDelayMs after a fresh report, kRetryMs after a refused hand-over.
class ManagerInvalidateTest : public ManagerTest {
protected:
    // Hands the pending reports over as the expired timer does.
    void Expire() { m_manager->GetDelayedInvalidate().Notify(); }
};

TEST_F(ManagerInvalidateTest, ReportsBecomeOneSilentRunOnceQuiet) {
    Connect();
    m_manager->OnInvalidate(SFileSpec{0, 0, 0});
    m_manager->OnInvalidate(1);
    m_manager->OnInvalidate(SFileSpec{0, 0, 1});
    // The reports only arm the timer. The manager stays idle until it expires, which is what lets
    // several reports share one run.
    EXPECT_EQ(m_manager->GetDelayedInvalidate().GetInterval(), CInvalidate::kDelayMs);
    EXPECT_TRUE(m_manager->IsIdle());
    Expire();
    // The run begins inside the expiry itself, before any event loop turns, and the pending
    // reports are cleared as they are handed over.
    EXPECT_EQ(m_manager->GetState(), CManager::kCommand);
    EXPECT_FALSE(m_manager->GetDelayedInvalidate().IsPending());
    ASSERT_TRUE(WaitFor("ready 0"));
    // Silent: no busy, one ready at the end.
    EXPECT_EQ(m_app.calls, (std::vector<std::string>{"ready 0"}));
}

TEST_F(ManagerInvalidateTest, AReportDuringARunIsSentWhenTheRunEnds) {
    Connect();
    // kSuccess says only that the command was started. No event loop runs before Expire, so the
    // command is still under way when the reports are handed over.
    ASSERT_EQ(m_manager->GetPartitionStateAndFileListAsync(0), ICommand::kSuccess);
    m_manager->OnInvalidate(1);
    Expire();
    // Refused while busy: retried later.
    EXPECT_EQ(m_manager->GetDelayedInvalidate().GetInterval(), CInvalidate::kRetryMs);
    EXPECT_TRUE(m_manager->GetDelayedInvalidate().IsPending());
    ASSERT_TRUE(WaitFor("ready 0"));
    // The end of the command run sent it; its own silent run told of the end.
    EXPECT_FALSE(m_manager->GetDelayedInvalidate().IsPending());
    EXPECT_EQ(m_app.calls, (std::vector<std::string>{"busy", "ready 0"}));
}

TEST_F(ManagerInvalidateTest, ALockedQueueHoldsReportsBack) {
    Connect();
    ASSERT_TRUE(m_manager->Queue_Lock());
    m_manager->OnInvalidate(1);
    Expire();
    // A locked queue refuses the hand-over just as a running command does, although the manager is
    // idle. The reports are kept and the timer changes to the retry interval.
    EXPECT_EQ(m_manager->GetDelayedInvalidate().GetInterval(), CInvalidate::kRetryMs);
    EXPECT_TRUE(m_manager->IsIdle());
    ASSERT_TRUE(m_manager->GetFileManager()->Queue_UnLock());
    Expire();
    ASSERT_TRUE(WaitFor("ready 0"));
    EXPECT_FALSE(m_manager->GetDelayedInvalidate().IsPending());
}

TEST_F(ManagerInvalidateTest, ReportsDoNotOutliveTheConnection) {
    Connect();
    m_manager->OnInvalidate(1);
    m_sim->Instrument().Unplug();
    ASSERT_TRUE(WaitFor("closed"));
    // Both the reports and the timer have to go with the connection: a timer left running would
    // expire when there is no file manager to send to.
    EXPECT_FALSE(m_manager->GetDelayedInvalidate().IsPending());
    EXPECT_FALSE(m_manager->GetDelayedInvalidate().IsRunning());
}

TEST_F(ManagerTest, ShutdownWithoutAConnectionEndsAtOnce) {
    Start(Model(kUnknownId));
    // With no connection there is nothing to switch off, so "shutdown" is heard before this call
    // returns. A caller has to be ready for the notice inside its own call.
    EXPECT_EQ(m_manager->Shutdown(), CManager::kShutdownStarted);
    EXPECT_EQ(m_app.calls, (std::vector<std::string>{"shutdown"}));
}

TEST_F(ManagerTest, ShutdownWhileIdleSwitchesTheNotificationsOff) {
    Connect();
    // Marks where the start-up's messages end, so that only what the shutdown sends is looked at
    // below.
    const size_t before = m_sim->Instrument().Received().size();
    EXPECT_EQ(m_manager->Shutdown(), CManager::kShutdownStarted);
    // With a connection the call only starts the shutdown; the notice comes once the event loop
    // has carried the messages through.
    EXPECT_EQ(m_manager->GetState(), CManager::kShutdown);
    ASSERT_TRUE(WaitFor("shutdown"));
    EXPECT_EQ(m_app.calls, (std::vector<std::string>{"busy", "shutdown"}));
    EXPECT_TRUE(m_manager->IsIdle());
    // No display bracket is open, so only the MIDI extension and the file transfer hear.
    std::vector<unsigned int> runs;
    const auto& received = m_sim->Instrument().Received();
    // Folds neighbouring messages of the same protocol into one entry, so the check is on the
    // order of the protocols and not on the number of messages. Ids 13, 13, 12, 12 would give {13,
    // 12}.
    for (size_t i = before; i < received.size(); ++i)
        if (runs.empty() || runs.back() != received[i].protocolId)
            runs.push_back(received[i].protocolId);
    EXPECT_EQ(runs, (std::vector<unsigned int>{13, 12}));
}

TEST_F(ManagerTest, ShutdownWhileBusyIsRefusedWithTheBox) {
    Connect();
    ASSERT_EQ(m_manager->GetPartitionStateAndFileListAsync(0), ICommand::kSuccess);
    EXPECT_EQ(m_manager->Shutdown(), CManager::kShutdownRefused);
    EXPECT_EQ(m_dialogs.boxes, (std::vector<std::string>{"Operation In Progress: There is an operation in "
                                                         "progress. Please cancel this before quitting."}));
    EXPECT_EQ(m_dialogs.styles[0], wxOK | wxICON_WARNING);
    // The refusal leaves the running command alone. It is not remembered either: the command ends
    // with "ready 0" and no shutdown follows by itself.
    EXPECT_EQ(m_manager->GetState(), CManager::kCommand);
    ASSERT_TRUE(WaitFor("ready 0"));
    EXPECT_FALSE(m_app.Heard("shutdown"));
}

// A feature that writes down the events it hears.
class CListeningFeature : public ProtocolManagerTest::CQuietFeature {
public:
    // The log belongs to the fixture and is held by reference, so its entries can still be read
    // after the manager has destroyed the feature.
    CListeningFeature(const SFeatureArgs& args, std::vector<std::string>& log)
        : CQuietFeature(args), log(log) {}
    void OnState(uint32_t, EState state, const wxString& text) override {
        log.push_back("state " + std::to_string(state) + " " + text.ToStdString());
    }
    using CFeatureBase::OnState;
    void OnCommandStarted(uint32_t, ECommand command, const wxString&) override {
        log.push_back("started " + std::to_string(command));
    }
    void OnReady() override { log.push_back("ready"); }
    void OnBusy() override { log.push_back("busy"); }
    void OnClose() override { log.push_back("close"); }
    void OnError(const wxString& text) override { log.push_back("error " + text.ToStdString()); }

    // From this call until Complete the manager reports its runs to the feature and withholds busy
    // and ready from the application.
    void Start() { m_owner.Feature_OnStarted(this); }
    void Complete() { m_owner.Feature_OnCompleted(this); }
    ICommandEx& Command() { return m_command; }

    std::vector<std::string>& log;
};

class ManagerFeatureTest : public ManagerTest {
protected:
    void SetUp() override {
        // The table of makers is indexed by bit number while features are named by flag, hence
        // log2: a flag of 8 would use slot 3.
        FeatureMakers()[log2(kFeatureExport)] = [this](const SFeatureArgs& args) {
            return std::make_unique<CListeningFeature>(args, log);
        };
    }
    // The table is shared by the whole program and the maker holds this fixture's pointer, so it
    // must not stay behind for the next test.
    void TearDown() override { FeatureMakers() = {}; }
    CListeningFeature* Feature() {
        // The cast holds because the maker set above creates this type. Null passes through it,
        // which is the answer before the start-up ends and after the port closes.
        return static_cast<CListeningFeature*>(m_manager->GetFeatureHandler().Get(kFeatureExport));
    }

    std::vector<std::string> log;
};

TEST_F(ManagerFeatureTest, FeaturesAreMadeAfterTheStartupAndGoWithThePort) {
    Start(Model(), kFeatureExport);
    EXPECT_EQ(Feature(), nullptr);
    ASSERT_TRUE(WaitFor("ready 0"));
    ASSERT_NE(Feature(), nullptr);
    // The feature is given the manager as its command interface, not the file manager. The cast
    // picks the manager's ICommandEx part so that the two addresses can be compared.
    EXPECT_EQ(&Feature()->Command(), static_cast<ICommandEx*>(m_manager.get()));
    Feature()->Start();
    m_sim->Instrument().Unplug();
    ASSERT_TRUE(WaitFor("closed"));
    // The working feature hears the file manager's last state, then the closing.
    EXPECT_EQ(log, (std::vector<std::string>{"state 4 Instrument disconnected.", "close"}));
    EXPECT_EQ(Feature(), nullptr);
}

TEST_F(ManagerFeatureTest, AWorkingFeatureHearsTheRunsInsteadOfTheApplication) {
    Connect(kFeatureExport);
    Feature()->Start();
    EXPECT_EQ(m_app.calls, (std::vector<std::string>{"busy"}));
    // The starting state went to the listeners before the feature counted as working.
    EXPECT_EQ(m_app.listener.events.back(), "state 0 2 Feature starting...");
    ASSERT_EQ(m_manager->DeleteAsync({{40, 0, 0}}), ICommand::kSuccess);
    // Waits on the feature's log, since the application gets no "ready 0" while the feature works
    // and WaitFor would not see the end.
    ASSERT_TRUE(TestSupport::RunEventLoopUntil([&] { return !log.empty() && log.back() == "ready"; }));
    EXPECT_EQ(log,
              (std::vector<std::string>{"busy", "error Unable to delete: Input argument error", "ready"}));
    // The status line and the failure dialog still reach the application; its ready does not.
    const std::string detail = m_manager->GetFileManager()->GetDetailedErrorString().ToStdString();
    EXPECT_EQ(m_app.calls, (std::vector<std::string>{"busy", "label0 Unable to delete: Input argument error",
                                                     "dialog Delete Failed: " + detail}));
    // Completing the feature gives the application the ready that pairs with the busy it heard at
    // Start.
    Feature()->Complete();
    EXPECT_EQ(m_app.calls.back(), "ready 0");
    EXPECT_EQ(m_app.listener.events.back(), "state 0 0 Feature ready");
}

} // namespace
