/*
 * Checks how a source passes events along its chain of pushed handlers, and that events emitted on
 * another thread are handled on the main loop. The newest handler is the head and the source
 * itself comes last; an event starts at the head and moves on for as long as listeners skip it.
 * Listeners write themselves into one shared log and keep their own ids and payloads, so a test
 * can check both the order and the content.
 */
#include "lib/foundation/util/EventHandlerEx.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/apptrait.h>
#include <wx/evtloop.h>
#include <wx/thread.h>
#include <wx/timer.h>

#include <functional>
#include <memory>
#include <thread>
#include <vector>

using Quarn::CEventHandlerEx;

namespace {

wxDEFINE_EVENT(kTestEvent, wxThreadEvent);

constexpr int kSourceId = 4711;

// A listener that records what reaches it and lets the event pass on or not.
class CListener : public wxEvtHandler {
public:
    CListener(std::vector<CListener*>& log, bool handles) : m_log(log), m_handles(handles) {
        Bind(kTestEvent, &CListener::OnTest, this);
    }

    std::vector<int> ids;
    std::vector<long> payloads;
    bool onMainThread = true;
    std::function<void()> afterEvent;

private:
    void OnTest(wxThreadEvent& event) {
        m_log.push_back(this);
        ids.push_back(event.GetId());
        payloads.push_back(event.GetExtraLong());
        // Stays false once a single event has arrived off the main thread.
        onMainThread = onMainThread && wxThread::IsMain();
        // Skipping tells wxWidgets that the event is not handled, so it goes on to the next
        // handler in the chain.
        event.Skip(!m_handles);
        if (afterEvent)
            afterEvent();
    }

    std::vector<CListener*>& m_log;
    bool m_handles;
};

class EventChain : public testing::Test {
protected:
    // The id is overwritten by the source when the event is emitted, so a test that must tell
    // events apart uses the payload.
    static wxThreadEvent MakeEvent(int id, long payload = 0) {
        wxThreadEvent event(kTestEvent, id);
        event.SetExtraLong(payload);
        return event;
    }

