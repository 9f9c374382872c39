#include "lib/protocol/filetransfer/ListMessages.h"

#include <algorithm>

namespace Dufa::Protocol::FileTransfer {

using Port::CFieldReader;

namespace {

// A count byte of a list, refused when the list cannot hold it.
uint32_t ReadCount(CFieldReader& body) {
    const uint32_t count = body.U8();
    if (count > kMaxListEntries)
        body.Refuse();
    return body.Ok() ? count : 0;
}

} // namespace

template <EMsgID Id> unsigned int TPartition<Id>::Write(CBitStreamO* out) const {
    MsgProlog(out, Id, nullptr);
    out->Wr_U32(partition);
    return EndWrite(out);
}

template <EMsgID Id> unsigned int TPartition<Id>::Read(const CBitStreamI& in) {
    MsgProlog(in, Id, nullptr);
    CFieldReader body(in);
    partition = body.U32();
    return EndRead(in, body);
}

template <EMsgID Id> unsigned int TRpyPartition<Id>::Write(CBitStreamO* out) const {
    MsgProlog(out, Id, nullptr);
    out->Wr_U32(result);
    out->Wr_U32(partition);
    return EndWrite(out);
}

template <EMsgID Id> unsigned int TRpyPartition<Id>::Read(const CBitStreamI& in) {
    MsgProlog(in, Id, nullptr);
    CFieldReader body(in);
    result = body.U32();
    partition = body.U32();
    return EndRead(in, body);
}

template class TPartition<kQryBankList>;
template class TPartition<kReqBegin>;
template class TPartition<kQryPartState>;
template class TPartition<kInvalidatePart>;
template class TRpyPartition<kAckBegin>;
template class TRpyPartition<kAckInvalidateEnable>;

unsigned int CRpyPartList::Write(CBitStreamO* out) const {
    const unsigned int version = VersionOf(*this);
    MsgProlog(out, kRpyPartList, nullptr);
    out->Wr_U32(result);
    const unsigned int written = std::min(count, kMaxListEntries);
    out->Wr_U8(static_cast<unsigned char>(written));
    for (unsigned int i = 0; i < written; ++i) {
        const SInfo& entry = entries[i];
        WriteName(out, entry.name);
        out->Wr_U32(entry.blockSize);
        out->Wr_U32(entry.fileOverhead);
        out->Wr_U32(entry.writeAlign);
        out->Wr_U32(entry.spare);
        for (const bool flag : entry.flags)
            WriteFlag(out, flag);
        WriteFlag(out, entry.flagLast);
        if (version >= kVersion5) {
            WriteFlag(out, entry.eraseSupported);
            WriteFlag(out, entry.depsSupported);
        }
        if (version >= kVersion10)
            WriteFlag(out, entry.crcValid);
    }
    return EndWrite(out);
}

unsigned int CRpyPartList::Read(const CBitStreamI& in) {
    const unsigned int version = VersionOf(*this);
    MsgProlog(in, kRpyPartList, nullptr);
    CFieldReader body(in);
    result = body.U32();
    count = ReadCount(body);
    for (unsigned int i = 0; i < count; ++i) {
        SInfo& entry = entries[i];
        ReadName(body, entry.name);
        entry.blockSize = body.U32();
        entry.fileOverhead = body.U32();
        entry.writeAlign = body.U32();
        entry.spare = body.U32();
        for (bool& flag : entry.flags)
            flag = body.Flag();
        entry.flagLast = body.Flag();
        if (version >= kVersion5) {
            entry.eraseSupported = body.Flag();
            entry.depsSupported = body.Flag();
        }
        if (version >= kVersion10)
            entry.crcValid = body.Flag();
    }
    return EndRead(in, body);
}

unsigned int CRpyBankList::Write(CBitStreamO* out) const {
    MsgProlog(out, kRpyBankList, nullptr);
    out->Wr_U32(result);
    out->Wr_U32(partition);
    const unsigned int written = std::min(count, kMaxListEntries);
    out->Wr_U8(static_cast<unsigned char>(written));
    for (unsigned int i = 0; i < written; ++i) {
        WriteName(out, entries[i].name);
        out->Wr_U32(entries[i].entryCount);
    }
    return EndWrite(out);
}

unsigned int CRpyBankList::Read(const CBitStreamI& in) {
    MsgProlog(in, kRpyBankList, nullptr);
    CFieldReader body(in);
    result = body.U32();
    partition = body.U32();
    count = ReadCount(body);
    for (unsigned int i = 0; i < count; ++i) {
        ReadName(body, entries[i].name);
        entries[i].entryCount = body.U32();
    }
    return EndRead(in, body);
}

unsigned int CRpyPartState::Write(CBitStreamO* out) const {
    MsgProlog(out, kRpyPartState, nullptr);
    for (const uint32_t field : {result, fileCount, freeBlocks, otherBlocks1, deletedBlocks, otherBlocks2})
        out->Wr_U32(field);
    return EndWrite(out);
}

unsigned int CRpyPartState::Read(const CBitStreamI& in) {
    MsgProlog(in, kRpyPartState, nullptr);
    CFieldReader body(in);
    for (uint32_t* field : {&result, &fileCount, &freeBlocks, &otherBlocks1, &deletedBlocks, &otherBlocks2})
        *field = body.U32();
    return EndRead(in, body);
}

} // namespace Dufa::Protocol::FileTransfer
