#include "lib/protocol/filetransfer/MsgBases.h"

namespace Dufa::Protocol::FileTransfer {

void WriteName(CBitStreamO* out, const char (&name)[kNameSize]) {
    Port::WriteText(out, name, kNameSize, kNameSize);
}

void ReadName(Port::CFieldReader& body, char (&name)[kNameSize]) {
    body.Text(name, kNameSize);
}

void WriteFlag(CBitStreamO* out, bool flag) {
    out->Wr_U8(flag ? 1 : 0);
}

unsigned int VersionOf(const Port::CMsgBase& msg) {
    return msg.GetProtocol()->GetVersion();
}

void CReqFile::Rd(Port::CFieldReader& body) {
    bank = body.U32();
    location = body.U32();
}

void CReqFile::Wr(CBitStreamO* out) const {
    out->Wr_U32(bank);
    out->Wr_U32(location);
}

CRpyFile::CRpyFile(CFileTransferBase* protocol, const CReqFile* request) : CMsgBase(protocol) {
    if (request) {
        bank = request->bank;
        location = request->location;
    }
}

void CRpyFile::Rd(Port::CFieldReader& body) {
    result = body.U32();
    bank = body.U32();
    location = body.U32();
}

void CRpyFile::Wr(CBitStreamO* out) const {
    out->Wr_U32(result);
    out->Wr_U32(bank);
    out->Wr_U32(location);
}

unsigned int CAckBase::Write(CBitStreamO* out) const {
    MsgProlog(out, m_id, nullptr);
    out->Wr_U32(result);
    return EndWrite(out);
}

unsigned int CAckBase::Read(const CBitStreamI& in) {
    MsgProlog(in, m_id, nullptr);
    Port::CFieldReader body(in);
    result = body.U32();
    return EndRead(in, body);
}

} // namespace Dufa::Protocol::FileTransfer
