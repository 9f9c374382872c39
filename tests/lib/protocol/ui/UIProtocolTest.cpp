// The display client: its requests, refusals and the answers it reports.
#include "lib/protocol/ui/UIProtocol.h"
#include "tests/lib/protocol/ClientPeers.h"
#include "tests/lib/protocol/ProtocolPeers.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

using namespace ProtocolTest;
using Quarn::Protocol::UI::CUIProtocol;
using Quarn::Protocol::UI::IUIFinish;

namespace {

// The defaults of -1 mark what a report did not carry. Begin and end leave the count at -1, which
// keeps them apart from an information report with 0 displays. The defaulted comparison looks at
// all three fields.
struct SCall {
    std::string what;
    int result = -1;
    int count = -1;
    bool operator==(const SCall&) const = default;
};

class CFinishRecorder : public IUIFinish {
public:
    void OnBeginSent(EResult result) override { calls.push_back({"begin", result}); }
    void OnEndSent(EResult result) override { calls.push_back({"end", result}); }
    void OnInfoRecevied(EResult result, int count, const UI::SDispAttr* displays) override {
        calls.push_back({"info", result, count});
    }
    std::vector<SCall> calls;
};

// Bases are built before members, so the toolkit is up before the client and its timer are made.
// The client comes last among the members because it takes the addresses of the port and the
// recorder.
struct UIProtocolTest : SToolkit, testing::Test {
    // Feeds an answer in as protocol 6, version 1. The 0 asserted here only says that the frame
    // passed the port's checks; a client that ignores the answer gives 0 as well. A failed
    // assertion leaves this helper, not the calling test.
    void Answer(unsigned int messageId, const Bytes& body) {
        ASSERT_EQ(Receive(port, MakeFrame(6, 1, messageId, body)), 0);
    }
    // Asks for the displays and answers with the given line counts.
    void LearnDisplays(const std::vector<uint8_t>& lines) {
        ASSERT_EQ(client.SendQueryInfoAsync(), CUIProtocol::kSent);
        // The reply is a four-byte result, a count byte and three bytes per display with the line
        // count in the middle. Lines {2, 1} give 0 0 0 0, 2, 0 2 16, 0 1 16.
        Bytes body = {0, 0, 0, 0, static_cast<uint8_t>(lines.size())};
        for (const uint8_t count : lines)
            body.insert(body.end(), {0, count, 16});
        Answer(UI::kRpyInfo, body);
        // Dropping the query and its report lets the test that follows count only its own frames
        // and calls.
        finish.calls.clear();
        port.sent.clear();
    }
    // The body of the only frame sent, after checking its header.
    Bytes OnlySent(unsigned int messageId) {
        EXPECT_EQ(port.sent.size(), 1u);
        // The fatal assertions of the test library cannot be used in a function that returns a
        // value, so the size is checked again before the first frame is touched.
        if (port.sent.size() != 1)
            return {};
        // Byte 15 is the low byte of the big-endian message number, the last of the 16 header
        // bytes. The other three bytes are not compared.
        EXPECT_EQ(port.sent[0][15], messageId);
        return Body(port.sent[0]);
    }

