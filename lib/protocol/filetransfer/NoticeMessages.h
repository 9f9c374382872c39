#pragma once

#include "lib/protocol/filetransfer/ListMessages.h"

namespace Dufa::Protocol::FileTransfer {

// Sent by the instrument on its own when a partition, a bank or a file changed.
class CInvalidatePart : public TPartition<kInvalidatePart> {
public:
    using TPartition::TPartition;
};

class CInvalidateBank : public Port::CMsgBase {
public:
    explicit CInvalidateBank(CFileTransferBase* protocol) : CMsgBase(protocol) {}
    unsigned int Write(CBitStreamO* out) const override;
    unsigned int Read(const CBitStreamI& in) override;

    uint32_t partition = kNone;
    uint32_t bank = kNone;
};

class CInvalidateFile : public Port::CMsgBase {
public:
    explicit CInvalidateFile(CFileTransferBase* protocol) : CMsgBase(protocol) {}
    unsigned int Write(CBitStreamO* out) const override;
    unsigned int Read(const CBitStreamI& in) override;

    uint32_t partition = kNone;
    uint32_t bank = kNone;
    uint32_t location = kNone;
};

// Switches the notices of one partition on or off; enable travels as a u32.
class CReqInvalidateEnable : public Port::CMsgBase {
public:
    explicit CReqInvalidateEnable(CFileTransferBase* protocol) : CMsgBase(protocol) {}
    unsigned int Write(CBitStreamO* out) const override;
    unsigned int Read(const CBitStreamI& in) override;

    uint32_t partition = kNone;
    bool enable = true;
};

class CAckInvalidateEnable : public TRpyPartition<kAckInvalidateEnable> {
public:
    using TRpyPartition::TRpyPartition;
};

// Selects the file on the instrument.
class CReqFileSetFocus : public TReqAddress<kReqFileSetFocus> {
public:
    using TReqAddress::TReqAddress;
};

class CAckFileSetFocus : public TRpyAddress<kAckFileSetFocus> {
public:
    using TRpyAddress::TRpyAddress;
};

class CQryFileGetFocus : public TEmpty<kQryFileGetFocus> {
public:
    using TEmpty::TEmpty;
};

// The address of the file selected on the instrument.
class CRpyFileGetFocus : public TRpyAddress<kRpyFileGetFocus> {
public:
    explicit CRpyFileGetFocus(CFileTransferBase* protocol) : TRpyAddress(protocol) {}
};

class CReqFileSetCategory : public CReqFile {
public:
    explicit CReqFileSetCategory(CFileTransferBase* protocol) : CReqFile(protocol) {}
    unsigned int Write(CBitStreamO* out) const override;
    unsigned int Read(const CBitStreamI& in) override;

    uint32_t category = kNone;
};

class CAckFileSetCategory : public TRpyAddress<kAckFileSetCategory> {
public:
    using TRpyAddress::TRpyAddress;
};

class CQryContentVersion : public TEmpty<kQryContentVersion> {
public:
    using TEmpty::TEmpty;
};

// Has no result field.
class CRpyContentVersion : public Port::CMsgBase {
public:
    explicit CRpyContentVersion(CFileTransferBase* protocol, unsigned int contentVersion = 0)
        : CMsgBase(protocol), contentVersion(contentVersion) {}
    unsigned int Write(CBitStreamO* out) const override;
    unsigned int Read(const CBitStreamI& in) override;

    uint32_t contentVersion;
};

} // namespace Dufa::Protocol::FileTransfer
