// MIDI-extension messages and their dispatch.
#include "tests/lib/protocol/ProtocolPeers.h"

#include <gtest/gtest.h>

using namespace ProtocolTest;

namespace {

struct MIDIXMessagesTest : testing::Test {
    CTestPort port;
    CMIDIXRecorder protocol{&port};
};

TEST_F(MIDIXMessagesTest, EveryMessageRoundTripsToItsHandler) {
    MX::CReqUpstreamEnable enable(&protocol);
    enable.enable = true;
    MX::CAckUpstreamEnable ack(&protocol);
    ack.result = 0;
    MX::CNoteOn on(&protocol);
    on.aux = 0xFFFFFFFF;
    on.note = 60;
    on.velocity = 100;
    MX::CReqNoteOn reqOn(&protocol);
    reqOn.note = 1;
    MX::CNoteOff off(&protocol);
    off.note = 61;
    MX::CReqNoteOff reqOff(&protocol);
    reqOff.velocity = 2;
    const struct {
        const Dufa::Port::CMsgBase& msg;
        EHandler handler;
    } cases[] = {
        {enable, kRequest},
        {ack, kReply},
        {on, kUnasked},
        {reqOn, kRequest},
        {MX::CAckNoteOn(&protocol), kReply},
        {off, kUnasked},
        {reqOff, kRequest},
        {MX::CAckNoteOff(&protocol), kReply},
    };
    for (const auto& c : cases) {
        const Bytes frame = Frame(c.msg);
        ASSERT_EQ(Receive(port, frame), 0);
        ASSERT_TRUE(protocol.record.message);
        EXPECT_EQ(*protocol.record.type, typeid(c.msg));
        EXPECT_EQ(protocol.record.handler, c.handler);
        EXPECT_EQ(Frame(*protocol.record.message), frame);
        protocol.record = {};
    }
}

TEST_F(MIDIXMessagesTest, UpstreamSwitchIsANineteenByteFrame) {
    for (const bool on : {true, false}) {
        MX::CReqUpstreamEnable enable(&protocol);
        enable.enable = on;
        const Bytes frame = Frame(enable);
        ASSERT_EQ(frame.size(), 19u);
        EXPECT_EQ(frame, MakeFrame(13, 0, MX::kReqUpstreamEnable, {static_cast<uint8_t>(on ? 1 : 0)}));
    }
    // Any non-zero byte reads as on.
    ASSERT_EQ(Receive(port, MakeFrame(13, 0, MX::kReqUpstreamEnable, {0x80})), 0);
    EXPECT_TRUE(protocol.record.As<MX::CReqUpstreamEnable>().enable);
    EXPECT_EQ(MX::CAckUpstreamEnable(&protocol).result, 1u);
}

TEST_F(MIDIXMessagesTest, OtherVersionsUnknownIdsAndShortBodiesReachNobody) {
    const Bytes frames[] = {
        MakeFrame(13, 1, MX::kNoteOn, Bytes(12)),     MakeFrame(13, 0, 8, Bytes(12)),
        MakeFrame(13, 0, MX::kNoteOn, Bytes(11)),     MakeFrame(13, 0, MX::kAckUpstreamEnable, {0, 0}),
        MakeFrame(13, 0, MX::kReqUpstreamEnable, {}),
    };
    for (const Bytes& frame : frames)
        EXPECT_EQ(Receive(port, frame), 0);
    EXPECT_EQ(protocol.record.calls, 0);
}

} // namespace
