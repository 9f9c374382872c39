// The MIDI-extension client against the simulated instrument.
#include "lib/protocol/midix/MIDIX.h"
#include "lib/protocol/usb/PortUSBEvent.h"
#include "tests/lib/protocol/ClientPeers.h"
#include "tests/support/siminstrument/SimConnection.h"
#include "tests/support/siminstrument/SimMIDIX.h"

#include <gtest/gtest.h>

namespace {

namespace MX = Dufa::Protocol::MIDIX;
using ProtocolTest::TEventRecorder;
using Quarn::Protocol::MIDIX::CMIDIX;
using Quarn::Protocol::MIDIX::CMIDIXEvent;
using Quarn::Protocol::MIDIX::IMIDIX;
using Quarn::Protocol::MIDIX::wxEVT_MIDIX_EVENT;
using TestSupport::Sim::CSimConnection;
using TestSupport::Sim::CSimMIDIX;
using TestSupport::Sim::SFault;

using Message = std::array<int, 3>;

Message MessageOf(const CMIDIXEvent& event) {
    return {event.GetMessage(), event.GetNote(), event.GetVelocity()};
}

class CMIDIXSimReports : public IMIDIX {
public:
    void MIDIX_OnEnableReply(MX::EResult result) override { replies.push_back(result); }
    void MIDIX_OnMsg(CMIDIXEvent& event) override { messages.push_back(MessageOf(event)); }
    std::vector<unsigned int> replies;
    std::vector<Message> messages;
};

class MIDIXSimTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_sim.Connect()); }

    // The instrument refuses a first switch (result 5) and ignores a second (faults apply
    // in the order they were added), whose reply timer then expires; then the instrument
    // leaves the bus.
    void RefuseThenIgnoreThenUnplug(CMIDIX& client, const std::function<bool()>& refusalArrived) {
        m_sim.Instrument().Inject(Dufa::Port::kProtocolMIDIX, MX::kReqUpstreamEnable, SFault::Result(5));
        m_sim.Instrument().Inject(Dufa::Port::kProtocolMIDIX, MX::kReqUpstreamEnable, SFault::NoReply());
        client.Enable(true);
        ASSERT_TRUE(m_sim.WaitFor(refusalArrived));
        client.Enable(true);
        ASSERT_TRUE(m_sim.WaitFor([&] { return m_sim.Instrument().Received().size() == 2; }));
        ASSERT_TRUE(client.IsRunning());
        client.Notify(); // the reply timer expires
        m_sim.Instrument().Unplug();
        ASSERT_TRUE(m_sim.WaitFor([&] { return m_sim.Events(Quarn::Port::EVT_PORTUSB_CLOSED) == 1; }));
    }

    CSimMIDIX& Keyboard() { return m_sim.Instrument().Family<CSimMIDIX>(); }
    std::vector<Message> Handled() const {
        std::vector<Message> handled;
        for (const CMIDIXEvent& event : m_listener.events)
            handled.push_back(MessageOf(event));
        return handled;
    }

    CSimConnection m_sim;
    CMIDIXSimReports m_reports;
    TEventRecorder<CMIDIXEvent> m_listener{wxEVT_MIDIX_EVENT};
};

TEST_F(MIDIXSimTest, NotesGoUpOnlyWhileTheUpstreamIsOn) {
    CMIDIX client(&m_sim.Port(), &m_reports);
    EXPECT_FALSE(Keyboard().Press(60, 100));
    client.Enable(true);
    ASSERT_TRUE(m_sim.WaitFor([&] { return m_reports.replies.size() == 1; }));
    EXPECT_EQ(m_reports.replies, std::vector<unsigned int>{MX::kResultSuccess});
    EXPECT_FALSE(client.IsRunning());

    ASSERT_TRUE(Keyboard().Press(60, 100));
    ASSERT_TRUE(Keyboard().Release(60, 0));
    ASSERT_TRUE(m_sim.WaitFor([&] { return m_reports.messages.size() == 2; }));
    EXPECT_EQ(m_reports.messages,
              (std::vector<Message>{{CMIDIXEvent::kNoteOn, 60, 100}, {CMIDIXEvent::kNoteOff, 60, 0}}));

    client.Enable(false);
    ASSERT_TRUE(m_sim.WaitFor([&] { return m_reports.replies.size() == 2; }));
    EXPECT_FALSE(Keyboard().upstream);
    EXPECT_FALSE(Keyboard().Press(61, 90));
}

TEST_F(MIDIXSimTest, EventHandlerLearnsOfTheAnswerTheTimeoutAndTheClose) {
    CMIDIX client(&m_sim.Port(), &m_listener);
    RefuseThenIgnoreThenUnplug(client, [&] { return m_listener.events.size() == 1; });
    EXPECT_FALSE(Keyboard().upstream);
    EXPECT_EQ(Handled(), (std::vector<Message>{{CMIDIXEvent::kEnableReply, 0, 0},
                                               {CMIDIXEvent::kTimeout, 0, 0},
                                               {CMIDIXEvent::kClosed, 0, 0}}));
}

TEST_F(MIDIXSimTest, CallbackGetsTheRefusalAndTheCloseButNoTimeout) {
    CMIDIX client(&m_sim.Port(), &m_reports);
    RefuseThenIgnoreThenUnplug(client, [&] { return m_reports.replies.size() == 1; });
    EXPECT_EQ(m_reports.replies, std::vector<unsigned int>{5});
    EXPECT_EQ(m_reports.messages, (std::vector<Message>{{CMIDIXEvent::kClosed, 0, 0}}));
}

} // namespace
