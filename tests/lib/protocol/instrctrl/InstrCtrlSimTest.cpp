// The instrument-control client against the simulated instrument.
#include "lib/protocol/instrctrl/InstrCtrl.h"
#include "lib/protocol/usb/PortUSBEvent.h"
#include "tests/lib/protocol/ClientPeers.h"
#include "tests/support/siminstrument/SimConnection.h"
#include "tests/support/siminstrument/SimInstrCtrl.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

namespace IC = Dufa::Protocol::InstrCtrl;
using ProtocolTest::TEventRecorder;
using Quarn::Protocol::InstrCtrl::CInstrCtrl;
using Quarn::Protocol::InstrCtrl::CStrokeEvent;
using Quarn::Protocol::InstrCtrl::IInstrCtrl;
using Quarn::Protocol::InstrCtrl::wxEVT_STROKE_EVENT;
using TestSupport::Sim::CSimConnection;
using TestSupport::Sim::CSimInstrCtrl;
using TestSupport::Sim::CSimInstrument;
using TestSupport::Sim::SFault;
using TestSupport::Sim::SModel;

using Stroke = std::array<int32_t, 5>; // kind, closed, code, aux2, aux3

Stroke StrokeOf(const CStrokeEvent& event) {
    return {event.GetKind(), event.GetClosed(), event.GetCode(), event.GetAux2(), event.GetAux3()};
}

class CInstrCtrlSimReports : public IInstrCtrl {
public:
    void InstrCtrl_OnMessageSent(IC::EResult result, wxString text) override {
        sent.emplace_back(result, text.ToStdString());
    }
    void InstrCtrl_OnStroke(CStrokeEvent& event) override { strokes.push_back(StrokeOf(event)); }
    std::vector<std::pair<unsigned int, std::string>> sent;
    std::vector<Stroke> strokes;
};

SModel ModelSpeaking(IC::EVersion version) {
    SModel model = CSimInstrument::DefaultModel();
    model.protocols[Dufa::Port::kProtocolInstrCtrl] = version;
    return model;
}

class InstrCtrlSimTest : public testing::TestWithParam<IC::EVersion> {
protected:
    void SetUp() override { ASSERT_TRUE(m_sim.Connect()); }

    CSimInstrCtrl& Instrument() { return m_sim.Instrument().Family<CSimInstrCtrl>(); }
    bool WaitForSent(size_t count) {
        return m_sim.WaitFor([&] { return m_reports.sent.size() >= count; });
    }

    CSimConnection m_sim{ModelSpeaking(GetParam())};
    CInstrCtrlSimReports m_reports;
    TEventRecorder<CStrokeEvent> m_listener{wxEVT_STROKE_EVENT};
};

INSTANTIATE_TEST_SUITE_P(Versions, InstrCtrlSimTest, testing::Values(IC::kVersion2, IC::kVersion3));

TEST_P(InstrCtrlSimTest, StrokesAreReportedOnceSwitchedOnAndDecodedByVersion) {
    CInstrCtrl client(&m_sim.Port(), GetParam(), &m_reports);
    EXPECT_EQ(client.GetState(), CInstrCtrl::kIdle) << "made on an open port";
    EXPECT_FALSE(Instrument().Play(0, 60, 1, 2));

    client.SendStrokePlayedEnable(true);
    EXPECT_EQ(client.GetState(), CInstrCtrl::kWaitStrokeEnable);
    ASSERT_TRUE(WaitForSent(1));
    EXPECT_EQ(m_reports.sent[0], std::make_pair(0u, std::string("Success")));
    EXPECT_EQ(client.GetState(), CInstrCtrl::kIdle);

    for (const uint8_t kind : {0, 1, 7})
        ASSERT_TRUE(Instrument().Play(kind, 60 + kind, 33, 9));
    ASSERT_TRUE(m_sim.WaitFor([&] { return m_reports.strokes.size() == 3; }));
    const int32_t aux3 = GetParam() == IC::kVersion3 ? 9 : 0;
    EXPECT_EQ(m_reports.strokes,
              (std::vector<Stroke>{{0, 0, 60, 33, aux3}, {1, 0, 61, 33, aux3}, {2, 0, 67, 33, aux3}}));
}

