#pragma once

#include "lib/protocol/port/Port.h"

namespace Dufa::Port {

// The USB framing: a 16-byte header (length, protocol id, version, message id, each a
// big-endian u32), the payload, and a CRC-16 over everything before it. The transport
// (sending, native error texts) is left to the concrete port.
class CPortUSBBase : public CPortBase {
public:
    static constexpr unsigned int kPrologSize = 16;
    static constexpr unsigned int kEpilogSize = 2;

    int OnReceive(const CBitStreamI& in) override;
    unsigned int GetPrologSize() const override { return kPrologSize; }
    unsigned int GetEpilogSize() const override { return kEpilogSize; }
    unsigned int GetType() const override { return 0; }
    unsigned int GetPeerRecvBufferSize() const override { return 0; }
    void MsgProlog(const CProtocolBase* protocol, CBitStreamO* out, unsigned int messageId,
                   SInfoO* info) override;
    void MsgEpilog(const CProtocolBase* protocol, CBitStreamO* out) override;
    void MsgProlog(const CProtocolBase* protocol, const CBitStreamI& in, unsigned int messageId,
                   SInfoI* info) override;
    unsigned int MsgEpilog(const CProtocolBase* protocol, const CBitStreamI& in) override;
};

} // namespace Dufa::Port
