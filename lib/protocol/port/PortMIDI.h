#pragma once

#include "lib/protocol/port/Port.h"

namespace Dufa::Port {

// Results of the MIDI framing beside the port errors.
enum EMIDIError : int {
    kWrongManufacturer = 47,
    kWrongDevice = 48,
};

// The maker's one-byte MIDI manufacturer id.
constexpr unsigned char kMakerMIDIId = 0x33;
// The device id that addresses, and accepts, every device.
constexpr unsigned char kAllDevices = 0x7F;

// The MIDI system-exclusive framing: F0, manufacturer id, 7F, device id, protocol id,
// version and message id (one byte each), the payload in the 7-bit coding, a check byte
// (the top seven bits of the CRC-16 of everything before it) and F7.
class CPortMIDIBase : public CPortBase {
public:
    static constexpr unsigned int kPrologSize = 7;
    static constexpr unsigned int kEpilogSize = 2;

    explicit CPortMIDIBase(unsigned char deviceId) : m_deviceId(deviceId) {}

    int OnReceive(const CBitStreamI& in) override;
    unsigned int GetPrologSize() const override { return kPrologSize; }
    unsigned int GetEpilogSize() const override { return kEpilogSize; }
    unsigned int GetType() const override { return 1; }
    unsigned int GetPeerRecvBufferSize() const override { return 0; }
    void MsgProlog(const CProtocolBase* protocol, CBitStreamO* out, unsigned int messageId,
                   SInfoO* info) override;
    void MsgEpilog(const CProtocolBase* protocol, CBitStreamO* out) override;
    void MsgProlog(const CProtocolBase* protocol, const CBitStreamI& in, unsigned int messageId,
                   SInfoI* info) override;
    unsigned int MsgEpilog(const CProtocolBase* protocol, const CBitStreamI& in) override;

private:
    unsigned char m_deviceId;
};

} // namespace Dufa::Port
