#pragma once

#include <wx/event.h>

namespace Quarn::Port {

// An event a protocol client reports, with id -1. It travels like the toolkit's command
// event (up to the parent windows of its receiver), but needs only the toolkit's base
// library, which the protocol layer stands on.
class CClientEvent : public wxEvent {
public:
    explicit CClientEvent(wxEventType type) : wxEvent(-1, type) {
        m_propagationLevel = wxEVENT_PROPAGATE_MAX;
        m_isCommandEvent = true;
    }
};

} // namespace Quarn::Port
