#include "lib/protocol/filetransfer/DependencyMessages.h"

#include <algorithm>

namespace Dufa::Protocol::FileTransfer {

using Port::CFieldReader;

void CDepBase::Deps_Write(CBitStreamO* out, unsigned int version) const {
    const uint32_t written = std::min<uint32_t>(count, kMaxDeps);
    out->Wr_U32(written);
    for (unsigned int i = 0; i < written; ++i) {
        const SDepSpec& dep = deps[i];
        WriteFlag(out, dep.defined);
        out->Wr_U32(dep.status);
        out->Wr_U32(dep.partition);
        out->Wr_U32(dep.soundId);
        WriteName(out, dep.name);
        if (version >= kVersion9) {
            out->Wr_U32(dep.kind);
            out->Wr_U32(dep.bank);
            out->Wr_U32(dep.location);
        }
    }
}

void CDepBase::Deps_Read(CFieldReader& body, unsigned int version) {
    count = std::min<uint32_t>(body.U32(), kMaxDeps);
    for (unsigned int i = 0; i < count; ++i) {
        SDepSpec& dep = deps[i];
        // Only the byte 1 marks an entry as defined.
        dep.defined = body.U8() == 1;
        dep.status = body.U32();
        dep.partition = body.U32();
        dep.soundId = body.U32();
        ReadName(body, dep.name);
        if (version >= kVersion9) {
            dep.kind = body.U32();
            dep.bank = body.U32();
            dep.location = body.U32();
        }
    }
}

unsigned int CRpyFileGetDependency::Write(CBitStreamO* out) const {
    MsgProlog(out, kRpyFileGetDependency, nullptr);
    Wr(out);
    Deps_Write(out, VersionOf(*this));
    return EndWrite(out);
}

unsigned int CRpyFileGetDependency::Read(const CBitStreamI& in) {
    MsgProlog(in, kRpyFileGetDependency, nullptr);
    CFieldReader body(in);
    Rd(body);
    Deps_Read(body, VersionOf(*this));
    return EndRead(in, body);
}

unsigned int CReqFileSetDependency::Write(CBitStreamO* out) const {
    MsgProlog(out, kReqFileSetDependency, nullptr);
    Wr(out);
    Deps_Write(out, VersionOf(*this));
    return EndWrite(out);
}

unsigned int CReqFileSetDependency::Read(const CBitStreamI& in) {
    MsgProlog(in, kReqFileSetDependency, nullptr);
    CFieldReader body(in);
    Rd(body);
    Deps_Read(body, VersionOf(*this));
    return EndRead(in, body);
}

} // namespace Dufa::Protocol::FileTransfer
