#include "lib/protocol/ctrl/CtrlMessages.h"

#include "lib/protocol/port/MIDIStream.h"

namespace Dufa::Protocol::Ctrl {

using Port::CFieldReader;
using Port::SInfoI;
using Port::SInfoO;

namespace {

template <unsigned int Bits, unsigned int Bytes> void WriteCoded(CBitStreamO* out, uint32_t value) {
    CMIDIStreamO coded(*out);
    coded.Wr_U(value, Bits);
    coded.Wr_U(0, Bytes * 7 - Bits);
    out->SetPos(out->GetPos() + coded.GetPos() * 8);
}

template <unsigned int Bits, unsigned int Bytes> uint32_t ReadCoded(CFieldReader& body) {
    const unsigned char* bytes = body.Data(Bytes);
    return bytes ? CMIDIStreamI(bytes, Bytes).Rd_U(Bits) : 0;
}

// A byte that must stay below 0x80 in a MIDI frame.
void Wr7(CBitStreamO* out, bool midi, uint32_t value) {
    out->Wr_U8(static_cast<unsigned char>(midi ? value & 0x7F : value));
}

void Wr16(CBitStreamO* out, bool midi, uint16_t value) {
    if (midi)
        MIDIStream_Wr16(out, value);
    else
        out->Wr_U16(value);
}

void Wr32(CBitStreamO* out, bool midi, uint32_t value) {
    if (midi)
        MIDIStream_Wr32(out, value);
    else
        out->Wr_U32(value);
}

uint16_t Rd16(CFieldReader& body, bool midi) {
    return midi ? MIDIStream_Rd16(body) : body.U16();
}

uint32_t Rd32(CFieldReader& body, bool midi) {
    return midi ? MIDIStream_Rd32(body) : body.U32();
}

} // namespace

void MIDIStream_Wr16(CBitStreamO* out, uint16_t value) {
    WriteCoded<16, 3>(out, value);
}

void MIDIStream_Wr32(CBitStreamO* out, uint32_t value) {
    WriteCoded<32, 5>(out, value);
}

uint16_t MIDIStream_Rd16(CFieldReader& body) {
    return static_cast<uint16_t>(ReadCoded<16, 3>(body));
}

uint32_t MIDIStream_Rd32(CFieldReader& body) {
    return ReadCoded<32, 5>(body);
}

unsigned int CRpyVersion::Write(CBitStreamO* out) const {
    SInfoO info;
    MsgProlog(out, kRpyVersion, &info);
    Wr7(out, info.midi, info1);
    Wr7(out, info.midi, info2);
    Wr16(out, info.midi, info3);
    Wr7(out, info.midi, info4);
    Wr7(out, info.midi, info5);
    Wr16(out, info.midi, info6);
    Wr16(out, info.midi, info7);
    Wr32(out, info.midi, info8);
    return EndWrite(out);
}

unsigned int CRpyVersion::Read(const CBitStreamI& in) {
    SInfoI info;
    MsgProlog(in, kRpyVersion, &info);
    CFieldReader body(in);
    info1 = body.U8();
    info2 = body.U8();
    info3 = Rd16(body, info.midi);
    info4 = body.U8();
    info5 = body.U8();
    info6 = Rd16(body, info.midi);
    info7 = Rd16(body, info.midi);
    info8 = Rd32(body, info.midi);
    return EndRead(in, body);
}

unsigned int CRpyProtocol::Write(CBitStreamO* out) const {
    MsgProlog(out, kRpyProtocol, nullptr);
    const unsigned int countPos = out->GetPos();
    out->Wr_U8(0);
    unsigned char count = 0;
    for (unsigned int id = 0; id < Port::kSlotCount; ++id) {
        if (!m_supported[id])
            continue;
        out->Wr_U8(static_cast<unsigned char>(id));
        out->Wr_U8(static_cast<unsigned char>(m_versions[id]));
        ++count;
    }
    out->WriteAtPos(countPos, count, 8);
    return EndWrite(out);
}

unsigned int CRpyProtocol::Read(const CBitStreamI& in) {
    MsgProlog(in, kRpyProtocol, nullptr);
    CFieldReader body(in);
    m_supported.fill(false);
    const unsigned int count = body.U8();
    for (unsigned int i = 0; i < count && body.Ok(); ++i) {
        const unsigned int id = body.U8();
        const unsigned int version = body.U8();
        if (body.Ok() && id < Port::kSlotCount) {
            m_supported[id] = true;
            m_versions[id] = static_cast<int>(version);
        }
    }
    return EndRead(in, body);
}

unsigned int CReqReboot::Write(CBitStreamO* out) const {
    MsgProlog(out, kReqReboot, nullptr);
    out->Wr_U8(mode & 0x7F);
    return EndWrite(out);
}

unsigned int CReqReboot::Read(const CBitStreamI& in) {
    MsgProlog(in, kReqReboot, nullptr);
    CFieldReader body(in);
    mode = body.U8() & 0x7F;
    return EndRead(in, body);
}

unsigned int CReqBoot::Write(CBitStreamO* out) const {
    SInfoO info;
    MsgProlog(out, kReqBoot, &info);
    Wr32(out, info.midi, bootValue);
    return EndWrite(out);
}

unsigned int CReqBoot::Read(const CBitStreamI& in) {
    SInfoI info;
    MsgProlog(in, kReqBoot, &info);
    CFieldReader body(in);
    bootValue = Rd32(body, info.midi);
    return EndRead(in, body);
}

unsigned int CQryVersionSpec::Write(CBitStreamO* out) const {
    MsgProlog(out, kQryVersionSpec, nullptr);
    out->Wr_U8(spec);
    return EndWrite(out);
}

unsigned int CQryVersionSpec::Read(const CBitStreamI& in) {
    MsgProlog(in, kQryVersionSpec, nullptr);
    CFieldReader body(in);
    spec = body.U8();
    return EndRead(in, body);
}

unsigned int CRpyVersionSpec::Write(CBitStreamO* out) const {
    SInfoO info;
    MsgProlog(out, kRpyVersionSpec, &info);
    out->Wr_U8(static_cast<unsigned char>(m_result));
    Wr16(out, info.midi, m_version);
    Wr16(out, info.midi, m_build);
    return EndWrite(out);
}

unsigned int CRpyVersionSpec::Read(const CBitStreamI& in) {
    SInfoI info;
    MsgProlog(in, kRpyVersionSpec, &info);
    CFieldReader body(in);
    m_result = static_cast<EResult>(body.U8());
    m_version = Rd16(body, info.midi);
    m_build = Rd16(body, info.midi);
    return EndRead(in, body);
}

unsigned int CReqSetSerial::Write(CBitStreamO* out) const {
    SInfoO info;
    MsgProlog(out, kReqSetSerial, &info);
    Wr32(out, info.midi, serial);
    return EndWrite(out);
}

unsigned int CReqSetSerial::Read(const CBitStreamI& in) {
    SInfoI info;
    MsgProlog(in, kReqSetSerial, &info);
    CFieldReader body(in);
    serial = Rd32(body, info.midi);
    return EndRead(in, body);
}

unsigned int CAckSetSerial::Write(CBitStreamO* out) const {
    MsgProlog(out, kAckSetSerial, nullptr);
    out->Wr_U8(result);
    return EndWrite(out);
}

unsigned int CAckSetSerial::Read(const CBitStreamI& in) {
    MsgProlog(in, kAckSetSerial, nullptr);
    CFieldReader body(in);
    result = body.U8();
    return EndRead(in, body);
}

} // namespace Dufa::Protocol::Ctrl
