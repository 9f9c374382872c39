// Instrument-control messages and their dispatch.
#include "tests/lib/protocol/ProtocolPeers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace ProtocolTest;

namespace {

struct InstrCtrlMessagesTest : testing::TestWithParam<IC::EVersion> {
    CTestPort port;
    CInstrCtrlRecorder protocol{&port, GetParam()};
};

INSTANTIATE_TEST_SUITE_P(Versions, InstrCtrlMessagesTest, testing::Values(IC::kVersion2, IC::kVersion3));

TEST_P(InstrCtrlMessagesTest, EveryMessageRoundTripsToItsHandler) {
    IC::CReqSetInstr setInstr(&protocol);
    std::strcpy(setInstr.name, "Grand Piano");
    IC::CAckSetInstr ackInstr(&protocol);
    ackInstr.result = 0;
    IC::CRpyGetInstr getInstr(&protocol);
    getInstr.result = 0;
    std::strcpy(getInstr.name, "Layer 2");
    IC::CReqSetInstrParam setParam(&protocol);
    setParam.param = IC::kInstrParamFocus;
    setParam.value = -3;
    IC::CQryGetInstrParam qryParam(&protocol);
    IC::CRpyGetInstrParam rpyParam(&protocol);
    rpyParam.value = 1234567;
    IC::CReqSetNoteParam setNote(&protocol);
    setNote.note = 127;
    setNote.param = IC::kNoteParamLevel;
    setNote.value = -100;
    IC::CAckSetNoteParam ackNote(&protocol);
    IC::CQryGetNoteParam qryNote(&protocol);
    qryNote.note = 64;
    IC::CRpyGetNoteParam rpyNote(&protocol);
    rpyNote.result = 9;
    IC::CReqSetNoteParamMap setMap(&protocol);
    setMap.param = IC::kNoteParamTune;
    for (unsigned int note = 0; note < IC::kNoteCount; ++note)
        setMap.values[note] = static_cast<int32_t>(note) - 64;
    IC::CAckSetNoteParamMap ackMap(&protocol);
    IC::CQryGetNoteParamMap qryMap(&protocol);
    IC::CRpyGetNoteParamMap rpyMap(&protocol);
    rpyMap.values[0] = -1;
    rpyMap.values[127] = 0x7FFFFFFF;
    IC::CReqStrokeEnable enable(&protocol);
    enable.enable = true;
    IC::CAckStrokeEnable ackEnable(&protocol);
    IC::CStroke stroke(&protocol);
    stroke.kind = 1;
    stroke.code = 0xDEADBEEF;
    stroke.value3 = -7;
    stroke.aux3 = GetParam() == IC::kVersion3 ? 5 : 0;

    const struct {
        const Dufa::Port::CMsgBase& msg;
        EHandler handler;
    } cases[] = {
        {setInstr, kRequest}, {ackInstr, kReply},   {IC::CQryGetInstr(&protocol), kRequest},
        {getInstr, kReply},   {setParam, kRequest}, {IC::CAckSetInstrParam(&protocol), kReply},
        {qryParam, kRequest}, {rpyParam, kReply},   {setNote, kRequest},
        {ackNote, kReply},    {qryNote, kRequest},  {rpyNote, kReply},
        {setMap, kRequest},   {ackMap, kReply},     {qryMap, kRequest},
        {rpyMap, kReply},     {enable, kRequest},   {ackEnable, kReply},
        {stroke, kUnasked},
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

TEST_P(InstrCtrlMessagesTest, FramesHaveTheirWireSizes) {
    IC::CReqSetNoteParam tune(&protocol);
    tune.note = 60;
    tune.param = IC::kNoteParamTune;
    tune.value = -5;
    const uint8_t version = static_cast<uint8_t>(GetParam());
    const Bytes header = {0, 0, 0, 24, 0, 0, 0, 10, 0, 0, 0, version, 0, 0, 0, 8};
    const Bytes frame = Frame(tune);
    ASSERT_EQ(frame.size(), 24u);
    EXPECT_EQ(Bytes(frame.begin(), frame.begin() + 16), header);
    EXPECT_EQ(Body(frame), (Bytes{0x3C, 0x00, 0xFF, 0xFF, 0xFF, 0xFB}));

    EXPECT_EQ(Frame(IC::CReqSetNoteParamMap(&protocol)).size(), 531u);
    EXPECT_EQ(Frame(IC::CReqStrokeEnable(&protocol)).size(), 19u);
    const size_t strokeBody = GetParam() == IC::kVersion3 ? 20 : 19;
    EXPECT_EQ(Body(Frame(IC::CStroke(&protocol))).size(), strokeBody);
}

TEST(InstrCtrlMessages, DefaultsAreThoseNeverSentByTheHost) {
    CTestPort port;
    CInstrCtrlRecorder protocol(&port, IC::kVersion2);
    EXPECT_EQ(IC::CAckStrokeEnable(&protocol).result, 3);
    EXPECT_EQ(IC::CRpyGetInstr(&protocol).result, 3);
    EXPECT_EQ(IC::CReqSetInstrParam(&protocol).param, 1);
    EXPECT_EQ(IC::CReqSetNoteParam(&protocol).param, 2);
    EXPECT_EQ(IC::CQryGetNoteParamMap(&protocol).param, 2);
    EXPECT_FALSE(IC::CReqStrokeEnable(&protocol).enable);
}

TEST(InstrCtrlMessages, OnlyVersionsTwoAndThreeAreSpoken) {
    for (const unsigned int version : {0u, 1u, 2u, 3u, 4u})
        EXPECT_EQ(IC::IsSupported(version), version == 2 || version == 3) << version;

    CTestPort port;
    CInstrCtrlRecorder protocol(&port, IC::kVersion3);
    const Bytes frames[] = {
        MakeFrame(10, 4, IC::kAckStrokeEnable, {0}),
        MakeFrame(10, 1, IC::kAckStrokeEnable, {0}),
        MakeFrame(10, 3, 18, {0}),
        MakeFrame(10, 3, 255, {0}),
        MakeFrame(10, 3, IC::kAckStrokeEnable, {}),                    // result missing
        MakeFrame(10, 3, IC::kReqSetNoteParamMap, Bytes(1 + 127 * 4)), // one value short
        MakeFrame(10, 3, IC::kRpyGetInstr, {0, 0, 0, 0, 9, 'a'}),      // name longer than the body
        MakeFrame(10, 3, IC::kStroke, Bytes(19)),                      // aux3 missing at version 3
    };
    for (const Bytes& frame : frames)
        EXPECT_EQ(Receive(port, frame), 0);
    EXPECT_EQ(protocol.record.calls, 0);
}

TEST(InstrCtrlMessages, StrokeLayoutFollowsTheLocalVersion) {
    Bytes body = {7, 1, 2, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 9};
    CTestPort port;
    {
        // A version-3 stroke read by a version-2 protocol: the last byte stays unread.
        CInstrCtrlRecorder v2(&port, IC::kVersion2);
        ASSERT_EQ(Receive(port, MakeFrame(10, 3, IC::kStroke, body)), 0);
        EXPECT_EQ(v2.record.As<IC::CStroke>().aux3, 0);
        EXPECT_EQ(v2.record.As<IC::CStroke>().code, 256u);
    }
    CInstrCtrlRecorder v3(&port, IC::kVersion3);
    ASSERT_EQ(Receive(port, MakeFrame(10, 2, IC::kStroke, body)), 0);
    const auto& stroke = v3.record.As<IC::CStroke>();
    EXPECT_EQ(stroke.kind, 7);
    EXPECT_EQ(stroke.aux2, 2);
    EXPECT_EQ(stroke.value3, 3);
    EXPECT_EQ(stroke.aux3, 9);
}

TEST(InstrCtrlMessages, NamesKeepAtMost64Characters) {
    CTestPort port;
    CInstrCtrlRecorder protocol(&port, IC::kVersion2);
    IC::CReqSetInstr full(&protocol);
    const std::string sixtyFour(64, 'n');
    std::strcpy(full.name, sixtyFour.c_str());
    const Bytes body = Body(Frame(full));
    ASSERT_EQ(body.size(), 4u + 64u);
    EXPECT_EQ(body[3], 64);

    Bytes longer = {0, 0, 0, 0, 100};
    for (int i = 0; i < 100; ++i)
        longer.push_back(static_cast<uint8_t>('a' + i % 26));
    ASSERT_EQ(Receive(port, MakeFrame(10, 2, IC::kRpyGetInstr, longer)), 0);
    const auto& reply = protocol.record.As<IC::CRpyGetInstr>();
    EXPECT_EQ(reply.result, 0);
    EXPECT_EQ(std::string(reply.name), std::string(longer.begin() + 5, longer.begin() + 5 + 64));
}

} // namespace
