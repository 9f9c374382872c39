#include "lib/protocol/filetransfer/NoticeMessages.h"

namespace Dufa::Protocol::FileTransfer {

using Port::CFieldReader;

unsigned int CInvalidateBank::Write(CBitStreamO* out) const {
    MsgProlog(out, kInvalidateBank, nullptr);
    out->Wr_U32(partition);
    out->Wr_U32(bank);
    return EndWrite(out);
}

unsigned int CInvalidateBank::Read(const CBitStreamI& in) {
    MsgProlog(in, kInvalidateBank, nullptr);
    CFieldReader body(in);
    partition = body.U32();
    bank = body.U32();
    return EndRead(in, body);
}

unsigned int CInvalidateFile::Write(CBitStreamO* out) const {
    MsgProlog(out, kInvalidateFile, nullptr);
    out->Wr_U32(partition);
    out->Wr_U32(bank);
    out->Wr_U32(location);
    return EndWrite(out);
}

unsigned int CInvalidateFile::Read(const CBitStreamI& in) {
    MsgProlog(in, kInvalidateFile, nullptr);
    CFieldReader body(in);
    partition = body.U32();
    bank = body.U32();
    location = body.U32();
    return EndRead(in, body);
}

unsigned int CReqInvalidateEnable::Write(CBitStreamO* out) const {
    MsgProlog(out, kReqInvalidateEnable, nullptr);
    out->Wr_U32(partition);
    out->Wr_U32(enable ? 1 : 0);
    return EndWrite(out);
}

unsigned int CReqInvalidateEnable::Read(const CBitStreamI& in) {
    MsgProlog(in, kReqInvalidateEnable, nullptr);
    CFieldReader body(in);
    partition = body.U32();
    enable = body.U32() != 0;
    return EndRead(in, body);
}

unsigned int CReqFileSetCategory::Write(CBitStreamO* out) const {
    MsgProlog(out, kReqFileSetCategory, nullptr);
    Wr(out);
    out->Wr_U32(category);
    return EndWrite(out);
}

unsigned int CReqFileSetCategory::Read(const CBitStreamI& in) {
    MsgProlog(in, kReqFileSetCategory, nullptr);
    CFieldReader body(in);
    Rd(body);
    category = body.U32();
    return EndRead(in, body);
}

unsigned int CRpyContentVersion::Write(CBitStreamO* out) const {
    MsgProlog(out, kRpyContentVersion, nullptr);
    out->Wr_U32(contentVersion);
    return EndWrite(out);
}

unsigned int CRpyContentVersion::Read(const CBitStreamI& in) {
    MsgProlog(in, kRpyContentVersion, nullptr);
    CFieldReader body(in);
    contentVersion = body.U32();
    return EndRead(in, body);
}

} // namespace Dufa::Protocol::FileTransfer
