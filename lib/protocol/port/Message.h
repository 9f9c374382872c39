#pragma once

#include "lib/protocol/port/FieldReader.h"
#include "lib/protocol/port/Port.h"

namespace Dufa::Port {

// One message of a protocol family. Write writes the whole frame and answers its length
// in bytes; Read reads a received frame whose stream stands after the prolog and answers
// the position in bytes after the epilog, or 0 when the body does not hold the fields.
class CMsgBase {
public:
    explicit CMsgBase(CProtocolBase* protocol) : m_protocol(protocol) {}
    CMsgBase(const CMsgBase&) = default;
    CMsgBase& operator=(const CMsgBase&) = default;
    virtual ~CMsgBase() = default;

    virtual unsigned int Write(CBitStreamO* out) const = 0;
    virtual unsigned int Read(const CBitStreamI& in) = 0;

    CProtocolBase* GetProtocol() const { return m_protocol; }

protected:
    void MsgProlog(CBitStreamO* out, unsigned int messageId, SInfoO* info) const {
        m_protocol->MsgProlog(out, messageId, info);
    }
    void MsgEpilog(CBitStreamO* out) const { m_protocol->MsgEpilog(out); }
    void MsgProlog(const CBitStreamI& in, unsigned int messageId, SInfoI* info) {
        m_protocol->MsgProlog(in, messageId, info);
    }
    unsigned int MsgEpilog(const CBitStreamI& in) { return m_protocol->MsgEpilog(in); }

    // The epilog and the frame length of a written message.
    unsigned int EndWrite(CBitStreamO* out) const {
        MsgEpilog(out);
        return out->GetPos() / 8;
    }
    // The epilog of a read body, or 0 when the body was refused.
    unsigned int EndRead(const CBitStreamI& in, const CFieldReader& body) {
        if (!body.Ok())
            return 0;
        MsgEpilog(in);
        return in.GetPos() / 8;
    }

private:
    CProtocolBase* m_protocol;
};

} // namespace Dufa::Port
