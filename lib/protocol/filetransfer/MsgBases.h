#pragma once

#include "lib/protocol/filetransfer/FileSpec.h"
#include "lib/protocol/filetransfer/FileTransferBase.h"
#include "lib/protocol/port/EmptyMessage.h"

namespace Dufa::Protocol::FileTransfer {

// A name on the wire: a u32 length (at most 128) and the bytes, no terminator.
void WriteName(CBitStreamO* out, const char (&name)[kNameSize]);
// Keeps at most 127 bytes; consumes the whole name so the next field stays aligned.
void ReadName(Port::CFieldReader& body, char (&name)[kNameSize]);
// A boolean byte: 1 or 0.
void WriteFlag(CBitStreamO* out, bool flag);

// The version of the protocol object a message belongs to.
unsigned int VersionOf(const Port::CMsgBase& msg);

// A request about one file of the open partition.
class CReqFile : public Port::CMsgBase {
public:
    explicit CReqFile(CFileTransferBase* protocol) : CMsgBase(protocol) {}

    void Rd(Port::CFieldReader& body);
    void Wr(CBitStreamO* out) const;

    uint32_t bank = kNone;
    uint32_t location = kNone;
};

// The reply about one file; starts with the address of the request it answers.
class CRpyFile : public Port::CMsgBase {
public:
    explicit CRpyFile(CFileTransferBase* protocol, const CReqFile* request = nullptr);

    void Rd(Port::CFieldReader& body);
    void Wr(CBitStreamO* out) const;

    // Internal error until a body fills it in.
    uint32_t result = kInternalError;
    uint32_t bank = kNone;
    uint32_t location = kNone;
};

// An acknowledgement that carries only its result; the id is for the header.
class CAckBase : public Port::CMsgBase {
public:
    CAckBase(CFileTransferBase* protocol, EMsgID id) : CMsgBase(protocol), m_id(id) {}

    unsigned int Write(CBitStreamO* out) const override;
    unsigned int Read(const CBitStreamI& in) override;

    uint32_t result = kInternalError;

private:
    EMsgID m_id;
};

template <EMsgID Id> class TAck : public CAckBase {
public:
    explicit TAck(CFileTransferBase* protocol) : CAckBase(protocol, Id) {}
};

template <EMsgID Id> class TEmpty : public Port::TEmptyMsg<CFileTransferBase, Id> {
public:
    using Port::TEmptyMsg<CFileTransferBase, Id>::TEmptyMsg;
};

// A request whose body is the file's address.
template <EMsgID Id> class TReqAddress : public CReqFile {
public:
    using CReqFile::CReqFile;

    unsigned int Write(CBitStreamO* out) const override {
        MsgProlog(out, Id, nullptr);
        Wr(out);
        return EndWrite(out);
    }
    unsigned int Read(const CBitStreamI& in) override {
        MsgProlog(in, Id, nullptr);
        Port::CFieldReader body(in);
        Rd(body);
        return EndRead(in, body);
    }
};

// A reply whose body is the result and the file's address.
template <EMsgID Id> class TRpyAddress : public CRpyFile {
public:
    using CRpyFile::CRpyFile;

    unsigned int Write(CBitStreamO* out) const override {
        MsgProlog(out, Id, nullptr);
        Wr(out);
        return EndWrite(out);
    }
    unsigned int Read(const CBitStreamI& in) override {
        MsgProlog(in, Id, nullptr);
        Port::CFieldReader body(in);
        Rd(body);
        return EndRead(in, body);
    }
};

} // namespace Dufa::Protocol::FileTransfer
