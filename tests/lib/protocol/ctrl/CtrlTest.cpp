// Control protocol messages in both framings and their dispatch.
#include "tests/lib/protocol/ProtocolPeers.h"

#include <gtest/gtest.h>

using namespace ProtocolTest;
using Dufa::Port::EProtocolID;

namespace {

template <typename TMsg> Bytes FilledCtrl(Ctrl::CCtrlBase* ctrl) {
    TMsg msg(ctrl);
    if constexpr (std::is_same_v<TMsg, Ctrl::CRpyVersion>) {
        msg.info1 = 0x71;
        msg.info2 = 2;
        msg.info3 = 0xBEEF;
        msg.info4 = 4;
        msg.info5 = 5;
        msg.info6 = 0x1234;
        msg.info7 = 7;
        msg.info8 = 0xDEADBEEF;
    } else if constexpr (std::is_same_v<TMsg, Ctrl::CRpyProtocol>) {
        msg.SetSupported(Dufa::Port::kProtocolUI, true);
        msg.SetVersion(Dufa::Port::kProtocolUI, 1);
        msg.SetSupported(Dufa::Port::kProtocolFileTransfer, true);
        msg.SetVersion(Dufa::Port::kProtocolFileTransfer, 8);
    } else if constexpr (std::is_same_v<TMsg, Ctrl::CReqReboot>) {
        msg.mode = 0x45;
    } else if constexpr (std::is_same_v<TMsg, Ctrl::CReqBoot>) {
        msg.bootValue = 0x87654321;
    } else if constexpr (std::is_same_v<TMsg, Ctrl::CQryVersionSpec>) {
        msg.spec = 9;
    } else if constexpr (std::is_same_v<TMsg, Ctrl::CRpyVersionSpec>) {
        msg.SetResult(static_cast<Ctrl::EResult>(0));
        msg.SetVersion(136);
        msg.SetBuild(4711);
    } else if constexpr (std::is_same_v<TMsg, Ctrl::CReqSetSerial>) {
        msg.serial = 0x00C0FFEE;
    } else if constexpr (std::is_same_v<TMsg, Ctrl::CAckSetSerial>) {
        msg.result = 6;
    }
    return Frame(msg);
}

struct SCtrlCase {
    unsigned int id;
    EHandler handler;
    Bytes (*frame)(Ctrl::CCtrlBase*);
    size_t usbBody;
    size_t midiBody;
};

const SCtrlCase kCtrlCases[] = {
    {Ctrl::kQryVersion, kRequest, &FilledCtrl<Ctrl::CQryVersion>, 0, 0},
    {Ctrl::kRpyVersion, kReply, &FilledCtrl<Ctrl::CRpyVersion>, 14, 4 + 9 + 5},
    {Ctrl::kQryProtocol, kRequest, &FilledCtrl<Ctrl::CQryProtocol>, 0, 0},
    {Ctrl::kRpyProtocol, kReply, &FilledCtrl<Ctrl::CRpyProtocol>, 5, 5},
    {Ctrl::kReqReboot, kRequest, &FilledCtrl<Ctrl::CReqReboot>, 1, 1},
    {Ctrl::kReqBoot, kRequest, &FilledCtrl<Ctrl::CReqBoot>, 4, 5},
    {Ctrl::kQryVersionSpec, kRequest, &FilledCtrl<Ctrl::CQryVersionSpec>, 1, 1},
    {Ctrl::kRpyVersionSpec, kReply, &FilledCtrl<Ctrl::CRpyVersionSpec>, 5, 7},
    {Ctrl::kReqSetSerial, kRequest, &FilledCtrl<Ctrl::CReqSetSerial>, 4, 5},
    {Ctrl::kAckSetSerial, kReply, &FilledCtrl<Ctrl::CAckSetSerial>, 1, 1},
};

// Each message written, received, dispatched to its handler and written again gives the
// same frame, over USB and in the MIDI framing.
TEST(CtrlTest, EveryMessageRoundTripsInBothFramings) {
    for (const SCtrlCase& c : kCtrlCases) {
        CTestPort usb;
        CTestMIDIPort midi(0x7F);
        for (Dufa::Port::CPortBase* port :
             {static_cast<Dufa::Port::CPortBase*>(&usb), static_cast<Dufa::Port::CPortBase*>(&midi)}) {
            CCtrlRecorder ctrl(port);
            const Bytes frame = c.frame(&ctrl);
            const bool isMIDI = port == &midi;
            EXPECT_EQ(frame.size(), port->GetPrologSize() + (isMIDI ? c.midiBody : c.usbBody) + 2)
                << c.id << (isMIDI ? " midi" : " usb");
            ASSERT_EQ(Receive(*port, frame), 0);
            ASSERT_EQ(ctrl.record.calls, 1) << c.id;
            EXPECT_EQ(ctrl.record.handler, c.handler) << c.id;
            EXPECT_EQ(Frame(*ctrl.record.message), frame) << c.id;
        }
    }
}

TEST(CtrlTest, ProtocolReplyListsSupportedIdsInAscendingOrder) {
    CTestPort port;
    CCtrlRecorder ctrl(&port);
    EXPECT_EQ(Body(FilledCtrl<Ctrl::CRpyProtocol>(&ctrl)), (Bytes{0x02, 0x06, 0x01, 0x0C, 0x08}));
}

TEST(CtrlTest, ProtocolReplyIgnoresIdsAbove15AndKeepsOldVersions) {
    CTestPort port;
    CCtrlRecorder ctrl(&port);
    ASSERT_EQ(Receive(port, MakeFrame(7, 0, Ctrl::kRpyProtocol, {3, 12, 8, 7, 0, 20, 3})), 0);
    const auto& reply = ctrl.record.As<Ctrl::CRpyProtocol>();
    for (unsigned int id = 0; id < 16; ++id)
        EXPECT_EQ(reply.IsSupported(EProtocolID(id)), id == 12 || id == 7) << id;
    EXPECT_EQ(reply.GetVersion(EProtocolID(12)), 8);
    EXPECT_EQ(reply.GetVersion(EProtocolID(7)), 0);

    Ctrl::CRpyProtocol kept(&ctrl);
    kept.SetVersion(EProtocolID(5), 44);
    kept.SetSupported(EProtocolID(5), true);
    const Bytes frame = MakeFrame(7, 0, Ctrl::kRpyProtocol, {0});
    const Dufa::CBitStreamI in(frame.data(), static_cast<unsigned int>(frame.size() * 8));
    in.SetPos(16 * 8);
    EXPECT_EQ(kept.Read(in), frame.size());
    EXPECT_FALSE(kept.IsSupported(EProtocolID(5)));
    EXPECT_EQ(kept.GetVersion(EProtocolID(5)), 44);
}

TEST(CtrlTest, DefaultsOfTheReplies) {
    CTestPort port;
    CCtrlRecorder ctrl(&port);
    const Ctrl::CRpyVersionSpec spec(&ctrl);
    EXPECT_EQ(spec.GetResult(), 3u);
    EXPECT_EQ(spec.GetVersion(), 0xFFFF);
    EXPECT_EQ(spec.GetBuild(), 0xFFFF);
    const Ctrl::CRpyVersion version(&ctrl);
    EXPECT_EQ(version.info5, 1u);
    EXPECT_EQ(version.info4, 0u);
}

TEST(CtrlTest, FramesOfOtherVersionsUnknownIdsAndShortBodiesReachNobody) {
    CTestPort port;
    CCtrlRecorder ctrl(&port);
    const Bytes frames[] = {
        MakeFrame(7, 1, Ctrl::kQryVersion, {}), MakeFrame(7, 0, 10, {}),
        MakeFrame(7, 0, Ctrl::kRpyVersionSpec, {0, 1, 2, 3}), // one byte short
        MakeFrame(7, 0, Ctrl::kRpyProtocol, {2, 12, 8, 7}),   // second pair cut
    };
    for (const Bytes& frame : frames)
        EXPECT_EQ(Receive(port, frame), 0);
    EXPECT_EQ(ctrl.record.calls, 0);
}

} // namespace
