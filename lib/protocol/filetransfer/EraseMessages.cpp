#include "lib/protocol/filetransfer/EraseMessages.h"

namespace Dufa::Protocol::FileTransfer {

unsigned int CReqEraseBlock::Write(CBitStreamO* out) const {
    MsgProlog(out, kReqEraseBlock, nullptr);
    out->Wr_U32(blockCount);
    return EndWrite(out);
}

unsigned int CReqEraseBlock::Read(const CBitStreamI& in) {
    MsgProlog(in, kReqEraseBlock, nullptr);
    Port::CFieldReader body(in);
    blockCount = body.U32();
    return EndRead(in, body);
}

unsigned int CRpyEraseStatus::Write(CBitStreamO* out) const {
    MsgProlog(out, kRpyEraseStatus, nullptr);
    for (const uint32_t field : {result, total, done, busy})
        out->Wr_U32(field);
    return EndWrite(out);
}

unsigned int CRpyEraseStatus::Read(const CBitStreamI& in) {
    MsgProlog(in, kRpyEraseStatus, nullptr);
    Port::CFieldReader body(in);
    for (uint32_t* field : {&result, &total, &done, &busy})
        *field = body.U32();
    return EndRead(in, body);
}

} // namespace Dufa::Protocol::FileTransfer
