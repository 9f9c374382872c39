// The instrument-control client: its frames, its states and what it reports.
#include "lib/protocol/instrctrl/InstrCtrl.h"
#include "tests/lib/protocol/ClientPeers.h"
#include "tests/lib/protocol/ProtocolPeers.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>

using namespace ProtocolTest;
using Quarn::Protocol::InstrCtrl::CInstrCtrl;
using Quarn::Protocol::InstrCtrl::CStrokeEvent;
using Quarn::Protocol::InstrCtrl::IInstrCtrl;
using Quarn::Protocol::InstrCtrl::wxEVT_STROKE_EVENT;

namespace {

struct SSent {
    unsigned int result;
    std::string text;
    bool operator==(const SSent&) const = default;
};

class CInstrCtrlReports : public IInstrCtrl {
public:
    void InstrCtrl_OnMessageSent(IC::EResult result, wxString text) override {
        sent.push_back({result, text.ToStdString()});
    }
    void InstrCtrl_OnStroke(CStrokeEvent& event) override { strokes.push_back(event); }
    std::vector<SSent> sent;
    std::vector<CStrokeEvent> strokes;
};

struct InstrCtrlTest : SToolkit, testing::Test {
    void Answer(unsigned int version, unsigned int messageId, const Bytes& body) {
        ASSERT_EQ(Receive(port, MakeFrame(10, version, messageId, body)), 0);
    }

