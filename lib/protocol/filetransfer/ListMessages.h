#pragma once

#include "lib/protocol/filetransfer/MsgBases.h"

#include <array>

namespace Dufa::Protocol::FileTransfer {

// The lists hold at most this many partitions or banks; a reply claiming more is refused.
constexpr unsigned int kMaxListEntries = 32;

// A message whose body names one partition.
template <EMsgID Id> class TPartition : public Port::CMsgBase {
public:
    explicit TPartition(CFileTransferBase* protocol) : CMsgBase(protocol) {}
    unsigned int Write(CBitStreamO* out) const override;
    unsigned int Read(const CBitStreamI& in) override;

    uint32_t partition = kNone;
};

// A reply whose body is its result and the partition it concerns.
template <EMsgID Id> class TRpyPartition : public Port::CMsgBase {
public:
    explicit TRpyPartition(CFileTransferBase* protocol) : CMsgBase(protocol) {}
    unsigned int Write(CBitStreamO* out) const override;
    unsigned int Read(const CBitStreamI& in) override;

    uint32_t result = kInternalError;
    uint32_t partition = kNone;
};

class CQryPartList : public TEmpty<kQryPartList> {
public:
    using TEmpty::TEmpty;
};

class CRpyPartList : public Port::CMsgBase {
public:
    // One partition as the instrument describes it. The flags on the wire depend on
    // the version: flag0 to flag8 and flagLast always, eraseSupported and
    // depsSupported from version 5, crcValid from version 10.
    struct SInfo {
        char name[kNameSize] = {};
        uint32_t blockSize = 0;
        uint32_t fileOverhead = 0;
        uint32_t writeAlign = 0;
        uint32_t spare = 0;
        std::array<bool, 9> flags{}; // flag0 to flag8
        bool flagLast = false;
        bool eraseSupported = false;
        bool depsSupported = false;
        bool crcValid = false;
    };

    explicit CRpyPartList(CFileTransferBase* protocol) : CMsgBase(protocol) {}
    unsigned int Write(CBitStreamO* out) const override;
    unsigned int Read(const CBitStreamI& in) override;

    uint32_t result = kInternalError;
    uint32_t count = 0;
    std::array<SInfo, kMaxListEntries> entries{};
};

class CQryBankList : public TPartition<kQryBankList> {
public:
    using TPartition::TPartition;
};

class CRpyBankList : public Port::CMsgBase {
public:
    struct SInfo {
        char name[kNameSize] = {};
        uint32_t entryCount = 0;
    };

    explicit CRpyBankList(CFileTransferBase* protocol) : CMsgBase(protocol) {}
    unsigned int Write(CBitStreamO* out) const override;
    unsigned int Read(const CBitStreamI& in) override;

    uint32_t result = kInternalError;
    uint32_t partition = kNone;
    uint32_t count = 0;
    std::array<SInfo, kMaxListEntries> entries{};
};

class CReqBegin : public TPartition<kReqBegin> {
public:
    using TPartition::TPartition;
};

class CAckBegin : public TRpyPartition<kAckBegin> {
public:
    using TRpyPartition::TRpyPartition;
};

class CReqEnd : public TEmpty<kReqEnd> {
public:
    using TEmpty::TEmpty;
};

class CAckEnd : public TAck<kAckEnd> {
public:
    using TAck::TAck;
};

class CQryPartState : public TPartition<kQryPartState> {
public:
    using TPartition::TPartition;
};

class CRpyPartState : public Port::CMsgBase {
public:
    explicit CRpyPartState(CFileTransferBase* protocol) : CMsgBase(protocol) {}
    unsigned int Write(CBitStreamO* out) const override;
    unsigned int Read(const CBitStreamI& in) override;

    uint32_t result = kInternalError;
    uint32_t fileCount = 0;
    uint32_t freeBlocks = 0;
    uint32_t otherBlocks1 = 0;
    uint32_t deletedBlocks = 0;
    uint32_t otherBlocks2 = 0;
};

class CReqReset : public TEmpty<kReqReset> {
public:
    using TEmpty::TEmpty;
};

class CAckReset : public TAck<kAckReset> {
public:
    using TAck::TAck;
};

} // namespace Dufa::Protocol::FileTransfer
