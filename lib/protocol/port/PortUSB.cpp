#include "lib/protocol/port/PortUSB.h"

#include "lib/foundation/CRC.h"

namespace Dufa::Port {

int CPortUSBBase::OnReceive(const CBitStreamI& in) {
    const unsigned int received = in.GetSize() / 8;
    // A frame too short for its header and CRC is refused before anything in it is trusted.
    if (received < kPrologSize + kEpilogSize)
        return kBufferSizeError;
    const unsigned int length = in.RdAtPos_U(0, 32);
    if (length != received)
        return kBufferSizeError;
    const uint16_t crc = static_cast<uint16_t>(in.RdAtPos_U((length - kEpilogSize) * 8, 16));
    if (CRC::CCRC16(in.GetBuffer(), length - kEpilogSize).Get() != crc)
        return kMessageCRCError;
    SInfoI info;
    info.protocolId = in.RdAtPos_U(32, 32);
    if (info.protocolId >= kSlotCount)
        return kUnknownProtocol;
    info.version = in.RdAtPos_U(64, 32);
    info.messageId = in.RdAtPos_U(96, 32);
    info.midi = false;
    info.payloadLength = length - kPrologSize - kEpilogSize;
    in.SetPos(kPrologSize * 8);
    Dispatch(in, info);
    return 0;
}

void CPortUSBBase::MsgProlog(const CProtocolBase* protocol, CBitStreamO* out, unsigned int messageId,
                             SInfoO* info) {
    out->SetPos(32); // the length is written by the epilog
    out->Wr_U32(protocol->GetProtocolID());
    out->Wr_U32(protocol->GetVersion());
    out->Wr_U32(messageId);
    if (info)
        info->midi = false;
}

void CPortUSBBase::MsgEpilog(const CProtocolBase* protocol, CBitStreamO* out) {
    const unsigned int length = out->GetPos() / 8;
    out->WrAtPos_U(0, length + kEpilogSize, 32);
    out->Wr_U16(CRC::CCRC16(out->GetBuffer(), length).Get());
}

void CPortUSBBase::MsgProlog(const CProtocolBase* protocol, const CBitStreamI& in, unsigned int messageId,
                             SInfoI* info) {
    if (info)
        *info = GetLastInfo();
}

unsigned int CPortUSBBase::MsgEpilog(const CProtocolBase* protocol, const CBitStreamI& in) {
    return in.Rd_U16();
}

} // namespace Dufa::Port
