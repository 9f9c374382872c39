#pragma once

#include "lib/protocol/port/ClientEvent.h"

#include <cstdint>

namespace Quarn::Protocol::MIDIX {

// A note played on the instrument, or a change of the upstream, as the MIDI-extension
// client reports it.
class CMIDIXEvent : public Port::CClientEvent {
public:
    enum EMessage : int32_t {
        kNoteOn = 0,
        kNoteOff = 1,
        // The port closed: every key counts as released.
        kClosed = 2,
        kEnableReply = 3,
        kTimeout = 4,
        kNone = 5,
    };

    CMIDIXEvent();
    CMIDIXEvent(EMessage message, int32_t note, int32_t velocity);
    CMIDIXEvent(const CMIDIXEvent& other) = default;

    wxEvent* Clone() const override { return new CMIDIXEvent(*this); }

    EMessage GetMessage() const { return m_message; }
    int32_t GetNote() const { return m_note; }
    int32_t GetVelocity() const { return m_velocity; }

private:
    EMessage m_message = kNone;
    int32_t m_note = -1;
    int32_t m_velocity = -1;
};

wxDECLARE_EVENT(wxEVT_MIDIX_EVENT, CMIDIXEvent);

} // namespace Quarn::Protocol::MIDIX
