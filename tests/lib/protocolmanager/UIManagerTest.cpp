// The display client of the protocol manager against the simulated instrument.
#include "lib/protocolmanager/UIManager.h"
#include "tests/support/siminstrument/SimConnection.h"
#include "tests/support/siminstrument/SimUI.h"

#include <gtest/gtest.h>

namespace {

using Quarn::UIManager::CUIManager;
using IUICallback = Quarn::UIManager::ICallback;
using TestSupport::Sim::CSimConnection;
using TestSupport::Sim::CSimUI;

// Writes a reply down as a word and its result number, so one comparison checks order, kind and
// result together. The waits below use the length of this list to tell that an answer has come.
class CReplies : public IUICallback {
public:
    void OnInitSent(EResult result) override { calls.push_back("init " + std::to_string(result)); }
    void OnBeginSent(EResult result) override { calls.push_back("begin " + std::to_string(result)); }
    void OnEndSent(EResult result) override { calls.push_back("end " + std::to_string(result)); }
    std::vector<std::string> calls;
};

class UIManagerTest : public testing::Test {
protected:
    // The client is built on the connection's port, so the connection has to stand first.
    void SetUp() override {
        ASSERT_TRUE(m_sim.Connect());
        m_display = std::make_unique<CUIManager>(&m_sim.Port());
        m_display->Temp_SetInterface(&m_replies);
    }

    // Asks for the display's attributes and waits for the answer.
    void Init(uint32_t mode, uint32_t width) {
        Display().displays = {{0, mode, width}};
        ASSERT_EQ(m_display->SendInitAsync(), 0);
        ASSERT_TRUE(WaitForReplies(m_replies.calls.size() + 1));
    }
    // Waits for a total since the start of the test, not for new replies; callers add to the
    // current size themselves.
    bool WaitForReplies(size_t count) {
        return m_sim.WaitFor([&] { return m_replies.calls.size() >= count; });
    }
    // An answered exchange after what was sent without an answer, so that the instrument
    // has read it; the client refuses while an earlier request still waits.
    void Settle() {
        const size_t before = m_replies.calls.size();
        bool sent = false;
        // The condition is tried again until the client accepts the request. From then on "sent"
        // stays true and stops further sending, so exactly one begin goes out and one more reply
        // is the right number to wait for.
        ASSERT_TRUE(m_sim.WaitFor([&] { return sent = sent || m_display->SendBeginAsync() == 0; }));
        ASSERT_TRUE(WaitForReplies(before + 1));
    }
    CSimUI& Display() { return m_sim.Instrument().Family<CSimUI>(); }

    // The display client points to the port and to the listener, so it is declared last and
    // destroyed first.
    CSimConnection m_sim;
    CReplies m_replies;
    std::unique_ptr<CUIManager> m_display;
};

TEST_F(UIManagerTest, TheStartupTextIsSentWholeCutOrNotAtAllByTheDisplaysWidthAndMode) {
    struct SCase {
        uint32_t mode;
        uint32_t width;
        const char* shown; // null: nothing sent
    };
    // The text has 16 characters and just fits the width of 16 in both modes. At a width of 12,
    // mode 1 cuts it to "Synchronizin", while mode 0 sends nothing.
    for (const SCase& c : {SCase{0, 16, "Synchronizing..."}, SCase{1, 16, "Synchronizing..."},
                           SCase{1, 12, "Synchronizing"}, SCase{0, 12, nullptr}}) {
        Display().texts.clear();
        Init(c.mode, c.width);
        // The result is 0 even in the case where nothing is sent, so only the instrument's own
        // record can tell the cases apart.
        EXPECT_EQ(m_display->SendTextAsyncNoAck("Synchronizing..."), 0);
        Settle();
        if (c.shown)
            EXPECT_EQ(Display().texts,
                      (std::vector<CSimUI::SText>{{0, std::string(c.shown).substr(0, c.width)}}))
                << c.mode << " " << c.width;
        else
            EXPECT_TRUE(Display().texts.empty()) << c.mode << " " << c.width;
        // Closes the bracket that the begin in Settle opened, so that the next case starts from a
        // released display.
        ASSERT_EQ(m_display->SendEndAsync(), 0);
        ASSERT_TRUE(WaitForReplies(m_replies.calls.size() + 1));
    }
}

TEST_F(UIManagerTest, NoTextIsSentBeforeTheAttributesAreKnownNorWhenNoDisplayIsListed) {
    // Nothing has been asked of the display yet, so its width and mode are unknown and the text is
    // dropped with a result of 0.
    EXPECT_EQ(m_display->SendTextAsyncNoAck("Ready"), 0);
    Display().displays.clear();
    ASSERT_EQ(m_display->SendInitAsync(), 0);
    ASSERT_TRUE(WaitForReplies(1));
    EXPECT_EQ(m_replies.calls, (std::vector<std::string>{"init 0"}));
    EXPECT_EQ(m_display->SendTextAsyncNoAck("Ready"), 0);
    Settle();
    EXPECT_TRUE(Display().texts.empty());
}

TEST_F(UIManagerTest, RepeatedProgressValuesAreSentOnceUntilTheMemoryIsReset) {
    Init(1, 16);
    // The second 10 is swallowed and 20 goes out. After the reset the client no longer remembers
    // 20 and sends it again, which gives 10, 20, 20.
    for (int value : {10, 10, 20})
        EXPECT_EQ(m_display->SendProgressAsyncNoAck(value), 0);
    m_display->ResetProgressMemory();
    EXPECT_EQ(m_display->SendProgressAsyncNoAck(20), 0);
    Settle();
    std::vector<int> sent;
    for (const auto& progress : Display().progress)
        sent.push_back(static_cast<int>(progress.percent));
    EXPECT_EQ(sent, (std::vector<int>{10, 20, 20}));
}

TEST_F(UIManagerTest, AQuietShutdownClosesAnOpenBracketAndSwallowsItsReply) {
    Init(1, 16);
    // No begin has been sent at this point. The begin that Settle sends afterwards still claims
    // the display, and the second shutdown then has an open bracket to close.
    EXPECT_EQ(m_display->ShutdownNoAck(), 0);
    Settle();
    EXPECT_TRUE(Display().claimed);
    EXPECT_EQ(m_display->ShutdownNoAck(), 0);
    EXPECT_TRUE(m_sim.WaitFor([&] { return !Display().claimed; }));
    // A later exchange shows that no reply of the end reached the manager.
    Settle();
    // The two begins come from the two calls of Settle; an "end 0" between them would mean that
    // the reply was passed on.
    EXPECT_EQ(m_replies.calls, (std::vector<std::string>{"init 0", "begin 0", "begin 0"}));
}

// The step lies between 3, which is handed on unchanged, and 4; a listener sees 4 and 7 as the
// same kOther.
TEST(UIManagerResultTest, ClientResultsFromFourUpAreFoldedIntoFour) {
    EXPECT_EQ(CUIManager::TranslateResult(0), IUICallback::kSuccess);
    EXPECT_EQ(CUIManager::TranslateResult(1), IUICallback::kRefused);
    EXPECT_EQ(CUIManager::TranslateResult(3), 3);
    EXPECT_EQ(CUIManager::TranslateResult(4), IUICallback::kOther);
    EXPECT_EQ(CUIManager::TranslateResult(7), IUICallback::kOther);
}

} // namespace
