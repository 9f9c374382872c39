#include "lib/protocol/port/PortMIDI.h"

#include "lib/foundation/CRC.h"

namespace Dufa::Port {

namespace {

uint8_t CheckByte(const unsigned char* bytes, unsigned int count) {
    return static_cast<uint8_t>(CRC::CCRC16(bytes, count).Get() >> 9);
}

} // namespace

int CPortMIDIBase::OnReceive(const CBitStreamI& in) {
    const unsigned int received = in.GetSize() / 8;
    if (received < kPrologSize + kEpilogSize)
        return kBufferSizeError;
    const unsigned char* bytes = in.GetBuffer();
    if (bytes[1] != kMakerMIDIId)
        return kWrongManufacturer;
    if (bytes[3] != kAllDevices && m_deviceId != kAllDevices && bytes[3] != m_deviceId)
        return kWrongDevice;
    SInfoI info;
    info.protocolId = bytes[4];
    info.version = bytes[5];
    info.messageId = bytes[6];
    if (bytes[received - 2] != CheckByte(bytes, received - kEpilogSize))
        return kMessageCRCError;
    if (info.protocolId >= kSlotCount)
        return kUnknownProtocol;
    info.midi = true;
    info.payloadLength = received - kPrologSize - kEpilogSize;
    in.SetPos(kPrologSize * 8);
    Dispatch(in, info);
    return 0;
}

void CPortMIDIBase::MsgProlog(const CProtocolBase* protocol, CBitStreamO* out, unsigned int messageId,
                              SInfoO* info) {
    out->Wr_U8(0xF0);
    out->Wr_U8(kMakerMIDIId);
    out->Wr_U8(0x7F);
    out->Wr_U8(m_deviceId);
    out->Wr_U8(static_cast<unsigned char>(protocol->GetProtocolID()));
    out->Wr_U8(static_cast<unsigned char>(protocol->GetVersion() & 0x7F));
    out->Wr_U8(static_cast<unsigned char>(messageId));
    if (info)
        info->midi = true;
}

void CPortMIDIBase::MsgEpilog(const CProtocolBase* protocol, CBitStreamO* out) {
    out->Wr_U8(CheckByte(out->GetBuffer(), out->GetPos() / 8));
    out->Wr_U8(0xF7);
}

void CPortMIDIBase::MsgProlog(const CProtocolBase* protocol, const CBitStreamI& in, unsigned int messageId,
                              SInfoI* info) {
    if (info)
        *info = GetLastInfo();
}

unsigned int CPortMIDIBase::MsgEpilog(const CProtocolBase* protocol, const CBitStreamI& in) {
    const unsigned int check = in.Rd_U8();
    in.Rd_U8();
    return check;
}

} // namespace Dufa::Port
