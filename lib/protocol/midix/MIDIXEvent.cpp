#include "lib/protocol/midix/MIDIXEvent.h"

namespace Quarn::Protocol::MIDIX {

wxDEFINE_EVENT(wxEVT_MIDIX_EVENT, CMIDIXEvent);

CMIDIXEvent::CMIDIXEvent() : wxCommandEvent(wxEVT_MIDIX_EVENT, -1) {}

CMIDIXEvent::CMIDIXEvent(EMessage message, int32_t note, int32_t velocity)
    : wxCommandEvent(wxEVT_MIDIX_EVENT, -1), m_message(message), m_note(note), m_velocity(velocity) {}

} // namespace Quarn::Protocol::MIDIX
