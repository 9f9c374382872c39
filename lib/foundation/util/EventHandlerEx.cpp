/*
 * Keeps a doubly linked chain of handlers that ends in the object itself, with m_head as its
 * front. Push, pop and remove keep the links of both directions in step, and both emit methods
 * stamp the event id before handing the event to the front.
 */
#include "lib/foundation/util/EventHandlerEx.h"

namespace Quarn {

wxEvtHandler* CEventHandlerEx::GetEventHandler() {
    wxEvtHandler* head = m_head;
    return head ? head : this;
}

void CEventHandlerEx::PushEventHandler(wxEvtHandler* handler) {
    wxEvtHandler* head = GetEventHandler();
    handler->SetNextHandler(head);
    head->SetPreviousHandler(handler);
    // Stored last, so a thread that emits meanwhile finds either the old front or a new one
    // already linked to it.
    m_head = handler;
}

wxEvtHandler* CEventHandlerEx::PopEventHandler() {
    wxEvtHandler* taken = GetEventHandler();
    wxEvtHandler* next = taken->GetNextHandler();
    m_head = next;
    if (next)
        next->SetPreviousHandler(nullptr);
    taken->SetNextHandler(nullptr);
    return taken;
}

bool CEventHandlerEx::RemoveEventHandler(wxEvtHandler* handler) {
    wxEvtHandler* previous = nullptr;
    for (wxEvtHandler* current = GetEventHandler(); current; current = current->GetNextHandler()) {
        if (current != handler) {
            previous = current;
            continue;
        }
        wxEvtHandler* next = current->GetNextHandler();
        // Without a previous handler this one was the front, so m_head moves on.
        if (previous)
            previous->SetNextHandler(next);
        else
            m_head = next;
        if (next)
            next->SetPreviousHandler(previous);
        handler->SetNextHandler(nullptr);
        handler->SetPreviousHandler(nullptr);
        return true;
    }
    return false;
}

bool CEventHandlerEx::EmitEvent(wxEvent& event) {
    event.SetId(m_eventId);
    return GetEventHandler()->ProcessEvent(event);
}

void CEventHandlerEx::EmitPendingEvent(wxEvent& event) {
    event.SetId(m_eventId);
    GetEventHandler()->AddPendingEvent(event);
}

} // namespace Quarn