TEST_P(InstrCtrlSimTest, FocusTuneAndLevelReachTheInstrument) {
    CInstrCtrl client(&m_sim.Port(), GetParam(), &m_reports);
    std::array<int, 128> tune{};
    std::iota(tune.begin(), tune.end(), -64);
    std::array<int, 128> level{};
    level.fill(90);
    client.SendSetFocus(3);
    client.SendTuneMap(0, 0, tune.data());
    client.SendLevelMap(0, 0, level.data());
    client.SendTune(0, 0, 60, -5);
    client.SendLevel(0, 0, 61, 100);
    ASSERT_TRUE(m_sim.WaitFor([&] { return m_sim.Instrument().Received().size() == 5; }));
    ASSERT_TRUE(m_sim.WaitFor([&] { return client.GetState() == CInstrCtrl::kIdle; }));
    EXPECT_FALSE(client.IsRunning());

    EXPECT_EQ(Instrument().focus, 3);
    EXPECT_EQ(Instrument().tune[0], -64);
    EXPECT_EQ(Instrument().tune[60], -5);
    EXPECT_EQ(Instrument().tune[127], 63);
    EXPECT_EQ(Instrument().level[60], 90);
    EXPECT_EQ(Instrument().level[61], 100);
    EXPECT_TRUE(m_reports.sent.empty()) << "only the stroke switch is reported";
}

TEST_P(InstrCtrlSimTest, RefusedOrUnansweredSwitch) {
    CInstrCtrl client(&m_sim.Port(), GetParam(), &m_reports);
    m_sim.Instrument().Inject(Dufa::Port::kProtocolInstrCtrl, IC::kReqStrokeEnable, SFault::Result(6));
    m_sim.Instrument().Inject(Dufa::Port::kProtocolInstrCtrl, IC::kReqStrokeEnable, SFault::NoReply());
    client.SendStrokePlayedEnable(true);
    ASSERT_TRUE(WaitForSent(1));
    EXPECT_FALSE(Instrument().strokeReports);

    client.SendStrokePlayedEnable(true);
    ASSERT_TRUE(m_sim.WaitFor([&] { return m_sim.Instrument().Received().size() == 2; }));
    ASSERT_TRUE(client.IsRunning());
    client.Notify(); // the reply timer expires
    EXPECT_EQ(client.GetState(), CInstrCtrl::kTimedOut);
    EXPECT_EQ(m_reports.sent, (std::vector<std::pair<unsigned int, std::string>>{
                                  {6, "StrokePlayedEnable failed"}, {8, "Timeout: No reply from synth"}}));
}

TEST_P(InstrCtrlSimTest, ClosingThePortEndsEveryStrokeAndSilencesTuning) {
    CInstrCtrl client(&m_sim.Port(), GetParam(), &m_listener);
    client.SendStrokePlayedEnable(true);
    ASSERT_TRUE(
        m_sim.WaitFor([&] { return Instrument().strokeReports && client.GetState() == CInstrCtrl::kIdle; }));
    ASSERT_TRUE(Instrument().Play(1, 64, 5, 0));
    ASSERT_TRUE(m_sim.WaitFor([&] { return m_listener.events.size() == 1; }));

    m_sim.Instrument().Unplug();
    ASSERT_TRUE(m_sim.WaitFor([&] { return m_listener.events.size() == 2; }));
    EXPECT_EQ(StrokeOf(m_listener.events[0]), (Stroke{1, 0, 64, 5, 0}));
    EXPECT_EQ(StrokeOf(m_listener.events[1]), (Stroke{1, 1, -1, -1, 0}));
    EXPECT_EQ(client.GetState(), CInstrCtrl::kClosed);
    const size_t received = m_sim.Instrument().Received().size();
    client.SendTune(0, 0, 60, 1);
    EXPECT_EQ(m_sim.Instrument().Received().size(), received);
}

} // namespace
