// The display client against the simulated instrument.
#include "lib/protocol/ui/UIProtocol.h"
#include "lib/protocol/usb/PortUSBEvent.h"
#include "tests/support/siminstrument/SimConnection.h"
#include "tests/support/siminstrument/SimUI.h"

#include <gtest/gtest.h>

namespace {

namespace UI = Dufa::Protocol::UI;
using Quarn::Protocol::UI::CUIProtocol;
using Quarn::Protocol::UI::IUIFinish;
using TestSupport::Sim::CSimConnection;
using TestSupport::Sim::CSimUI;
using TestSupport::Sim::SFault;

// Turns each answer into one line of text, so a test can compare the order and the content of all
// reports at once. An information report reads result, count, then lines x columns per display:
// "info 0 2 2x16 1x15".
class CFinish : public IUIFinish {
public:
    void OnBeginSent(EResult result) override { calls.push_back("begin " + std::to_string(result)); }
    void OnEndSent(EResult result) override { calls.push_back("end " + std::to_string(result)); }
    void OnInfoRecevied(EResult result, int count, const UI::SDispAttr* displays) override {
        std::string call = "info " + std::to_string(result) + " " + std::to_string(count);
        for (int i = 0; i < count; ++i)
            call += " " + std::to_string(displays[i].lines) + "x" + std::to_string(displays[i].columns);
        calls.push_back(call);
    }
    std::vector<std::string> calls;
};

class UIProtocolSimTest : public testing::Test {
protected:
    // A failed assertion here keeps the test body from running, so no test uses a client that was
    // never made. The client is made last because it needs the port of the established connection.
    void SetUp() override {
        ASSERT_TRUE(m_sim.Connect());
        m_client = std::make_unique<CUIProtocol>(&m_sim.Port(), &m_finish);
    }

    // The count is the total since the test began, not the number of new reports, so successive
    // waits in one test pass 1, 2, 3.
    bool WaitForCalls(size_t count) {
        return m_sim.WaitFor([&] { return m_finish.calls.size() >= count; });
    }
    // Returns the simulated display itself by reference: tests set up its displays before a query
    // and read back what it was shown.
    CSimUI& Display() { return m_sim.Instrument().Family<CSimUI>(); }

