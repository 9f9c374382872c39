// The protocol manager connecting to the simulated instrument on the virtual bus.
#include "lib/protocol/ctrl/CtrlMessages.h"
#include "tests/lib/protocolmanager/ManagerFixture.h"
#include "tests/support/siminstrument/SimUI.h"

namespace {

using namespace ProtocolManagerTest;

// Follows one connection from start to unplug. The exact list of calls fixes the order an
// application may rely on: registration comes before "opened 0", and "ready 0" comes last.
TEST_F(ManagerTest, ASupportedInstrumentConnectsRunsTheStartupQueueAndReportsReady) {
    Start(Model());
    // Asked straight after Start, before the wait below lets the connection come about.
    EXPECT_EQ(m_manager->GetCommandErrorString(Quarn::FileManager::ICommand::kNotReady), "Not connected");
    ASSERT_TRUE(WaitFor("ready 0"));
    const std::vector<std::string> expected = {"label4 Connected to Korvo 3 v3.07 b12",
                                               "label0 Synchronizing...",
                                               "busy",
                                               "registration",
                                               "opened 0",
                                               "ready 0"};
    EXPECT_EQ(m_app.calls, expected);
    EXPECT_TRUE(m_manager->IsIdle());
    EXPECT_TRUE(m_manager->IsConnected());
    // The version is the one in the model's protocol table, as the instrument reports it.
    EXPECT_EQ(m_manager->GetProtocolVersion_FileTransfer(), 10);
    EXPECT_EQ(m_sim->Instrument().Family<TestSupport::Sim::CSimUI>().texts,
              (std::vector<TestSupport::Sim::CSimUI::SText>{{0, "Synchronizing..."}}));
    // The display was taken for the text above and has to be given back by the end of the
    // start-up.
    EXPECT_FALSE(m_sim->Instrument().Family<TestSupport::Sim::CSimUI>().claimed);
    // Display info, begin and text; the file transfer's start-up; MIDI extension on; display end.
    EXPECT_EQ(ProtocolRuns(), (std::vector<unsigned int>{6, 12, 13, 6}));
    // The listeners hear the ready state only once the whole start-up is over.
    ASSERT_FALSE(m_app.listener.events.empty());
    EXPECT_EQ(m_app.listener.events.back(), "state 0 0 Ready");
    // Once the start-up is over the partition lets invalidation reports through.
    EXPECT_TRUE(m_manager->GetFileManager()->GetPartitionConst(0)->IsInvalidateEnabled());

    m_sim->Instrument().Unplug();
    ASSERT_TRUE(WaitFor("closed"));
    // The port's own error about the lost device may come after the close.
    const auto closed = std::find(m_app.calls.begin(), m_app.calls.end(), "closed");
    // The check below reads the entry before "closed", so there has to be one.
    ASSERT_NE(closed, m_app.calls.begin());
    EXPECT_EQ(closed[-1], "label4 Not connected") << testing::PrintToString(m_app.calls);
    EXPECT_FALSE(m_manager->IsConnected());
    // The file manager goes with the connection, so a pointer to it must not be kept across a
    // close.
    EXPECT_EQ(m_manager->GetFileManager(), nullptr);
}

TEST_F(ManagerTest, ARefusedProductShowsWhyAndStartsNoRun) {
    const wxString updates =
        wxString("\n\nPlease visit ") + kMakerWebAddress + " for the latest software updates.";
    struct SCase {
        uint16_t id;
        std::string text;
    };
    // The product id picks the ground for refusal: a product that is not known, an OS version that
    // is not accepted, or a version query that fails. All three texts end with the same pointer to
    // updates.
    const SCase cases[] = {
        {kUnknownId, "Connected product is not supported. Please check about box for supported products."},
        {kOsRefusedId,
         "The OS version of the connected Korvo 3 is not supported.\n\nPlease check about box for "
         "supported OS versions."},
        {kVersionQueryRefusedId, "Unable to connect product. Unknown error."},
    };
    for (const SCase& c : cases) {
        // The sinks belong to the fixture and outlive each round's manager, so what the last case
        // left has to be cleared.
        m_progress.calls.clear();
        m_app.calls.clear();
        Start(Model(c.id));
        // The wait is on the progress sink because the refusal is shown there; the application
        // hears nothing at all, not even a label.
        ASSERT_TRUE(TestSupport::RunEventLoopUntil([&] { return !m_progress.calls.empty(); }));
        EXPECT_EQ(m_progress.calls, (std::vector<std::string>{"dialog Product Not Supported: " + c.text +
                                                              updates.ToStdString()}));
        EXPECT_TRUE(m_app.calls.empty());
        EXPECT_TRUE(m_manager->IsIdle());
        EXPECT_EQ(m_manager->GetFileManager(), nullptr);
        // Ends this round's manager before the next case starts another.
        m_manager.reset();
    }
}

TEST_F(ManagerTest, AnInstrumentLackingAProtocolIsRefusedWithTheList) {
    SModel model = Model();
    // The instrument then answers the protocol query without this entry, so it is the only one the
    // message lists.
    model.protocols.erase(Dufa::Port::kProtocolMIDIX);
    Start(model);
    // Missing protocols are told to the application, unlike a refused product, which goes to the
    // progress sink.
    ASSERT_TRUE(TestSupport::RunEventLoopUntil([&] { return !m_app.calls.empty(); }));
    EXPECT_EQ(m_app.calls, (std::vector<std::string>{
                               "protocols: The connected Korvo 3 (v3.07) does not support required "
                               "protocols:\n\nMIDIX protocol is not supported.\n\n\nPlease visit " +
                               std::string(kMakerWebAddress) + " for the latest software updates."}));
    EXPECT_TRUE(m_manager->IsIdle());
}

TEST_F(ManagerTest, AProtocolQueryThatTimesOutStillReachesTheOpening) {
    Start(Model());
    // The fault has to be in place before the event loop runs and the query goes out.
    m_sim->Instrument().Inject(Dufa::Port::kProtocolCtrl, Dufa::Protocol::Ctrl::kQryProtocol,
                               SFault::NoReply());
    const auto& ports = static_cast<const CPortManager&>(m_manager->GetPortManager());
    // The reply timer means something only while the query is waiting for its answer, so the test
    // first runs up to that point.
    ASSERT_TRUE(TestSupport::RunEventLoopUntil([&] { return ports.IsQueryPending(); }));
    ports.GetCtrlProtocol()->Notify(); // the reply timer expires
    // The expiry reports at once, inside Notify, with no event loop in between.
    ASSERT_EQ(m_app.calls.size(), 1u);
    // A query without an answer counts as one that names no protocols, so all three required ones
    // are listed here, where the test above gets only the missing one.
    EXPECT_EQ(m_app.calls[0],
              "protocols: The connected Korvo 3 (v3.07) does not support required protocols:\n\n"
              "FileTransfer protocol is not supported.\nUI Protocol is not supportedMIDIX protocol "
              "is not supported.\n\n\nPlease visit " +
                  std::string(kMakerWebAddress) + " for the latest software updates.");
    EXPECT_TRUE(m_manager->IsIdle());
}

TEST_F(ManagerTest, ARefusedContentVersionEndsTheStartupAndGivesThePortUp) {
    SModel model = Model();
    // A content version that the manager does not handle; the instrument is otherwise a supported
    // one and passes the product and protocol checks.
    model.contentVersion = 7;
    Start(model);
    ASSERT_TRUE(WaitFor("ready 1"));
    const std::string refusal =
        "dialog Vesk Sound Manager Is Outdated: Your version of Vesk Sound Manager cannot "
        "handle the content layout of the connected Vesk instrument.\n\nPlease upgrade Vesk "
        "Sound Manager by visiting " +
        std::string(kMakerWebAddress) + ".";
    // The refusal comes in the middle of the start-up, after busy and registration. The
    // application still gets "opened 1" and "ready 1", so its busy is always answered, with 1
    // telling of the failure.
    const std::vector<std::string> expected = {"label4 Connected to Korvo 3 v3.07 b12",
                                               "label0 Synchronizing...",
                                               "busy",
                                               "registration",
                                               refusal,
                                               "opened 1",
                                               "ready 1"};
    // Compares just the seven expected calls. Giving the port up may add more after "ready 1", and
    // those are left out.
    EXPECT_EQ(std::vector<std::string>(m_app.calls.begin(), m_app.calls.begin() + 7), expected);
    EXPECT_TRUE(m_manager->IsIdle());
}

TEST_F(ManagerTest, ALayoutRefusedFromInsideTheQueryEndsTheStartupToo) {
    // File transfer 7 has no content-version query: version 0 is reported at once.
    SModel model = Model(kNoLayoutId);
    model.protocols[Dufa::Port::kProtocolFileTransfer] = 7;
    Start(model);
    // Here the refusal is reached while the query call is still on the stack, not from a later
    // reply, and the application has to see the same end as with a refused content version.
    ASSERT_TRUE(WaitFor("ready 1"));
    EXPECT_TRUE(m_app.Heard("opened 1"));
    EXPECT_TRUE(m_manager->IsIdle());
    // Nothing of the start-up runs after the refusal: the display is never released.
    EXPECT_TRUE(m_sim->Instrument().Family<TestSupport::Sim::CSimUI>().claimed);
}

} // namespace
