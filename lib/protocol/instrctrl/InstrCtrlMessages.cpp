#include "lib/protocol/instrctrl/InstrCtrlMessages.h"

namespace Dufa::Protocol::InstrCtrl {

using Port::CFieldReader;

namespace {

void WriteMap(CBitStreamO* out, const NoteMap& values) {
    for (const int32_t value : values)
        out->Wr_S32(static_cast<unsigned int>(value));
}

void ReadMap(CFieldReader& body, NoteMap& values) {
    for (int32_t& value : values)
        value = static_cast<int32_t>(body.U32());
}

int32_t ReadS32(CFieldReader& body) {
    return static_cast<int32_t>(body.U32());
}

} // namespace

unsigned int CReqSetInstr::Write(CBitStreamO* out) const {
    MsgProlog(out, kReqSetInstr, nullptr);
    Port::WriteText(out, name, kNameSize, kNameSize - 1);
    return EndWrite(out);
}

unsigned int CReqSetInstr::Read(const CBitStreamI& in) {
    MsgProlog(in, kReqSetInstr, nullptr);
    CFieldReader body(in);
    body.Text(name, kNameSize);
    return EndRead(in, body);
}

unsigned int CRpyGetInstr::Write(CBitStreamO* out) const {
    MsgProlog(out, kRpyGetInstr, nullptr);
    out->Wr_U8(result);
    Port::WriteText(out, name, kNameSize, kNameSize - 1);
    return EndWrite(out);
}

unsigned int CRpyGetInstr::Read(const CBitStreamI& in) {
    MsgProlog(in, kRpyGetInstr, nullptr);
    CFieldReader body(in);
    result = body.U8();
    body.Text(name, kNameSize);
    return EndRead(in, body);
}

unsigned int CReqSetInstrParam::Write(CBitStreamO* out) const {
    MsgProlog(out, kReqSetInstrParam, nullptr);
    out->Wr_U8(param);
    out->Wr_S32(static_cast<unsigned int>(value));
    return EndWrite(out);
}

unsigned int CReqSetInstrParam::Read(const CBitStreamI& in) {
    MsgProlog(in, kReqSetInstrParam, nullptr);
    CFieldReader body(in);
    param = body.U8();
    value = ReadS32(body);
    return EndRead(in, body);
}

unsigned int CQryGetInstrParam::Write(CBitStreamO* out) const {
    MsgProlog(out, kQryGetInstrParam, nullptr);
    out->Wr_U8(param);
    return EndWrite(out);
}

unsigned int CQryGetInstrParam::Read(const CBitStreamI& in) {
    MsgProlog(in, kQryGetInstrParam, nullptr);
    CFieldReader body(in);
    param = body.U8();
    return EndRead(in, body);
}

template <unsigned int Id> unsigned int TValueReply<Id>::Write(CBitStreamO* out) const {
    MsgProlog(out, Id, nullptr);
    out->Wr_U8(result);
    out->Wr_S32(static_cast<unsigned int>(value));
    return EndWrite(out);
}

template <unsigned int Id> unsigned int TValueReply<Id>::Read(const CBitStreamI& in) {
    MsgProlog(in, Id, nullptr);
    CFieldReader body(in);
    result = body.U8();
    value = ReadS32(body);
    return EndRead(in, body);
}

template class TValueReply<kRpyGetInstrParam>;
template class TValueReply<kRpyGetNoteParam>;

unsigned int CReqSetNoteParam::Write(CBitStreamO* out) const {
    MsgProlog(out, kReqSetNoteParam, nullptr);
    out->Wr_U8(note);
    out->Wr_U8(param);
    out->Wr_S32(static_cast<unsigned int>(value));
    return EndWrite(out);
}

unsigned int CReqSetNoteParam::Read(const CBitStreamI& in) {
    MsgProlog(in, kReqSetNoteParam, nullptr);
    CFieldReader body(in);
    note = body.U8();
    param = body.U8();
    value = ReadS32(body);
    return EndRead(in, body);
}

unsigned int CQryGetNoteParam::Write(CBitStreamO* out) const {
    MsgProlog(out, kQryGetNoteParam, nullptr);
    out->Wr_U8(note);
    out->Wr_U8(param);
    return EndWrite(out);
}

unsigned int CQryGetNoteParam::Read(const CBitStreamI& in) {
    MsgProlog(in, kQryGetNoteParam, nullptr);
    CFieldReader body(in);
    note = body.U8();
    param = body.U8();
    return EndRead(in, body);
}

unsigned int CReqSetNoteParamMap::Write(CBitStreamO* out) const {
    MsgProlog(out, kReqSetNoteParamMap, nullptr);
    out->Wr_U8(param);
    WriteMap(out, values);
    return EndWrite(out);
}

unsigned int CReqSetNoteParamMap::Read(const CBitStreamI& in) {
    MsgProlog(in, kReqSetNoteParamMap, nullptr);
    CFieldReader body(in);
    param = body.U8();
    ReadMap(body, values);
    return EndRead(in, body);
}

unsigned int CQryGetNoteParamMap::Write(CBitStreamO* out) const {
    MsgProlog(out, kQryGetNoteParamMap, nullptr);
    out->Wr_U8(param);
    return EndWrite(out);
}

unsigned int CQryGetNoteParamMap::Read(const CBitStreamI& in) {
    MsgProlog(in, kQryGetNoteParamMap, nullptr);
    CFieldReader body(in);
    param = body.U8();
    return EndRead(in, body);
}

unsigned int CRpyGetNoteParamMap::Write(CBitStreamO* out) const {
    MsgProlog(out, kRpyGetNoteParamMap, nullptr);
    out->Wr_U8(result);
    WriteMap(out, values);
    return EndWrite(out);
}

unsigned int CRpyGetNoteParamMap::Read(const CBitStreamI& in) {
    MsgProlog(in, kRpyGetNoteParamMap, nullptr);
    CFieldReader body(in);
    result = body.U8();
    ReadMap(body, values);
    return EndRead(in, body);
}

unsigned int CReqStrokeEnable::Write(CBitStreamO* out) const {
    MsgProlog(out, kReqStrokeEnable, nullptr);
    out->Wr_U8(enable ? 1 : 0);
    return EndWrite(out);
}

unsigned int CReqStrokeEnable::Read(const CBitStreamI& in) {
    MsgProlog(in, kReqStrokeEnable, nullptr);
    CFieldReader body(in);
    enable = body.Flag();
    return EndRead(in, body);
}

unsigned int CStroke::Write(CBitStreamO* out) const {
    MsgProlog(out, kStroke, nullptr);
    out->Wr_U8(kind);
    out->Wr_U8(aux1);
    out->Wr_U8(aux2);
    out->Wr_U32(code);
    out->Wr_S32(static_cast<unsigned int>(value1));
    out->Wr_S32(static_cast<unsigned int>(value2));
    out->Wr_S32(static_cast<unsigned int>(value3));
    if (GetProtocol()->GetVersion() >= kVersion3)
        out->Wr_U8(aux3);
    return EndWrite(out);
}

unsigned int CStroke::Read(const CBitStreamI& in) {
    MsgProlog(in, kStroke, nullptr);
    CFieldReader body(in);
    kind = body.U8();
    aux1 = body.U8();
    aux2 = body.U8();
    code = body.U32();
    value1 = ReadS32(body);
    value2 = ReadS32(body);
    value3 = ReadS32(body);
    if (GetProtocol()->GetVersion() >= kVersion3)
        aux3 = body.U8();
    return EndRead(in, body);
}

} // namespace Dufa::Protocol::InstrCtrl
