/*
 * Defines the note event's type and constructors; a default-built event keeps kNone with note and
 * velocity at -1.
 */
#include "lib/protocol/midix/MIDIXEvent.h"

namespace Quarn::Protocol::MIDIX {

wxDEFINE_EVENT(wxEVT_MIDIX_EVENT, CMIDIXEvent);

CMIDIXEvent::CMIDIXEvent() : CClientEvent(wxEVT_MIDIX_EVENT) {}

CMIDIXEvent::CMIDIXEvent(EMessage message, int32_t note, int32_t velocity)
    : CClientEvent(wxEVT_MIDIX_EVENT), m_message(message), m_note(note), m_velocity(velocity) {}

} // namespace Quarn::Protocol::MIDIX
