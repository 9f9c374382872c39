#include "lib/protocol/filetransfer/FileMessages.h"

namespace Dufa::Protocol::FileTransfer {

using Port::CFieldReader;

void SDataBlock::Wr(CBitStreamO* out) const {
    out->Wr_U32(offset);
    out->Wr_U32(length);
    Port::WriteBytes(out, data, length);
}

void SDataBlock::Rd(CFieldReader& body) {
    offset = body.U32();
    length = body.U32();
    data = body.Data(length);
}

unsigned int CReqFileCreate::Write(CBitStreamO* out) const {
    MsgProlog(out, kReqFileCreate, nullptr);
    Wr(out);
    for (const uint32_t field : {size, type, date, category})
        out->Wr_U32(field);
    WriteName(out, name);
    return EndWrite(out);
}

unsigned int CReqFileCreate::Read(const CBitStreamI& in) {
    MsgProlog(in, kReqFileCreate, nullptr);
    CFieldReader body(in);
    Rd(body);
    for (uint32_t* field : {&size, &type, &date, &category})
        *field = body.U32();
    ReadName(body, name);
    return EndRead(in, body);
}

unsigned int CReqFileWrite::Write(CBitStreamO* out) const {
    MsgProlog(out, kReqFileWrite, nullptr);
    CReqFile::Wr(out);
    SDataBlock::Wr(out);
    return EndWrite(out);
}

unsigned int CReqFileWrite::Read(const CBitStreamI& in) {
    MsgProlog(in, kReqFileWrite, nullptr);
    CFieldReader body(in);
    CReqFile::Rd(body);
    SDataBlock::Rd(body);
    return EndRead(in, body);
}

unsigned int CReqFileRead::Write(CBitStreamO* out) const {
    MsgProlog(out, kReqFileRead, nullptr);
    Wr(out);
    out->Wr_U32(offset);
    out->Wr_U32(length);
    return EndWrite(out);
}

unsigned int CReqFileRead::Read(const CBitStreamI& in) {
    MsgProlog(in, kReqFileRead, nullptr);
    CFieldReader body(in);
    Rd(body);
    offset = body.U32();
    length = body.U32();
    return EndRead(in, body);
}

unsigned int CAckFileRead::WritePre(CBitStreamO* out) const {
    MsgProlog(out, kAckFileRead, nullptr);
    CRpyFile::Wr(out);
    out->Wr_U32(offset);
    out->Wr_U32(length);
    return out->GetPos() / 8;
}

unsigned int CAckFileRead::WritePost(CBitStreamO* out) const {
    return EndWrite(out);
}

unsigned int CAckFileRead::Write(CBitStreamO* out) const {
    WritePre(out);
    Port::WriteBytes(out, data, length);
    return WritePost(out);
}

unsigned int CAckFileRead::Read(const CBitStreamI& in) {
    MsgProlog(in, kAckFileRead, nullptr);
    CFieldReader body(in);
    CRpyFile::Rd(body);
    SDataBlock::Rd(body);
    return EndRead(in, body);
}

unsigned int CReqFileRename::Write(CBitStreamO* out) const {
    MsgProlog(out, kReqFileRename, nullptr);
    Wr(out);
    WriteName(out, name);
    return EndWrite(out);
}

unsigned int CReqFileRename::Read(const CBitStreamI& in) {
    MsgProlog(in, kReqFileRename, nullptr);
    CFieldReader body(in);
    Rd(body);
    ReadName(body, name);
    return EndRead(in, body);
}

void STwoFiles::Wr(CBitStreamO* out) const {
    for (const uint32_t field : {srcBank, srcLocation, dstBank, dstLocation})
        out->Wr_U32(field);
}

void STwoFiles::Rd(CFieldReader& body) {
    for (uint32_t* field : {&srcBank, &srcLocation, &dstBank, &dstLocation})
        *field = body.U32();
}

template <EMsgID Id> unsigned int TReqTwoFiles<Id>::Write(CBitStreamO* out) const {
    MsgProlog(out, Id, nullptr);
    Wr(out);
    return EndWrite(out);
}

template <EMsgID Id> unsigned int TReqTwoFiles<Id>::Read(const CBitStreamI& in) {
    MsgProlog(in, Id, nullptr);
    CFieldReader body(in);
    Rd(body);
    return EndRead(in, body);
}

template <EMsgID Id> unsigned int TAckTwoFiles<Id>::Write(CBitStreamO* out) const {
    MsgProlog(out, Id, nullptr);
    out->Wr_U32(result);
    Wr(out);
    return EndWrite(out);
}

template <EMsgID Id> unsigned int TAckTwoFiles<Id>::Read(const CBitStreamI& in) {
    MsgProlog(in, Id, nullptr);
    CFieldReader body(in);
    result = body.U32();
    Rd(body);
    return EndRead(in, body);
}

template class TReqTwoFiles<kReqFileCopy>;
template class TReqTwoFiles<kReqFileMove>;
template class TReqTwoFiles<kReqFileSwap>;
template class TAckTwoFiles<kAckFileCopy>;
template class TAckTwoFiles<kAckFileMove>;

unsigned int CQryFileIterate::Write(CBitStreamO* out) const {
    MsgProlog(out, kQryFileIterate, nullptr);
    Wr(out);
    out->Wr_U32(reserved);
    return EndWrite(out);
}

unsigned int CQryFileIterate::Read(const CBitStreamI& in) {
    MsgProlog(in, kQryFileIterate, nullptr);
    CFieldReader body(in);
    Rd(body);
    reserved = body.U32();
    return EndRead(in, body);
}

unsigned int CRpyFileInfo::Write(CBitStreamO* out) const {
    const unsigned int protocolVersion = VersionOf(*this);
    MsgProlog(out, kRpyFileInfo, nullptr);
    Wr(out);
    for (const uint32_t field : {size, type, version, date, category})
        out->Wr_U32(field);
    WriteName(out, name);
    out->Wr_U32(attrUser);
    if (protocolVersion >= kVersion4)
        out->Wr_U32(status);
    if (protocolVersion >= kVersion10)
        out->Wr_U32(crc);
    return EndWrite(out);
}

unsigned int CRpyFileInfo::Read(const CBitStreamI& in) {
    const unsigned int protocolVersion = VersionOf(*this);
    MsgProlog(in, kRpyFileInfo, nullptr);
    CFieldReader body(in);
    Rd(body);
    for (uint32_t* field : {&size, &type, &version, &date, &category})
        *field = body.U32();
    ReadName(body, name);
    attrUser = body.U32();
    if (protocolVersion >= kVersion4)
        status = body.U32();
    if (protocolVersion >= kVersion10)
        crc = body.U32();
    return EndRead(in, body);
}

} // namespace Dufa::Protocol::FileTransfer
