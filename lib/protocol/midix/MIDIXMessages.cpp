/*
 * Writes and reads the bodies of the enable request and the four note messages. Each Read takes
 * the fields in the order its Write puts them, so the two must change together.
 */
#include "lib/protocol/midix/MIDIXMessages.h"

namespace Dufa::Protocol::MIDIX {

using Port::CFieldReader;

unsigned int CReqUpstreamEnable::Write(CBitStreamO* out) const {
    MsgProlog(out, kReqUpstreamEnable, nullptr);
    out->Wr_U8(enable ? 1 : 0);
    return EndWrite(out);
}

unsigned int CReqUpstreamEnable::Read(const CBitStreamI& in) {
    MsgProlog(in, kReqUpstreamEnable, nullptr);
    CFieldReader body(in);
    enable = body.Flag();
    return EndRead(in, body);
}

template <unsigned int Id> unsigned int TNote<Id>::Write(CBitStreamO* out) const {
    MsgProlog(out, Id, nullptr);
    out->Wr_U32(aux);
    out->Wr_U32(note);
    out->Wr_U32(velocity);
    return EndWrite(out);
}

template <unsigned int Id> unsigned int TNote<Id>::Read(const CBitStreamI& in) {
    MsgProlog(in, Id, nullptr);
    CFieldReader body(in);
    aux = body.U32();
    note = body.U32();
    velocity = body.U32();
    return EndRead(in, body);
}

// The template bodies live in this source file, so other sources can link only to the ids
// instantiated here; a new note message needs its line too.
template class TNote<kNoteOn>;
template class TNote<kReqNoteOn>;
template class TNote<kNoteOff>;
template class TNote<kReqNoteOff>;

} // namespace Dufa::Protocol::MIDIX