    CTestPort port;
    CInstrCtrlReports reports;
    CInstrCtrl client{&port, IC::kVersion3, &reports};
    TEventRecorder<CStrokeEvent> listener{wxEVT_STROKE_EVENT};
};

TEST_F(InstrCtrlTest, TuneAndLevelAreSentOnlyWhileThePortIsOpen) {
    EXPECT_EQ(client.GetState(), CInstrCtrl::kClosed);
    std::array<int, 128> map{};
    std::iota(map.begin(), map.end(), -64);
    client.SendTune(0, 0, 60, -5);
    client.SendLevelMap(0, 0, map.data());
    EXPECT_TRUE(port.sent.empty());

    port.OnOpen();
    EXPECT_EQ(client.GetState(), CInstrCtrl::kIdle);
    client.SendTune(0, 0, 60, -5);
    client.SendLevel(0, 0, 61, 7);
    client.SendTuneMap(0, 0, map.data());
    client.SendLevelMap(0, 0, map.data());
    ASSERT_EQ(port.sent.size(), 4u);
    EXPECT_EQ(port.sent[0], MakeFrame(10, 3, IC::kReqSetNoteParam, {60, 0, 0xFF, 0xFF, 0xFF, 0xFB}));
    EXPECT_EQ(port.sent[1], MakeFrame(10, 3, IC::kReqSetNoteParam, {61, 1, 0, 0, 0, 7}));
    for (const int i : {2, 3}) {
        ASSERT_EQ(port.sent[i].size(), 531u);
        const Bytes body = Body(port.sent[i]);
        EXPECT_EQ(body[0], i == 2 ? IC::kNoteParamTune : IC::kNoteParamLevel);
        EXPECT_EQ(Bytes(body.begin() + 1, body.begin() + 5), (Bytes{0xFF, 0xFF, 0xFF, 0xC0})); // note 0: -64
        EXPECT_EQ(Bytes(body.end() - 4, body.end()), (Bytes{0, 0, 0, 63}));                    // note 127
    }
    // Fire and forget: no timer, no state change, and their answers change nothing.
    EXPECT_FALSE(client.IsRunning());
    Answer(3, IC::kAckSetNoteParam, {4});
    EXPECT_EQ(client.GetState(), CInstrCtrl::kIdle);
    EXPECT_TRUE(reports.sent.empty());
}

TEST_F(InstrCtrlTest, StrokeSwitchAndFocusAreTimedInAnyState) {
    client.SendSetFocus(5);
    EXPECT_EQ(client.GetState(), CInstrCtrl::kWaitInstrParam);
    EXPECT_TRUE(client.IsRunning());
    EXPECT_EQ(client.GetInterval(), 60000);
    EXPECT_EQ(port.sent.back(), MakeFrame(10, 3, IC::kReqSetInstrParam, {0, 0, 0, 0, 5}));
    // A refused focus change is not reported.
    Answer(3, IC::kAckSetInstrParam, {6});
    EXPECT_EQ(client.GetState(), CInstrCtrl::kIdle);
    EXPECT_FALSE(client.IsRunning());
    EXPECT_TRUE(reports.sent.empty());

    const struct {
        bool enable;
        uint8_t result;
        SSent reported;
    } cases[] = {
        {true, 0, {0, "Success"}},
        {false, 0, {0, "Success"}},
        {true, 4, {4, "StrokePlayedEnable failed"}},
    };
    for (const auto& c : cases) {
        client.SendStrokePlayedEnable(c.enable);
        EXPECT_EQ(client.GetState(), CInstrCtrl::kWaitStrokeEnable);
        EXPECT_EQ(port.sent.back(),
                  MakeFrame(10, 3, IC::kReqStrokeEnable, {c.enable ? uint8_t{1} : uint8_t{0}}));
        EXPECT_EQ(port.sent.back().size(), 19u);
        Answer(2, IC::kAckStrokeEnable, {c.result});
        EXPECT_EQ(client.GetState(), CInstrCtrl::kIdle);
        EXPECT_EQ(reports.sent.back(), c.reported);
    }
}

TEST_F(InstrCtrlTest, NoAnswerIsATimeoutForACallbackOnly) {
    port.OnOpen();
    client.SendStrokePlayedEnable(true);
    client.Notify();
    EXPECT_EQ(client.GetState(), CInstrCtrl::kTimedOut);
    EXPECT_EQ(reports.sent, (std::vector<SSent>{{8, "Timeout: No reply from synth"}}));
    // A late answer still brings the client back.
    Answer(3, IC::kAckStrokeEnable, {0});
    EXPECT_EQ(client.GetState(), CInstrCtrl::kIdle);

    CTestPort otherPort;
    CInstrCtrl withHandler(&otherPort, IC::kVersion2, &listener);
    withHandler.SendSetFocus(1);
    withHandler.Notify();
    EXPECT_EQ(withHandler.GetState(), CInstrCtrl::kWaitInstrParam);
}

TEST_F(InstrCtrlTest, PortErrorsAreReportedWhileClosedOrWaiting) {
    const Dufa::Port::SResult failure{Dufa::Port::kSendFailed, 0};
    client.OnError(failure);
    EXPECT_EQ(reports.sent, (std::vector<SSent>{{1, "Send failed"}}));

    port.OnOpen();
    client.OnError(failure);
    client.SendSetFocus(2);
    client.OnError(failure);
    EXPECT_EQ(client.GetState(), CInstrCtrl::kWaitInstrParam);
    client.Notify();
    client.OnError(failure);
    EXPECT_EQ(
        reports.sent,
        (std::vector<SSent>{{1, "Send failed"}, {1, "Send failed"}, {8, "Timeout: No reply from synth"}}));
}

TEST_F(InstrCtrlTest, StrokesReachTheCallbackAtOnceInAnyState) {
    const struct {
        uint8_t kind;
        int32_t eventKind;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {7, 2}, {255, 2}};
    for (const auto& c : cases) {
        reports.strokes.clear();
        Answer(3, IC::kStroke, {c.kind, 9, 33, 0, 0, 0, 60, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 4});
        ASSERT_EQ(reports.strokes.size(), 1u);
        const CStrokeEvent& event = reports.strokes[0];
        EXPECT_EQ(event.GetKind(), c.eventKind);
        EXPECT_EQ(event.GetClosed(), 0);
        EXPECT_EQ(event.GetCode(), 60);
        EXPECT_EQ(event.GetAux2(), 33);
        EXPECT_EQ(event.GetAux3(), 4);
        EXPECT_EQ(event.GetEventType(), wxEVT_STROKE_EVENT);
        EXPECT_EQ(event.GetId(), -1);
    }
    EXPECT_EQ(client.GetState(), CInstrCtrl::kClosed);
}

TEST_F(InstrCtrlTest, AnEventHandlerGetsQueuedStrokesAndTheEndOfAllStrokesOnClose) {
    CTestPort otherPort;
    CInstrCtrl withHandler(&otherPort, IC::kVersion2, &listener);
    otherPort.OnOpen();
    ASSERT_EQ(Receive(otherPort, MakeFrame(10, 2, IC::kStroke,
                                           {1, 0, 5, 0, 0, 0, 61, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})),
              0);
    otherPort.OnClose();
    EXPECT_TRUE(listener.events.empty());
    ASSERT_TRUE(TestSupport::RunEventLoopUntil([this] { return listener.events.size() == 2; }));
    const CStrokeEvent& stroke = listener.events[0];
    EXPECT_EQ((std::array{stroke.GetKind(), stroke.GetClosed(), stroke.GetCode(), stroke.GetAux2(),
                          stroke.GetAux3()}),
              (std::array{1, 0, 61, 5, 0}));
    const CStrokeEvent& closed = listener.events[1];
    EXPECT_EQ((std::array{closed.GetKind(), closed.GetClosed(), closed.GetCode(), closed.GetAux2(),
                          closed.GetAux3()}),
              (std::array{1, 1, -1, -1, 0}));
    EXPECT_EQ(withHandler.GetState(), CInstrCtrl::kClosed);
    // A callback is not told of the close.
    port.OnOpen();
    port.OnClose();
    EXPECT_TRUE(reports.strokes.empty());
}

TEST_F(InstrCtrlTest, RequestsOfTheInstrumentAndOtherAnswersChangeNothing) {
    port.OnOpen();
    client.SendSetFocus(1);
    Answer(3, IC::kReqSetInstr, {0, 0, 0, 1, 'x'});
    Answer(3, IC::kAckSetInstr, {0});
    Answer(3, IC::kRpyGetNoteParamMap, Bytes(1 + 512));
    Answer(4, IC::kAckSetInstrParam, {0});
    EXPECT_EQ(client.GetState(), CInstrCtrl::kWaitInstrParam);
    EXPECT_TRUE(client.IsRunning());
    EXPECT_EQ(port.sent.size(), 1u);
}

} // namespace
