// The MIDI-extension client: the upstream switch and the note events it delivers.
#include "lib/protocol/midix/MIDIX.h"
#include "tests/lib/protocol/ClientPeers.h"
#include "tests/lib/protocol/ProtocolPeers.h"

#include <gtest/gtest.h>

using namespace ProtocolTest;
using Quarn::Protocol::MIDIX::CMIDIX;
using Quarn::Protocol::MIDIX::CMIDIXEvent;
using Quarn::Protocol::MIDIX::IMIDIX;
using Quarn::Protocol::MIDIX::wxEVT_MIDIX_EVENT;

namespace {

struct SEvent {
    int message;
    int note;
    int velocity;
    bool operator==(const SEvent&) const = default;
};

SEvent EventOf(const CMIDIXEvent& event) {
    return {event.GetMessage(), event.GetNote(), event.GetVelocity()};
}

class CMIDIXReports : public IMIDIX {
public:
    void MIDIX_OnEnableReply(MX::EResult result) override { replies.push_back(result); }
    void MIDIX_OnMsg(CMIDIXEvent& event) override { events.push_back(EventOf(event)); }
    std::vector<unsigned int> replies;
    std::vector<SEvent> events;
};

struct MIDIXTest : SToolkit, testing::Test {
    std::vector<SEvent> Handled() const {
        std::vector<SEvent> handled;
        for (const CMIDIXEvent& event : listener.events)
            handled.push_back(EventOf(event));
        return handled;
    }

    CTestPort port;
    CMIDIXReports reports;
    TEventRecorder<CMIDIXEvent> listener{wxEVT_MIDIX_EVENT};
    CMIDIX withCallback{&port, &reports};
    CTestPort handlerPort;
    CMIDIX withHandler{&handlerPort, &listener};
};

TEST_F(MIDIXTest, EnableSendsTheSwitchAndWaitsForItsAnswer) {
    withCallback.Enable(true);
    withCallback.Enable(false);
    EXPECT_EQ(port.sent, (std::vector<Bytes>{MakeFrame(13, 0, MX::kReqUpstreamEnable, {1}),
                                             MakeFrame(13, 0, MX::kReqUpstreamEnable, {0})}));
    EXPECT_TRUE(withCallback.IsRunning());
    EXPECT_EQ(withCallback.GetInterval(), 60000);
    ASSERT_EQ(Receive(port, MakeFrame(13, 0, MX::kAckUpstreamEnable, {0, 0, 0, 9})), 0);
    EXPECT_FALSE(withCallback.IsRunning());
    EXPECT_EQ(reports.replies, std::vector<unsigned int>{9});
    EXPECT_TRUE(reports.events.empty());

    // The event handler learns that the answer came, not what it said.
    withHandler.Enable(true);
    ASSERT_EQ(Receive(handlerPort, MakeFrame(13, 0, MX::kAckUpstreamEnable, {0, 0, 0, 1})), 0);
    EXPECT_EQ(Handled(), (std::vector<SEvent>{{CMIDIXEvent::kEnableReply, 0, 0}}));
}

TEST_F(MIDIXTest, NotesAndTheCloseBecomeEventsForEitherReceiver) {
    const Bytes on = {0xAB, 0xCD, 0xEF, 0x01, 0, 0, 0, 60, 0, 0, 0, 100};
    const Bytes off = {0, 0, 0, 0, 0, 0, 0, 60, 0, 0, 0, 64};
    const std::vector<SEvent> expected = {
        {CMIDIXEvent::kNoteOn, 60, 100}, {CMIDIXEvent::kNoteOff, 60, 64}, {CMIDIXEvent::kClosed, 0, 0}};
    for (CTestPort* target : {&port, &handlerPort}) {
        ASSERT_EQ(Receive(*target, MakeFrame(13, 0, MX::kNoteOn, on)), 0);
        ASSERT_EQ(Receive(*target, MakeFrame(13, 0, MX::kNoteOff, off)), 0);
        // Requests of the instrument and the answers of note messages are ignored.
        ASSERT_EQ(Receive(*target, MakeFrame(13, 0, MX::kReqNoteOn, on)), 0);
        ASSERT_EQ(Receive(*target, MakeFrame(13, 0, MX::kAckNoteOff, {0, 0, 0, 0})), 0);
        target->OnClose();
    }
    EXPECT_EQ(reports.events, expected);
    EXPECT_EQ(Handled(), expected);
    for (const CMIDIXEvent& event : listener.events) {
        EXPECT_EQ(event.GetEventType(), wxEVT_MIDIX_EVENT);
        EXPECT_EQ(event.GetId(), -1);
    }
    EXPECT_TRUE(reports.replies.empty());
}

TEST_F(MIDIXTest, TimeoutReachesAnEventHandlerOnly) {
    withCallback.Enable(true);
    withCallback.Notify();
    EXPECT_TRUE(reports.events.empty());
    EXPECT_TRUE(reports.replies.empty());

    withHandler.Enable(true);
    withHandler.Notify();
    EXPECT_EQ(Handled(), (std::vector<SEvent>{{CMIDIXEvent::kTimeout, 0, 0}}));
}

TEST(MIDIXEvent, DefaultAndCopies) {
    const CMIDIXEvent none;
    EXPECT_EQ(EventOf(none), (SEvent{CMIDIXEvent::kNone, -1, -1}));
    EXPECT_EQ(none.GetEventType(), wxEVT_MIDIX_EVENT);
    const CMIDIXEvent on(CMIDIXEvent::kNoteOn, 61, 90);
    const std::unique_ptr<wxEvent> clone(on.Clone());
    EXPECT_EQ(EventOf(dynamic_cast<const CMIDIXEvent&>(*clone)), (SEvent{CMIDIXEvent::kNoteOn, 61, 90}));
}

} // namespace