    // The client keeps pointers to the port and to the finish object, so it is declared last and
    // destroyed first.
    CSimConnection m_sim;
    CFinish m_finish;
    std::unique_ptr<CUIProtocol> m_client;
};

TEST_F(UIProtocolSimTest, ClaimsTheDisplayShowsTextAndProgressAndReleasesIt) {
    // The displays must be set before the query, since the client learns of them only through the
    // reply.
    Display().displays = {{0, 2, 16}, {0, 1, 15}};
    ASSERT_EQ(m_client->SendQueryInfoAsync(), CUIProtocol::kSent);
    ASSERT_TRUE(WaitForCalls(1));
    ASSERT_EQ(m_client->SendBeginAsync(), CUIProtocol::kSent);
    ASSERT_TRUE(WaitForCalls(2));
    EXPECT_TRUE(Display().claimed);

    // Text and progress bring no report of their own. The test therefore looks at what the display
    // received only after the end request, sent behind them, has been answered.
    EXPECT_EQ(m_client->SendTextAsync("Synchronizing..."), CUIProtocol::kSent);
    EXPECT_EQ(m_client->SendTextAsync("Ready", 1), CUIProtocol::kSent);
    EXPECT_EQ(m_client->SendProgressAsync(50), CUIProtocol::kSent);
    EXPECT_EQ(m_client->SendProgressAsync(75, 1), CUIProtocol::kSent);
    ASSERT_EQ(m_client->SendEndAsync(), CUIProtocol::kSent);
    ASSERT_TRUE(WaitForCalls(3));

    EXPECT_EQ(m_finish.calls, (std::vector<std::string>{"info 0 2 2x16 1x15", "begin 0", "end 0"}));
    EXPECT_FALSE(Display().claimed);
    EXPECT_EQ(Display().texts, (std::vector<CSimUI::SText>{{0, "Synchronizing..."}, {1, "Ready"}}));
    ASSERT_EQ(Display().progress.size(), 2u);
    // The flag follows from the queried line count: display 0 has two lines and gets 1, display 1
    // has one line and gets 0.
    EXPECT_EQ(Display().progress[0].multiLine, 1);
    EXPECT_EQ(Display().progress[0].percent, 50);
    EXPECT_EQ(Display().progress[1].display, 1);
    EXPECT_EQ(Display().progress[1].multiLine, 0);
    EXPECT_FALSE(m_client->IsRunning());
}

TEST_F(UIProtocolSimTest, NothingIsShownBeforeTheDisplaysAreKnown) {
    EXPECT_EQ(m_client->SendTextAsync("Synchronizing..."), CUIProtocol::kNoDisplay);
    EXPECT_EQ(m_client->SendProgressAsync(10), CUIProtocol::kNoDisplay);
    // A reply with no displays is still a success and is reported as "info 0 0", but it leaves the
    // client with nothing to show text on.
    Display().displays.clear();
    ASSERT_EQ(m_client->SendQueryInfoAsync(), CUIProtocol::kSent);
    ASSERT_TRUE(WaitForCalls(1));
    EXPECT_EQ(m_client->SendTextAsync("Synchronizing..."), CUIProtocol::kNoDisplay);
    // Claiming needs no known display, unlike text and progress, so this is sent even though the
    // list is empty.
    EXPECT_EQ(m_client->SendBeginAsync(), CUIProtocol::kSent);
    ASSERT_TRUE(WaitForCalls(2));
    EXPECT_EQ(m_finish.calls, (std::vector<std::string>{"info 0 0", "begin 0"}));
    EXPECT_TRUE(Display().texts.empty());
    EXPECT_TRUE(Display().progress.empty());
}

TEST_F(UIProtocolSimTest, RefusalsOfTheInstrument) {
    // Both faults are placed before the first request, so each answer comes back with result 1
    // instead of success.
    m_sim.Instrument().Inject(Dufa::Port::kProtocolUI, UI::kReqBegin, SFault::Result(1));
    m_sim.Instrument().Inject(Dufa::Port::kProtocolUI, UI::kReqEnd, SFault::Result(1));
    ASSERT_EQ(m_client->SendBeginAsync(), CUIProtocol::kSent);
    ASSERT_TRUE(WaitForCalls(1));
    EXPECT_FALSE(Display().claimed);
    // A refused begin leaves the client ready; a refused end leaves it of no further use.
    ASSERT_EQ(m_client->SendEndAsync(), CUIProtocol::kSent);
    ASSERT_TRUE(WaitForCalls(2));
    EXPECT_EQ(m_finish.calls, (std::vector<std::string>{"begin 1", "end 1"}));
    // Nothing is waiting any more, yet the answer is busy: after the refused end every state but
    // ready is turned away with the same code.
    EXPECT_EQ(m_client->SendBeginAsync(), CUIProtocol::kBusy);
    EXPECT_EQ(m_client->SendQueryInfoAsync(), CUIProtocol::kBusy);
}

TEST_F(UIProtocolSimTest, UnansweredQueryFailsTheClientWithoutAReport) {
    m_sim.Instrument().Inject(Dufa::Port::kProtocolUI, UI::kQryInfo, SFault::NoReply());
    ASSERT_EQ(m_client->SendQueryInfoAsync(), CUIProtocol::kSent);
    // Waiting until the request has reached the instrument makes sure that the missing reply, not
    // a request still under way, is what the expiry meets.
    ASSERT_TRUE(m_sim.WaitFor([&] { return m_sim.Instrument().Received().size() == 1; }));
    ASSERT_TRUE(m_client->IsRunning());
    m_client->Notify(); // the reply timer expires
    EXPECT_EQ(m_client->GetState(), CUIProtocol::kFailed);
    // The finish object hears nothing about an expiry, so a caller can learn of it only from the
    // client's state.
    EXPECT_TRUE(m_finish.calls.empty());
    EXPECT_EQ(m_client->SendQueryInfoAsync(), CUIProtocol::kBusy);
}

} // namespace
