// The 7-bit streams and the MIDI system-exclusive framing.
#include "tests/lib/protocol/ProtocolPeers.h"

#include "lib/foundation/CRC.h"
#include "lib/protocol/port/MIDIStream.h"

#include <gtest/gtest.h>

using namespace ProtocolTest;

namespace {

TEST(MIDIStreamTest, SixteenBitsFillThreeBytesAndReadBack) {
    uint8_t bytes[3] = {0xFF, 0xFF, 0xFF};
    Dufa::CMIDIStreamO out(bytes, 3);
    out.Wr_U(0xABCD, 16);
    out.Wr_U(0, 5);
    EXPECT_EQ(out.GetPos(), 3u);
    EXPECT_EQ(Bytes(bytes, bytes + 3), (Bytes{0x55, 0x73, 0x20}));
    Dufa::CMIDIStreamI in(bytes, 3);
    EXPECT_EQ(in.Rd_U(16), 0xABCDu);
}

TEST(MIDIStreamTest, EveryTouchedByteStaysBelow0x80) {
    uint8_t bytes[2] = {0xFF, 0xFF};
    Dufa::CMIDIStreamO out(bytes, 2);
    out.Wr_U7(0xFF);
    EXPECT_EQ(bytes[0], 0x7F);
    out.Wr_Bit(true);
    EXPECT_EQ(bytes[1], 0x7F); // the untouched low bits stay, bit 7 is cleared
}

TEST(MIDIStreamTest, SignedReadsExtendTheTopBit) {
    const uint8_t bytes[] = {0x40, 0x7F, 0x7F, 0x60};
    Dufa::CMIDIStreamI in(bytes, 4);
    EXPECT_EQ(in.Rd_S7(), -64);
    EXPECT_EQ(in.Rd_S(0), 0);
    EXPECT_EQ(in.Rd_S(14), -1);
    EXPECT_EQ(in.GetBitPos(), 21u);
}

TEST(MIDIStreamTest, AccessesBeyondTheSizeAreRefused) {
    uint8_t bytes[2] = {0x7F, 0x7F};
    Dufa::CMIDIStreamI in(bytes, 2);
    EXPECT_EQ(in.Rd_U16(), 0u); // 16 bits do not fit in 14
    EXPECT_EQ(in.GetBitPos(), 0u);
    Dufa::CMIDIStreamO out(bytes, 2);
    out.Wr_U32(0);
    EXPECT_EQ(bytes[0], 0x7F);
    EXPECT_EQ(out.SetPos(3), 0u);
    EXPECT_EQ(out.GetPos(), 0u);
}

TEST(MIDIStreamTest, OpensOnABitStreamAtItsCurrentByte) {
    uint8_t bytes[5] = {};
    Dufa::CBitStreamO bits(bytes, 40);
    bits.Wr_U16(0x1234);
    Dufa::CMIDIStreamO out(bits);
    EXPECT_EQ(out.GetSize(), 3u);
    out.Wr_U7(0x11);
    EXPECT_EQ(bits.GetPos(), 16u);
    EXPECT_EQ(bytes[2], 0x11);
}

struct MIDIPortTest : testing::Test {
    CTestMIDIPort port{0x05};
    CCtrlRecorder ctrl{&port};

    // A frame from a device with the given id; the check byte fits the bytes.
    static Bytes SysEx(uint8_t manufacturer, uint8_t device, uint8_t protocol, uint8_t message, Bytes body) {
        Bytes frame = {0xF0, manufacturer, 0x7F, device, protocol, 0, message};
        frame.insert(frame.end(), body.begin(), body.end());
        frame.push_back(static_cast<uint8_t>(
            Dufa::CRC::CCRC16(frame.data(), static_cast<unsigned int>(frame.size())).Get() >> 9));
        frame.push_back(0xF7);
        return frame;
    }
};

TEST_F(MIDIPortTest, VersionSpecReplyTravelsInSevenBitFields) {
    Ctrl::CRpyVersionSpec reply(&ctrl);
    reply.SetResult(static_cast<Ctrl::EResult>(1));
    reply.SetVersion(0xABCD);
    reply.SetBuild(0x0102);
    const Bytes frame = Frame(reply);
    ASSERT_EQ(frame.size(), 7u + 7u + 2u); // 1 + 3 + 3 body bytes
    EXPECT_EQ(Bytes(frame.begin(), frame.begin() + 7),
              (Bytes{0xF0, Dufa::Port::kMakerMIDIId, 0x7F, 0x05, 7, 0, Ctrl::kRpyVersionSpec}));
    EXPECT_EQ(Bytes(frame.begin() + 8, frame.begin() + 11), (Bytes{0x55, 0x73, 0x20}));
    EXPECT_EQ(frame.back(), 0xF7);
    for (const uint8_t byte : Bytes(frame.begin() + 1, frame.end() - 1))
        EXPECT_LT(byte, 0x80);

    ASSERT_EQ(Receive(port, frame), 0);
    const auto& got = ctrl.record.As<Ctrl::CRpyVersionSpec>();
    EXPECT_EQ(got.GetResult(), 1u);
    EXPECT_EQ(got.GetVersion(), 0xABCD);
    EXPECT_EQ(got.GetBuild(), 0x0102);
}

TEST_F(MIDIPortTest, ReceiveChecks) {
    struct SCase {
        const char* what;
        Bytes frame;
        int code;
    };
    Bytes badCheck = SysEx(Dufa::Port::kMakerMIDIId, 0x05, 7, 0, {});
    badCheck[7] ^= 1;
    const SCase cases[] = {
        {"own device", SysEx(Dufa::Port::kMakerMIDIId, 0x05, 7, 0, {}), 0},
        {"every device", SysEx(Dufa::Port::kMakerMIDIId, 0x7F, 7, 0, {}), 0},
        {"other maker", SysEx(0x41, 0x05, 7, 0, {}), 47},
        {"other device", SysEx(Dufa::Port::kMakerMIDIId, 0x06, 7, 0, {}), 48},
        {"check byte", badCheck, 2},
        {"protocol 16", SysEx(Dufa::Port::kMakerMIDIId, 0x05, 16, 0, {}), 4},
        {"eight bytes", Bytes(8, 0), 3},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(Receive(port, c.frame), c.code) << c.what;
    EXPECT_EQ(ctrl.record.calls, 2);

    CTestMIDIPort everyDevice(Dufa::Port::kAllDevices);
    EXPECT_EQ(Receive(everyDevice, SysEx(Dufa::Port::kMakerMIDIId, 0x06, 7, 0, {})), 0);
}

TEST_F(MIDIPortTest, NineByteFrameHasAnEmptyPayload) {
    ASSERT_EQ(Receive(port, SysEx(Dufa::Port::kMakerMIDIId, 0x05, 7, 2, {})), 0);
    Dufa::Port::SInfoI info;
    ctrl.MsgProlog(Dufa::CBitStreamI(nullptr, 0), 0, &info);
    EXPECT_TRUE(info.midi);
    EXPECT_EQ(info.payloadLength, 0u);
    EXPECT_EQ(ctrl.record.type, &typeid(Ctrl::CQryProtocol));
}

} // namespace