    CTestPort port;
    CFinishRecorder finish;
    CUIProtocol client{&port, &finish};
};

TEST_F(UIProtocolTest, TimedRequestsWaitForTheirAnswer) {
    // One client runs through all three rows, so each request also shows that the answer before it
    // brought the client back to ready. The query comes last, which leaves one display known for
    // the check after the loop.
    const struct {
        int (CUIProtocol::*send)();
        unsigned int request;
        unsigned int answer;
        const char* reported;
    } cases[] = {
        {&CUIProtocol::SendBeginAsync, UI::kReqBegin, UI::kAckBegin, "begin"},
        {&CUIProtocol::SendEndAsync, UI::kReqEnd, UI::kAckEnd, "end"},
        {&CUIProtocol::SendQueryInfoAsync, UI::kQryInfo, UI::kRpyInfo, "info"},
    };
    for (const auto& c : cases) {
        port.sent.clear();
        finish.calls.clear();
        ASSERT_EQ((client.*c.send)(), CUIProtocol::kSent);
        EXPECT_EQ(OnlySent(c.request), Bytes{});
        EXPECT_TRUE(client.IsRunning());
        // The interval is in milliseconds, so an answer may take up to a minute.
        EXPECT_EQ(client.GetInterval(), 60000);
        // While one waits, every operation is refused and nothing more is sent.
        EXPECT_EQ(client.SendBeginAsync(), CUIProtocol::kBusy);
        EXPECT_EQ(client.SendEndAsync(), CUIProtocol::kBusy);
        EXPECT_EQ(client.SendQueryInfoAsync(), CUIProtocol::kBusy);
        EXPECT_EQ(client.SendTextAsync("x"), CUIProtocol::kBusy);
        EXPECT_EQ(client.SendProgressAsync(1), CUIProtocol::kBusy);
        EXPECT_EQ(port.sent.size(), 1u);

        // The acknowledgements carry only the four-byte result. The information reply adds a count
        // of 1 and one display with 2 lines and 16 columns.
        Answer(c.answer, c.answer == UI::kRpyInfo ? Bytes{0, 0, 0, 0, 1, 0, 2, 16} : Bytes{0, 0, 0, 0});
        EXPECT_FALSE(client.IsRunning());
        EXPECT_EQ(client.GetState(), CUIProtocol::kReady);
        // Begin and end report no count, so the recorder's default of -1 is expected for them.
        const int count = c.answer == UI::kRpyInfo ? 1 : -1;
        EXPECT_EQ(finish.calls, (std::vector<SCall>{{c.reported, IUIFinish::kSuccess, count}}));
    }
    EXPECT_EQ(client.GetDisplayCount(), 1u);
}

// The same result 1 has different effects: a refused begin can be tried again, while a refused end
// puts the client into the failed state, where each further request answers busy.
TEST_F(UIProtocolTest, RefusalsLeaveTheClientReadyOnlyAfterBegin) {
    ASSERT_EQ(client.SendBeginAsync(), CUIProtocol::kSent);
    Answer(UI::kAckBegin, {0, 0, 0, 1});
    EXPECT_EQ(finish.calls, (std::vector<SCall>{{"begin", IUIFinish::kRefused}}));
    EXPECT_EQ(client.GetState(), CUIProtocol::kReady);

    ASSERT_EQ(client.SendEndAsync(), CUIProtocol::kSent);
    Answer(UI::kAckEnd, {0, 0, 0, 1});
    EXPECT_EQ(finish.calls.back(), (SCall{"end", IUIFinish::kRefused}));
    EXPECT_EQ(client.GetState(), CUIProtocol::kFailed);
    EXPECT_EQ(client.SendBeginAsync(), CUIProtocol::kBusy);
    EXPECT_EQ(client.SendQueryInfoAsync(), CUIProtocol::kBusy);
}

TEST_F(UIProtocolTest, RefusedInformationKeepsTheClientWaiting) {
    ASSERT_EQ(client.SendQueryInfoAsync(), CUIProtocol::kSent);
    // The reply carries a refusal, result 2, along with one complete display. The display is not
    // taken over: the report says 0 and the client's count stays 0.
    Answer(UI::kRpyInfo, {0, 0, 0, 2, 1, 0, 2, 16});
    EXPECT_EQ(finish.calls, (std::vector<SCall>{{"info", IUIFinish::kRefused, 0}}));
    EXPECT_EQ(client.GetDisplayCount(), 0u);
    // Unlike a refused begin, a refused query does not bring the client back to ready, so the next
    // request is turned away.
    EXPECT_EQ(client.SendBeginAsync(), CUIProtocol::kBusy);
}

// An answer counts only in the state that waits for it. The first two arrive while the client is
// idle, the third answers an end while a begin is waiting; none is reported, and the begin goes on
// waiting.
TEST_F(UIProtocolTest, AnswersNobodyWaitsForAreIgnored) {
    Answer(UI::kAckBegin, {0, 0, 0, 0});
    Answer(UI::kRpyInfo, {0, 0, 0, 0, 1, 0, 2, 16});
    ASSERT_EQ(client.SendBeginAsync(), CUIProtocol::kSent);
    Answer(UI::kAckEnd, {0, 0, 0, 0});
    EXPECT_TRUE(finish.calls.empty());
    EXPECT_EQ(client.GetState(), CUIProtocol::kBeginSent);
    EXPECT_EQ(client.GetDisplayCount(), 0u);
}

TEST_F(UIProtocolTest, MissingAnswerOrPortErrorWhileWaitingFailsTheClientSilently) {
    // A port error matters only while an answer is awaited, so an idle client stays ready.
    client.OnError({Dufa::Port::kSendFailed, 0});
    EXPECT_EQ(client.GetState(), CUIProtocol::kReady);

    ASSERT_EQ(client.SendQueryInfoAsync(), CUIProtocol::kSent);
    // Calls the timer's handler directly, which stands for the expiry without the minute of
    // waiting.
    client.Notify();
    EXPECT_EQ(client.GetState(), CUIProtocol::kFailed);
    EXPECT_TRUE(finish.calls.empty());
    EXPECT_EQ(client.SendBeginAsync(), CUIProtocol::kBusy);

    // The first client stays failed for good, so the port error during a wait needs a fresh one.
    CUIProtocol other(&port, &finish);
    ASSERT_EQ(other.SendBeginAsync(), CUIProtocol::kSent);
    other.OnError({Dufa::Port::kSendFailed, 0});
    EXPECT_EQ(other.GetState(), CUIProtocol::kFailed);
}

TEST_F(UIProtocolTest, TextAndProgressNeedAReportedDisplay) {
    EXPECT_EQ(client.SendTextAsync("Synchronizing..."), CUIProtocol::kNoDisplay);
    EXPECT_EQ(client.SendProgressAsync(10), CUIProtocol::kNoDisplay);
    EXPECT_TRUE(port.sent.empty());

    // With one known display only index 0 is valid. Index 1 is the first one past the end, and a
    // refused request must not put anything on the port.
    LearnDisplays({1});
    EXPECT_EQ(client.SendTextAsync("Synchronizing...", 1), CUIProtocol::kNoDisplay);
    EXPECT_EQ(client.SendProgressAsync(10, 8), CUIProtocol::kNoDisplay);
    EXPECT_TRUE(port.sent.empty());

    ASSERT_EQ(client.SendTextAsync("Synchronizing..."), CUIProtocol::kSent);
    const std::string text = "Synchronizing...";
    // Three bytes, all zero here, come before a four-byte length and the text. The 16 characters
    // make the last length byte 16, and no terminator is sent.
    Bytes expected = {0, 0, 0, 0, 0, 0, static_cast<uint8_t>(text.size())};
    expected.insert(expected.end(), text.begin(), text.end());
    EXPECT_EQ(OnlySent(UI::kReqText), expected);
    // A text has no answer to wait for, so no timer runs and the next request can follow at once.
    EXPECT_FALSE(client.IsRunning());
    EXPECT_EQ(client.GetState(), CUIProtocol::kReady);
}

TEST_F(UIProtocolTest, TextsAreCutTo33Bytes) {
    LearnDisplays({1});
    // The text has 42 bytes, and the different ending would show if anything but the front part
    // were kept. The length field must give the 33 bytes really sent, which makes a body of 3 + 4
    // + 33 = 40.
    ASSERT_EQ(client.SendTextAsync(wxString(std::string(40, 'a') + "bc")), CUIProtocol::kSent);
    const Bytes body = OnlySent(UI::kReqText);
    ASSERT_EQ(body.size(), 3u + 4u + 33u);
    EXPECT_EQ(body[6], 33);
    EXPECT_EQ(Bytes(body.begin() + 7, body.end()), Bytes(33, 'a'));
}

TEST_F(UIProtocolTest, TextWithoutAMultibyteFormGoesEmpty) {
    // The returned pointer may be overwritten by the next setlocale call, so the name is copied
    // before the locale is changed.
    const std::string previous = std::setlocale(LC_CTYPE, nullptr);
    std::setlocale(LC_CTYPE, "C");
    LearnDisplays({1});
    // The "C" locale has no form for the u with the two dots, so the whole text is replaced by an
    // empty one, and the request still counts as sent. The check is not fatal, so the locale is
    // put back even when it fails.
    EXPECT_EQ(client.SendTextAsync(wxString::FromUTF8("Fl\xC3\xBCgel")), CUIProtocol::kSent);
    std::setlocale(LC_CTYPE, previous.c_str());
    EXPECT_EQ(OnlySent(UI::kReqText), (Bytes{0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(UIProtocolTest, ProgressTellsWhetherItsDisplayHasSeveralLines) {
    LearnDisplays({2, 1});
    // The second body byte says whether the display has several lines: 1 for display 0 with two, 0
    // for display 1 with one. The value is not limited to 100; its low byte is sent, so 0x1FF
    // leaves as 0xFF.
    const struct {
        unsigned int display;
        int value;
        Bytes body;
    } cases[] = {
        {0, 50, {0, 1, 0, 50}},
        {1, 100, {1, 0, 0, 100}},
        {1, 0x1FF, {1, 0, 0, 0xFF}},
    };
    for (const auto& c : cases) {
        port.sent.clear();
        ASSERT_EQ(client.SendProgressAsync(c.value, c.display), CUIProtocol::kSent);
        EXPECT_EQ(OnlySent(UI::kReqProgress), c.body);
    }
    port.sent.clear();
    // Without a display argument the request goes to display 0, the same body as in the first row.
    ASSERT_EQ(client.SendProgressAsync(50), CUIProtocol::kSent);
    EXPECT_EQ(OnlySent(UI::kReqProgress), (Bytes{0, 1, 0, 50}));
}

// The requests of the two clients alternate, so a frame buffer shared between them would show as
// bytes of one client in the frame of the other.
TEST_F(UIProtocolTest, ClientsOnTwoPortsBuildTheirFramesApart) {
    CTestPort otherPort;
    CFinishRecorder otherFinish;
    CUIProtocol other(&otherPort, &otherFinish);
    // This also empties the first port's list of sent frames, so the text is the only frame
    // expected there at the end.
    LearnDisplays({1});
    ASSERT_EQ(other.SendBeginAsync(), CUIProtocol::kSent);
    ASSERT_EQ(client.SendTextAsync("one"), CUIProtocol::kSent);
    EXPECT_EQ(otherPort.sent, (std::vector<Bytes>{MakeFrame(6, 1, UI::kReqBegin, {})}));
    EXPECT_EQ(port.sent,
              (std::vector<Bytes>{MakeFrame(6, 1, UI::kReqText, {0, 0, 0, 0, 0, 0, 3, 'o', 'n', 'e'})}));
}

} // namespace
