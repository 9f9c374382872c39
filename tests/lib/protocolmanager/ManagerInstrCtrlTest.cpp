// Instrument-control requests through the protocol manager against the simulated
// instrument: they reach it while no run is going on over a connection that speaks the
// protocol, and nothing goes out otherwise.
#include "tests/lib/protocolmanager/ManagerFixture.h"
#include "tests/support/siminstrument/SimInstrCtrl.h"

#include <functional>
#include <numeric>

namespace {

using namespace ProtocolManagerTest;
namespace IC = Dufa::Protocol::InstrCtrl;

constexpr uint32_t kWithInstrCtrl = kSpecFileTransfer | kSpecDisplay | kSpecMIDIX | kSpecInstrCtrl;

IC::NoteMap Ramp(int first) {
    IC::NoteMap map;
    std::iota(map.begin(), map.end(), first);
    return map;
}

const IC::NoteMap kTuneMap = Ramp(-64);
const IC::NoteMap kLevelMap = Ramp(1);

// Every request the manager offers, with the message it puts on the wire.
struct SRequest {
    const char* name;
    std::function<void(CManager&)> send;
    unsigned int messageId;
};
const std::vector<SRequest>& Requests() {
    static const std::vector<SRequest> requests = {
        {"focus", [](CManager& m) { m.InstrCtrl_SendSetFocus(7); }, IC::kReqSetInstrParam},
        {"level", [](CManager& m) { m.InstrCtrl_SendLevel(5, 90); }, IC::kReqSetNoteParam},
        {"tune", [](CManager& m) { m.InstrCtrl_SendTune(6, -20); }, IC::kReqSetNoteParam},
        {"tune map", [](CManager& m) { m.InstrCtrl_SendTuneMap(&kTuneMap); }, IC::kReqSetNoteParamMap},
        {"level map", [](CManager& m) { m.InstrCtrl_SendLevelMap(&kLevelMap); }, IC::kReqSetNoteParamMap},
    };
    return requests;
}

class ManagerInstrCtrlTest : public ManagerTest {
protected:
    // Connects an instrument that speaks instrument control, the manager asking for the protocols.
    void ConnectWith(uint32_t protocols) {
        SModel model = Model();
        model.protocols[Dufa::Port::kProtocolInstrCtrl] = IC::kVersion3;
        Start(model, 0, protocols);
        ASSERT_TRUE(WaitFor("ready 0"));
        m_app.calls.clear();
        m_before = AllReceived().size();
    }
    TestSupport::Sim::CSimInstrCtrl& Sim() {
        return m_sim->Instrument().Family<TestSupport::Sim::CSimInstrCtrl>();
    }
    // The instrument-control messages the instrument received since the connection was made.
    std::vector<unsigned int> Received() const {
        const auto all = AllReceived();
        return {all.begin() + static_cast<std::ptrdiff_t>(m_before), all.end()};
    }
    bool WaitForReceived(size_t count) {
        return TestSupport::RunEventLoopUntil([&] { return Received().size() >= count; });
    }
    // A run of the file manager, started while idle.
    void StartRun() {
        ASSERT_EQ(m_manager->GetPartitionStateAndFileListAsync(0), Quarn::FileManager::ICommand::kSuccess);
        ASSERT_EQ(m_manager->GetState(), CManager::kCommand);
    }

private:
    std::vector<unsigned int> AllReceived() const {
        std::vector<unsigned int> ids;
        for (const auto& received : m_sim->Instrument().Received())
            if (received.protocolId == Dufa::Port::kProtocolInstrCtrl)
                ids.push_back(received.messageId);
        return ids;
    }

    size_t m_before = 0;
};

TEST_F(ManagerInstrCtrlTest, WhileIdleEveryRequestReachesTheInstrument) {
    ConnectWith(kWithInstrCtrl);
    std::vector<unsigned int> expected;
    for (const SRequest& request : Requests()) {
        request.send(*m_manager);
        expected.push_back(request.messageId);
        ASSERT_TRUE(WaitForReceived(expected.size())) << request.name;
        if (expected.size() == 3) {
            // The single values, before the maps replace them.
            EXPECT_EQ(Sim().focus, 7);
            EXPECT_EQ(Sim().level[5], 90);
            EXPECT_EQ(Sim().tune[6], -20);
        }
    }
    EXPECT_EQ(Received(), expected);
    ASSERT_TRUE(TestSupport::RunEventLoopUntil([&] { return Sim().level == kLevelMap; }));
    EXPECT_EQ(Sim().tune, kTuneMap);
}

TEST_F(ManagerInstrCtrlTest, DuringARunNoRequestGoesOut) {
    ConnectWith(kWithInstrCtrl);
    StartRun();
    for (const SRequest& request : Requests())
        request.send(*m_manager);
    ASSERT_TRUE(WaitFor("ready 0"));
    // A request made once idle again is the first the instrument hears.
    m_manager->InstrCtrl_SendSetFocus(99);
    ASSERT_TRUE(TestSupport::RunEventLoopUntil([&] { return Sim().focus == 99; }));
    EXPECT_EQ(Received(), (std::vector<unsigned int>{IC::kReqSetInstrParam}));
    EXPECT_EQ(Sim().tune, IC::NoteMap{});
    EXPECT_EQ(Sim().level, IC::NoteMap{});
}

TEST_F(ManagerInstrCtrlTest, ANullMapIsIgnored) {
    ConnectWith(kWithInstrCtrl);
    m_manager->InstrCtrl_SendTuneMap(nullptr);
    m_manager->InstrCtrl_SendLevelMap(nullptr);
    m_manager->InstrCtrl_SendSetFocus(3);
    ASSERT_TRUE(TestSupport::RunEventLoopUntil([&] { return Sim().focus == 3; }));
    EXPECT_EQ(Received(), (std::vector<unsigned int>{IC::kReqSetInstrParam}));
}

TEST_F(ManagerInstrCtrlTest, WithoutTheInstrumentControlProtocolNothingGoesOut) {
    ConnectWith(kSpecFileTransfer | kSpecDisplay | kSpecMIDIX);
    for (const SRequest& request : Requests())
        request.send(*m_manager);
    // A whole run over the same wire after the requests.
    StartRun();
    ASSERT_TRUE(WaitFor("ready 0"));
    EXPECT_TRUE(Received().empty());
    EXPECT_EQ(Sim().focus, 0);
}

} // namespace
