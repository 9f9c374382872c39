#pragma once

#include "lib/protocol/filetransfer/MsgBases.h"

#include <array>

namespace Dufa::Protocol::FileTransfer {

// A list of at most eight files that one file uses.
class CDepBase {
public:
    static constexpr unsigned int kMaxDeps = 8;

    CDepBase() = default;
    CDepBase(const CDepBase&) = default;
    CDepBase& operator=(const CDepBase&) = default;
    virtual ~CDepBase() = default;

    // count, then the entries; kind, bank and location of each entry from version 9.
    void Deps_Write(CBitStreamO* out, unsigned int version) const;
    // A received count beyond the list is cut to eight, and eight entries are read.
    void Deps_Read(Port::CFieldReader& body, unsigned int version);

    uint32_t count = 0;
    std::array<SDepSpec, kMaxDeps> deps{};
};

class CQryFileGetDependency : public TReqAddress<kQryFileGetDependency> {
public:
    using TReqAddress::TReqAddress;
};

class CRpyFileGetDependency : public CRpyFile, public CDepBase {
public:
    explicit CRpyFileGetDependency(CFileTransferBase* protocol, const CReqFile* request = nullptr)
        : CRpyFile(protocol, request) {}
    unsigned int Write(CBitStreamO* out) const override;
    unsigned int Read(const CBitStreamI& in) override;
};

class CReqFileSetDependency : public CReqFile, public CDepBase {
public:
    explicit CReqFileSetDependency(CFileTransferBase* protocol) : CReqFile(protocol) {}
    unsigned int Write(CBitStreamO* out) const override;
    unsigned int Read(const CBitStreamI& in) override;
};

class CAckFileSetDependency : public TRpyAddress<kAckFileSetDependency> {
public:
    using TRpyAddress::TRpyAddress;
};

} // namespace Dufa::Protocol::FileTransfer
