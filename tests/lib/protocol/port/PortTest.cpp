// The USB frame, the receive checks in their order, and the protocol slots.
#include "tests/lib/protocol/ProtocolPeers.h"

#include <gtest/gtest.h>

using namespace ProtocolTest;
using Dufa::Port::gDummyProtocol;

namespace {

// Members are built in order and destroyed in reverse, so the port exists before the recorder
// takes its address and outlives it. Each test gets its own fixture, so call counts start at zero.
struct PortTest : testing::Test {
    CTestPort port;
    CCtrlRecorder ctrl{&port};
};

// A frame is four big-endian 32-bit fields (total length, protocol, version, message), then the
// payload, then a two-byte CRC. The length counts the whole frame: 16 header bytes, no payload and
// 2 CRC bytes give 0x12.
TEST_F(PortTest, EmptyPayloadFramesAreEighteenBytesWithTheirCRC) {
    // Control version query and protocol query, version 0.
    EXPECT_EQ(Frame(Ctrl::CQryVersion(&ctrl)),
              (Bytes{0, 0, 0, 0x12, 0, 0, 0, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0x47, 0xD3}));
    EXPECT_EQ(Frame(Ctrl::CQryProtocol(&ctrl)),
              (Bytes{0, 0, 0, 0x12, 0, 0, 0, 7, 0, 0, 0, 0, 0, 0, 0, 2, 0x67, 0x91}));
    // A version other than 0 shows which field carries it: the 10 passed here turns up as 0x0A in
    // the third field, behind protocol 0x0C.
    CFileTransferRecorder fileTransfer(&port, FT::kVersion10);
    EXPECT_EQ(Frame(FT::CQryPartList(&fileTransfer)),
              (Bytes{0, 0, 0, 0x12, 0, 0, 0, 0x0C, 0, 0, 0, 0x0A, 0, 0, 0, 0, 0x05, 0xC6}));
}

TEST_F(PortTest, AnEmptyPayloadIsDispatchedWithLengthZero) {
    EXPECT_EQ(Receive(port, Frame(Ctrl::CQryVersion(&ctrl))), 0);
    EXPECT_EQ(ctrl.record.calls, 1);
    Dufa::Port::SInfoI info;
    // With no payload there are no bytes to point at, so the prolog has to accept a null stream of
    // zero bits.
    ctrl.MsgProlog(Dufa::CBitStreamI(nullptr, 0), 0, &info);
    EXPECT_EQ(info.protocolId, 7u);
    EXPECT_EQ(info.messageId, 0u);
    EXPECT_EQ(info.payloadLength, 0u);
    EXPECT_FALSE(info.midi);
}

// Works on a copy and rewrites only the big-endian length field, so the CRC bytes stay those of
// the old frame. For 20 the shifts 24, 16, 8 and 0 give 0, 0, 0, 20. The frame must hold at least
// four bytes.
Bytes WithLength(Bytes frame, uint32_t length) {
    for (int i = 0; i < 4; ++i)
        frame[i] = static_cast<uint8_t>(length >> (24 - 8 * i));
    return frame;
}

TEST_F(PortTest, ReceiveChecksAnswerInTheirOrder) {
    // One payload byte makes this frame 16 + 1 + 2 = 19 bytes long, which is why 18 and 20 serve
    // below as the lengths that are off by one.
    const Bytes good = MakeFrame(7, 0, 9, {0x05});
    Bytes flipped = good;
    // Index 16 is the first byte after the header, so only the payload changes and the length
    // still matches.
    flipped[16] ^= 0x10;
    Bytes wrongLengthAndCRC = WithLength(flipped, 20);
    struct SCase {
        const char* what;
        Bytes frame;
        int code;
    };
    // The length is judged first (3), then the CRC (2), then the protocol number (4). A frame with
    // both a wrong length and a flipped bit therefore answers 3. A number in range without a
    // handler is no error and answers 0.
    const SCase cases[] = {
        {"good", good, 0},
        {"length one more", WithLength(good, 20), 3},
        {"length one less", WithLength(good, 18), 3},
        {"payload bit flipped", flipped, 2},
        {"length wrong whatever the CRC", wrongLengthAndCRC, 3},
        {"protocol 16", MakeFrame(16, 0, 0, {}), 4},
        {"protocol 0xFFFFFFFF", MakeFrame(0xFFFFFFFF, 0, 0, {}), 4},
        {"protocol 5 has nobody", MakeFrame(5, 0, 0, {}), 0},
        {"empty", Bytes{}, 3},
        {"shorter than a header", Bytes(good.begin(), good.begin() + 17), 3},
        {"length field under 18 and true", Bytes{0, 0, 0, 4}, 3},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(Receive(port, c.frame), c.code) << c.what;
    EXPECT_EQ(ctrl.record.calls, 1); // only the good frame arrived
}

TEST_F(PortTest, SlotsRegisterReplaceAndUnregister) {
    EXPECT_TRUE(port.IsProtocolRegistered(Dufa::Port::kProtocolCtrl));
    EXPECT_FALSE(port.IsProtocolRegistered(Dufa::Port::kProtocolUI));
    EXPECT_EQ(port.GetProtocolVersion(Dufa::Port::kProtocolCtrl), 0u);
    {
        // Constructing a handler registers it, and a slot holds one handler per protocol, so this
        // one pushes out the fixture's.
        CCtrlRecorder second(&port);
        EXPECT_FALSE(port.IsProtocolHandlerRegistered(&ctrl));
        EXPECT_TRUE(port.IsProtocolHandlerRegistered(&second));
        // The message was built with the first recorder, but dispatch goes by the protocol number
        // in the frame, so whoever holds the slot receives it.
        Receive(port, Frame(Ctrl::CQryVersion(&ctrl)));
        EXPECT_EQ(second.record.calls, 1);
        EXPECT_EQ(ctrl.record.calls, 0);
        // A version other than 0 lets the last check tell an emptied slot, which answers 0, from
        // one that holds this handler again.
        ctrl.SetVersion(3);
        port.UnregisterProtocol(&ctrl); // empties the slot although it held the second
        EXPECT_FALSE(port.IsProtocolRegistered(Dufa::Port::kProtocolCtrl));
        EXPECT_FALSE(port.IsProtocolHandlerRegistered(&second));
    }
    EXPECT_FALSE(port.IsProtocolHandlerRegistered(nullptr));
    // The shared dummy counts as a registered handler even though the protocol itself is reported
    // as unregistered.
    EXPECT_TRUE(port.IsProtocolHandlerRegistered(&gDummyProtocol));
    EXPECT_EQ(port.GetProtocolVersion(Dufa::Port::kProtocolCtrl), 0u);
}

TEST_F(PortTest, ErrorTexts) {
    const char* const texts[] = {"Port failure",     "Message CRC error",     "Buffer size error",
                                 "Unknown protocol", "Unregistered protocol", "Send failed",
                                 "Unknown message"};
    // Codes start at 1 and the array at 0, so code 3 is compared with the third text, "Buffer size
    // error".
    for (int code = 1; code <= 7; ++code)
        EXPECT_EQ(ctrl.GetErrorString({code, 0}), texts[code - 1]);
    EXPECT_EQ(port.GetErrorString({13, 42}), "native 13/42");
    EXPECT_EQ(port.GetErrorString({0, 0}), "native 0/0");
}

TEST_F(PortTest, SendingWritesTheFrameTheMessageWrote) {
    const Bytes frame = Frame(Ctrl::CQryProtocol(&ctrl));
    Bytes buffer(64);
    // The stream takes its capacity in bits, here 64 * 8 = 512. The buffer is larger than the
    // 18-byte frame on purpose: what is sent must end where the message ended, not where the
    // buffer does.
    Dufa::CBitStreamO out(buffer.data(), static_cast<unsigned int>(buffer.size() * 8));
    Ctrl::CQryProtocol(&ctrl).Write(&out);
    EXPECT_EQ(ctrl.SendAsync(out), 0);
    ASSERT_EQ(port.sent.size(), 1u);
    EXPECT_EQ(port.sent[0], frame);
}

} // namespace