    // The listeners hold a reference to this vector, so it is declared ahead of them and destroyed
    // after them.
    std::vector<CListener*> log;
    CEventHandlerEx source{kSourceId};
    CListener older{log, true};
    CListener newer{log, false};
};

TEST_F(EventChain, PushedHandlersSeeEventsNewestFirstWithTheSourceId) {
    EXPECT_EQ(source.GetEventHandler(), &source);
    source.PushEventHandler(&older);
    source.PushEventHandler(&newer);

    EXPECT_EQ(source.GetEventHandler(), &newer);
    EXPECT_EQ(newer.GetNextHandler(), &older);
    EXPECT_EQ(older.GetPreviousHandler(), &newer);
    EXPECT_EQ(older.GetNextHandler(), &source);
    EXPECT_EQ(source.GetPreviousHandler(), &older);

    wxThreadEvent event = MakeEvent(12);
    EXPECT_TRUE(source.EmitEvent(event));
    EXPECT_EQ(log, (std::vector<CListener*>{&newer, &older}));
    EXPECT_EQ(newer.ids, std::vector<int>{kSourceId});
    EXPECT_EQ(older.ids, std::vector<int>{kSourceId});
    // The caller's own event is changed as well: it went in with id 12.
    EXPECT_EQ(event.GetId(), kSourceId);

    // Popping takes the head off and clears its links on both sides, so the listener can be used
    // again.
    EXPECT_EQ(source.PopEventHandler(), &newer);
    EXPECT_EQ(newer.GetNextHandler(), nullptr);
    EXPECT_EQ(older.GetPreviousHandler(), nullptr);
    EXPECT_EQ(source.GetEventHandler(), &older);

    EXPECT_EQ(source.PopEventHandler(), &older);
    EXPECT_EQ(source.GetEventHandler(), &source);
    EXPECT_EQ(source.GetPreviousHandler(), nullptr);

    wxThreadEvent unheard = MakeEvent(1);
    // Just the source is left, and it has nothing bound for this event, so the event counts as
    // unhandled and the log stays at two entries.
    EXPECT_FALSE(source.EmitEvent(unheard));
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(EventChain, PopWithoutPushedHandlersTakesTheObjectItself) {
    EXPECT_EQ(source.PopEventHandler(), &source);
    EXPECT_EQ(source.GetEventHandler(), &source);
    EXPECT_EQ(source.GetNextHandler(), nullptr);
}

TEST_F(EventChain, RemoveJoinsNeighboursAndIgnoresStrangers) {
    CListener newest{log, false};
    CListener stranger{log, true};
    source.PushEventHandler(&older);
    source.PushEventHandler(&newer);
    source.PushEventHandler(&newest);

    // A handler that is not in the chain is refused and the links stay as they were.
    EXPECT_FALSE(source.RemoveEventHandler(&stranger));
    EXPECT_EQ(source.GetEventHandler(), &newest);
    EXPECT_EQ(newest.GetNextHandler(), &newer);

    // Taking out the middle turns newest, newer, older, source into newest, older, source.
    EXPECT_TRUE(source.RemoveEventHandler(&newer));
    EXPECT_EQ(newest.GetNextHandler(), &older);
    EXPECT_EQ(older.GetPreviousHandler(), &newest);
    EXPECT_EQ(newer.GetNextHandler(), nullptr);
    EXPECT_EQ(newer.GetPreviousHandler(), nullptr);

    // Removing the head moves the head on.
    EXPECT_TRUE(source.RemoveEventHandler(&newest));
    EXPECT_EQ(source.GetEventHandler(), &older);
    EXPECT_EQ(older.GetPreviousHandler(), nullptr);

    wxThreadEvent event = MakeEvent(3);
    EXPECT_TRUE(source.EmitEvent(event));
    EXPECT_EQ(log, std::vector<CListener*>{&older});
    EXPECT_TRUE(source.RemoveEventHandler(&older));
    EXPECT_EQ(source.GetEventHandler(), &source);
}

TEST_F(EventChain, SetEventHandlerMakesTheHeadWithoutLinking) {
    source.SetEventHandler(&older);
    EXPECT_EQ(source.GetEventHandler(), &older);
    // Unlike a push, this leaves no way from the handler back to the source.
    EXPECT_EQ(older.GetNextHandler(), nullptr);
    wxThreadEvent event = MakeEvent(-5);
    EXPECT_TRUE(source.EmitEvent(event));
    EXPECT_EQ(older.ids, std::vector<int>{kSourceId});
}

TEST_F(EventChain, EventsEmittedFromAnotherThreadArriveOnTheMainLoopInOrder) {
    constexpr int kEvents = 20;
    source.PushEventHandler(&older);
    source.PushEventHandler(&newer);

    std::unique_ptr<wxEventLoopBase> loop(wxAppConsole::GetInstance()->GetTraits()->CreateEventLoop());
    ASSERT_TRUE(loop);
    // Older comes after newer in the chain, so once it has seen the last event, newer has seen all
    // of them too and the loop can stop.
    older.afterEvent = [&] {
        if (older.ids.size() == kEvents)
            loop->Exit();
    };
    // Guards against a lost event hanging the suite; it is no measure of speed.
    bool gaveUp = false;
    wxTimer guard;
    guard.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        gaveUp = true;
        loop->Exit();
    });
    guard.StartOnce(60000);

    std::thread emitter([&] {
        for (int i = 0; i < kEvents; ++i) {
            // Payloads run from 100 to 119 and show the order, since every event arrives with the
            // same source id.
            wxThreadEvent event = MakeEvent(i, 100 + i);
            source.EmitPendingEvent(event);
        }
    });
    {
        // Makes this loop the active one while it runs. Events emitted before Run begins stay
        // pending and are handled once it does.
        wxEventLoopActivator active(loop.get());
        loop->Run();
    }
    // Joined before any assertion can leave the test, as destroying a thread that is still
    // joinable ends the process.
    emitter.join();
    guard.Stop();

    ASSERT_FALSE(gaveUp) << "only " << older.ids.size() << " events arrived";
    EXPECT_TRUE(newer.onMainThread);
    EXPECT_TRUE(older.onMainThread);
    std::vector<long> expected;
    for (int i = 0; i < kEvents; ++i)
        expected.push_back(100 + i);
    EXPECT_EQ(older.payloads, expected);
    EXPECT_EQ(newer.payloads, expected);
    EXPECT_EQ(older.ids, std::vector<int>(kEvents, kSourceId));
}

} // namespace
