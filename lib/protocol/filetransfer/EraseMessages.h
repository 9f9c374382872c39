#pragma once

#include "lib/protocol/filetransfer/MsgBases.h"

namespace Dufa::Protocol::FileTransfer {

// Erases this many deleted blocks of the open partition.
class CReqEraseBlock : public Port::CMsgBase {
public:
    explicit CReqEraseBlock(CFileTransferBase* protocol) : CMsgBase(protocol) {}
    unsigned int Write(CBitStreamO* out) const override;
    unsigned int Read(const CBitStreamI& in) override;

    uint32_t blockCount = 0;
};

class CAckEraseBlock : public TAck<kAckEraseBlock> {
public:
    using TAck::TAck;
};

// Erases every block of the open partition.
class CReqEraseAll : public TEmpty<kReqEraseAll> {
public:
    using TEmpty::TEmpty;
};

class CAckEraseAll : public TAck<kAckEraseAll> {
public:
    using TAck::TAck;
};

class CQryEraseStatus : public TEmpty<kQryEraseStatus> {
public:
    using TEmpty::TEmpty;
};

class CRpyEraseStatus : public Port::CMsgBase {
public:
    explicit CRpyEraseStatus(CFileTransferBase* protocol) : CMsgBase(protocol) {}
    unsigned int Write(CBitStreamO* out) const override;
    unsigned int Read(const CBitStreamI& in) override;

    uint32_t result = kInternalError;
    uint32_t total = 0;
    uint32_t done = 0;
    // Non-zero while the erase runs.
    uint32_t busy = 2;
};

class CReqEraseCancel : public TEmpty<kReqEraseCancel> {
public:
    using TEmpty::TEmpty;
};

class CAckEraseCancel : public TAck<kAckEraseCancel> {
public:
    using TAck::TAck;
};

} // namespace Dufa::Protocol::FileTransfer
