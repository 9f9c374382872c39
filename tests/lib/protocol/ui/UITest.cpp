// Display protocol messages and their dispatch.
#include "tests/lib/protocol/ProtocolPeers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace ProtocolTest;

namespace {

struct UITest : testing::Test {
    CTestPort port;
    CUIRecorder ui{&port};
};

// Each message is written, received, and the copy the recorder kept is written again. Comparing
// the two frames covers all fields sent without naming them one by one.
TEST_F(UITest, EveryMessageRoundTrips) {
    UI::CAckBegin ackBegin(&ui);
    ackBegin.result = 0;
    UI::CAckEnd ackEnd(&ui);
    ackEnd.result = 7;
    UI::CRpyInfo info(&ui);
    info.result = 0;
    info.count = 2;
    info.displays[0] = {1, 2, 16};
    info.displays[1] = {3, 1, 15};
    UI::CReqText text(&ui);
    text.display = 1;
    std::strcpy(text.text, "Sending");
    UI::CReqProgress progress(&ui);
    progress.percent = 42;
    const Dufa::Port::CMsgBase* messages[] = {&ackBegin, &ackEnd, &info, &text, &progress};
    for (const Dufa::Port::CMsgBase* msg : messages) {
        const Bytes frame = Frame(*msg);
        ASSERT_EQ(Receive(port, frame), 0);
        EXPECT_EQ(Frame(*ui.record.message), frame);
    }
    // These three have no body, so there is nothing to compare after reading. What counts is that
    // the information query lands in the same request handler as begin and end.
    for (const Bytes& frame :
         {Frame(UI::CReqBegin(&ui)), Frame(UI::CReqEnd(&ui)), Frame(UI::CQryInfo(&ui))}) {
        ASSERT_EQ(Receive(port, frame), 0);
        EXPECT_EQ(ui.record.handler, kRequest);
        EXPECT_EQ(frame.size(), 18u);
    }
    // Five messages with a body and three without; one that was dropped would leave the sum below
    // 8, since the port answers 0 for it all the same.
    EXPECT_EQ(ui.record.calls, 8);
}

TEST_F(UITest, Bodies) {
    UI::CRpyInfo empty(&ui);
    empty.result = 0;
    EXPECT_EQ(Body(Frame(empty)), (Bytes{0, 0, 0, 0, 0}));

    UI::CReqText text(&ui);
    std::strcpy(text.text, "Hello");
    EXPECT_EQ(Body(Frame(text)), (Bytes{0, 0, 0, 0, 0, 0, 5, 'H', 'e', 'l', 'l', 'o'}));

    UI::CReqProgress progress(&ui);
    progress.multiLine = 1;
    progress.percent = 50;
    EXPECT_EQ(Body(Frame(progress)), (Bytes{0x00, 0x01, 0x00, 0x32}));

    // A fresh answer holds result 1, a refusal, so success has to be set expressly, as the tests
    // above do with 0.
    EXPECT_EQ(UI::CAckBegin(&ui).result, 1u);
    EXPECT_EQ(UI::CRpyInfo(&ui).result, 1u);
}

// Ten displays are announced and present. The reader keeps the first eight and still delivers the
// message, so the last one kept is number 7 with 20 + 7 = 27 columns.
TEST_F(UITest, InfoReplyKeepsAtMostEightDisplays) {
    Bytes body = {0, 0, 0, 0, 10};
    for (uint8_t i = 0; i < 10; ++i)
        body.insert(body.end(), {i, 1, static_cast<uint8_t>(20 + i)});
    ASSERT_EQ(Receive(port, MakeFrame(6, 1, UI::kRpyInfo, body)), 0);
    const auto& info = ui.record.As<UI::CRpyInfo>();
    EXPECT_EQ(info.count, 8u);
    EXPECT_EQ(info.displays[7].columns, 27u);
}

TEST_F(UITest, TextsAreCutTo33WhenSentAnd32WhenReceived) {
    UI::CReqText text(&ui);
    const std::string forty(40, 'x');
    // For a longer source strncpy adds no terminator. The limit spares the last byte of the array,
    // so the text ends there only if the constructor left a zero in it.
    std::strncpy(text.text, forty.c_str(), sizeof text.text - 1);
    const Bytes body = Body(Frame(text));
    EXPECT_EQ(body.size(), 3u + 4u + 33u);
    EXPECT_EQ(body[6], 33);

    ASSERT_EQ(Receive(port, Frame(text)), 0);
    // The receiving side keeps one character fewer than the 33 on the wire.
    EXPECT_EQ(std::string(ui.record.As<UI::CReqText>().text), std::string(32, 'x'));
}

TEST_F(UITest, FramesOfOtherVersionsAndDamagedBodiesReachNobody) {
    // These frames pass the port's own checks, so the port answers 0. It is the protocol's reading
    // that drops them: only version 1 is taken, message 8 is unknown, and the last three bodies
    // end before the data they announce or need.
    const Bytes frames[] = {
        MakeFrame(6, 0, UI::kReqBegin, {}),
        MakeFrame(6, 2, UI::kReqBegin, {}),
        MakeFrame(6, 1, 8, {}),
        MakeFrame(6, 1, UI::kReqText, {0, 0, 0, 0, 0, 0, 9, 'a'}), // text longer than the body
        MakeFrame(6, 1, UI::kRpyInfo, {0, 0, 0, 0, 2, 1, 1, 1}),   // second display missing
        MakeFrame(6, 1, UI::kAckEnd, {0, 0}),
    };
    for (const Bytes& frame : frames)
        EXPECT_EQ(Receive(port, frame), 0);
    EXPECT_EQ(ui.record.calls, 0);
}

} // namespace
