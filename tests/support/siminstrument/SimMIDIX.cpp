/*
 * Plays the keyboard's side of the MIDIX protocol. Press and Release send notes through Play while
 * the host has the upstream on, and each host request is acknowledged through the port. The host's
 * own note requests change no state here.
 */
#include "tests/support/siminstrument/SimMIDIX.h"

#include "lib/protocol/midix/MIDIXMessages.h"

namespace TestSupport::Sim {

namespace MIDIX = Dufa::Protocol::MIDIX;

CSimMIDIX::CSimMIDIX(SFamilyContext context) : CMIDIXBase(&context.port), m_context(context) {
    context.port.RegisterProtocol(this);
}

CSimMIDIX::~CSimMIDIX() {
    m_context.port.UnregisterProtocol(this);
}

template <typename TNote> bool CSimMIDIX::Play(uint32_t note, uint32_t velocity) {
    if (!upstream)
        return false;
    TNote msg(this);
    msg.note = note;
    msg.velocity = velocity;
    m_context.port.Post(msg);
    return true;
}

bool CSimMIDIX::Press(uint32_t note, uint32_t velocity) {
    return Play<MIDIX::CNoteOn>(note, velocity);
}

bool CSimMIDIX::Release(uint32_t note, uint32_t velocity) {
    return Play<MIDIX::CNoteOff>(note, velocity);
}

template <typename TAck> void CSimMIDIX::Acknowledge() {
    TAck ack(this);
    ack.result = ForcedResult(m_context.port).value_or(MIDIX::kResultSuccess);
    m_context.port.Post(ack);
}

void CSimMIDIX::OnRequest(const MIDIX::CReqUpstreamEnable& msg) {
    // Any forced result, whatever its value, keeps upstream as it was; the acknowledgement below
    // then carries that result.
    if (!ForcedResult(m_context.port))
        upstream = msg.enable;
    Acknowledge<MIDIX::CAckUpstreamEnable>();
}

void CSimMIDIX::OnRequest(const MIDIX::CReqNoteOn&) {
    Acknowledge<MIDIX::CAckNoteOn>();
}

void CSimMIDIX::OnRequest(const MIDIX::CReqNoteOff&) {
    Acknowledge<MIDIX::CAckNoteOff>();
}

} // namespace TestSupport::Sim
