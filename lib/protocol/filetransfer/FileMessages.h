#pragma once

#include "lib/protocol/filetransfer/MsgBases.h"

namespace Dufa::Protocol::FileTransfer {

class CReqFileCreate : public CReqFile {
public:
    explicit CReqFileCreate(CFileTransferBase* protocol) : CReqFile(protocol) {}
    unsigned int Write(CBitStreamO* out) const override;
    unsigned int Read(const CBitStreamI& in) override;

    uint32_t size = 0;
    // The packed four-character file type.
    uint32_t type = 0;
    // Seconds since 1970 (UTC); kNone when unknown.
    uint32_t date = 0;
    uint32_t category = kNone;
    // Set by every sender.
    char name[kNameSize] = {};
};

class CAckFileCreate : public TRpyAddress<kAckFileCreate> {
public:
    using TRpyAddress::TRpyAddress;
};

// A block of file data at an offset. The message does not own the bytes: when writing
// they are the sender's, when reading they lie in the received buffer and are valid
// only while the receive handler runs.
struct SDataBlock {
    uint32_t offset = 0;
    uint32_t length = 0;
    const unsigned char* data = nullptr;

    void Wr(CBitStreamO* out) const;
    // A length beyond the rest of the body refuses it.
    void Rd(Port::CFieldReader& body);
};

class CReqFileWrite : public CReqFile, public SDataBlock {
public:
    explicit CReqFileWrite(CFileTransferBase* protocol) : CReqFile(protocol) {}
    unsigned int Write(CBitStreamO* out) const override;
    unsigned int Read(const CBitStreamI& in) override;
};

class CAckFileWrite : public TRpyAddress<kAckFileWrite> {
public:
    using TRpyAddress::TRpyAddress;
};

class CReqFileOpen : public TReqAddress<kReqFileOpen> {
public:
    using TReqAddress::TReqAddress;
};

class CAckFileOpen : public TRpyAddress<kAckFileOpen> {
public:
    using TRpyAddress::TRpyAddress;
};

class CReqFileRead : public CReqFile {
public:
    explicit CReqFileRead(CFileTransferBase* protocol) : CReqFile(protocol) {}
    unsigned int Write(CBitStreamO* out) const override;
    unsigned int Read(const CBitStreamI& in) override;

    uint32_t offset = 0;
    uint32_t length = 0;
};

class CAckFileRead : public CRpyFile, public SDataBlock {
public:
    explicit CAckFileRead(CFileTransferBase* protocol, const CReqFile* request = nullptr)
        : CRpyFile(protocol, request) {}
    unsigned int Write(CBitStreamO* out) const override;
    unsigned int Read(const CBitStreamI& in) override;

    // For a sender that places the data bytes into its send buffer itself: the prolog
    // and the fields up to the length (answers the position in bytes), then the epilog
    // (answers the frame length).
    unsigned int WritePre(CBitStreamO* out) const;
    unsigned int WritePost(CBitStreamO* out) const;
};

class CReqFileClose : public TReqAddress<kReqFileClose> {
public:
    using TReqAddress::TReqAddress;
};

class CAckFileClose : public TRpyAddress<kAckFileClose> {
public:
    using TRpyAddress::TRpyAddress;
};

class CReqFileDelete : public TReqAddress<kReqFileDelete> {
public:
    using TReqAddress::TReqAddress;
};

class CAckFileDelete : public TRpyAddress<kAckFileDelete> {
public:
    using TRpyAddress::TRpyAddress;
};

class CReqFileConvert : public TReqAddress<kReqFileConvert> {
public:
    using TReqAddress::TReqAddress;
};

class CAckFileConvert : public TRpyAddress<kAckFileConvert> {
public:
    using TRpyAddress::TRpyAddress;
};

class CReqFileRename : public CReqFile {
public:
    explicit CReqFileRename(CFileTransferBase* protocol) : CReqFile(protocol) {}
    unsigned int Write(CBitStreamO* out) const override;
    unsigned int Read(const CBitStreamI& in) override;

    // The new name.
    char name[kNameSize] = {};
};

class CAckFileRename : public TRpyAddress<kAckFileRename> {
public:
    using TRpyAddress::TRpyAddress;
};

// Both files lie in the open partition.
struct STwoFiles {
    uint32_t srcBank = kNone;
    uint32_t srcLocation = kNone;
    uint32_t dstBank = kNone;
    uint32_t dstLocation = kNone;

    void Wr(CBitStreamO* out) const;
    void Rd(Port::CFieldReader& body);
};

// A request on two files.
template <EMsgID Id> class TReqTwoFiles : public Port::CMsgBase, public STwoFiles {
public:
    explicit TReqTwoFiles(CFileTransferBase* protocol) : CMsgBase(protocol) {}
    unsigned int Write(CBitStreamO* out) const override;
    unsigned int Read(const CBitStreamI& in) override;
};

// Its reply, repeating both addresses.
template <EMsgID Id> class TAckTwoFiles : public Port::CMsgBase, public STwoFiles {
public:
    explicit TAckTwoFiles(CFileTransferBase* protocol) : CMsgBase(protocol) {}
    unsigned int Write(CBitStreamO* out) const override;
    unsigned int Read(const CBitStreamI& in) override;

    uint32_t result = kInternalError;
};

class CReqFileCopy : public TReqTwoFiles<kReqFileCopy> {
public:
    using TReqTwoFiles::TReqTwoFiles;
};

class CAckFileCopy : public TAckTwoFiles<kAckFileCopy> {
public:
    using TAckTwoFiles::TAckTwoFiles;
};

class CReqFileMove : public TReqTwoFiles<kReqFileMove> {
public:
    using TReqTwoFiles::TReqTwoFiles;
};

class CAckFileMove : public TAckTwoFiles<kAckFileMove> {
public:
    using TAckTwoFiles::TAckTwoFiles;
};

class CReqFileSwap : public TReqTwoFiles<kReqFileSwap> {
public:
    using TReqTwoFiles::TReqTwoFiles;
};

// Carries only its result.
class CAckFileSwap : public TAck<kAckFileSwap> {
public:
    using TAck::TAck;
};

class CQryFileIterate : public CReqFile {
public:
    explicit CQryFileIterate(CFileTransferBase* protocol) : CReqFile(protocol) {}
    unsigned int Write(CBitStreamO* out) const override;
    unsigned int Read(const CBitStreamI& in) override;

    uint32_t reserved = 0;
};

// The next file of the bank; result 1 when there is none.
class CRpyFileIterate : public TRpyAddress<kRpyFileIterate> {
public:
    using TRpyAddress::TRpyAddress;
};

class CQryFileInfo : public TReqAddress<kQryFileInfo> {
public:
    using TReqAddress::TReqAddress;
};

// status travels from version 4, crc from version 10.
class CRpyFileInfo : public CRpyFile {
public:
    explicit CRpyFileInfo(CFileTransferBase* protocol, const CReqFile* request = nullptr)
        : CRpyFile(protocol, request) {}
    unsigned int Write(CBitStreamO* out) const override;
    unsigned int Read(const CBitStreamI& in) override;

    uint32_t size = 0;
    uint32_t type = 0;
    uint32_t version = 0;
    uint32_t date = 0;
    uint32_t category = kNone;
    char name[kNameSize] = {};
    uint32_t attrUser = 0;
    uint32_t status = 0;
    uint32_t crc = 0;
};

} // namespace Dufa::Protocol::FileTransfer
