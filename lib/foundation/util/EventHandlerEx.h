#pragma once

#include <wx/event.h>

#include <atomic>

namespace Quarn {

// An event source with its own chain of listening handlers. Listeners push
// themselves onto the chain; every event the object emits carries the object's
// event id and reaches the most recently pushed listener first, travelling on
// to older ones (and finally to the object itself) while a handler skips it.
//
// The chain is changed on the main thread only; EmitPendingEvent may be called
// from any thread.
class CEventHandlerEx : public wxEvtHandler {
public:
    explicit CEventHandlerEx(int eventId) : m_eventId(eventId) {}

    int GetEventID() const { return m_eventId; }

    // Makes the handler the head of the chain without linking anything.
    void SetEventHandler(wxEvtHandler* handler) { m_head = handler; }
    // The head of the chain, or the object itself when nothing was pushed.
    wxEvtHandler* GetEventHandler();

    void PushEventHandler(wxEvtHandler* handler);
    // Takes the head off the chain and answers it (the object itself when
    // nothing was pushed).
    wxEvtHandler* PopEventHandler();
    // Unlinks the handler wherever it is in the chain; false when it is not there.
    bool RemoveEventHandler(wxEvtHandler* handler);

    // Stamps the event with the event id and has the chain process it now.
    bool EmitEvent(wxEvent& event);
    // Stamps the event with the event id and queues a copy at the head of the
    // chain; the main thread's event loop processes it.
    void EmitPendingEvent(wxEvent& event);

private:
    // Read by emitting threads while the main thread may change it.
    std::atomic<wxEvtHandler*> m_head{nullptr};
    int m_eventId;
};

} // namespace Quarn
