#pragma once

#include "lib/protocol/ctrl/CtrlBase.h"
#include "lib/protocol/port/EmptyMessage.h"

#include <array>

namespace Dufa::Protocol::Ctrl {

enum EMsgID : unsigned int {
    kQryVersion = 0,
    kRpyVersion = 1,
    kQryProtocol = 2,
    kRpyProtocol = 3,
    kReqReboot = 4,
    kReqBoot = 5,
    kQryVersionSpec = 6,
    kRpyVersionSpec = 7,
    kReqSetSerial = 8,
    kAckSetSerial = 9,
};

// The instrument's answer to a version query; only the default is the host's.
enum EResult : unsigned int { kResultUnset = 3 };

// In a MIDI frame a 16-bit field travels as 16 bits of the 7-bit coding plus zero fill
// to 21 bits (three bytes), a 32-bit field as 32 bits plus fill to 35 (five bytes).
void MIDIStream_Wr16(CBitStreamO* out, uint16_t value);
void MIDIStream_Wr32(CBitStreamO* out, uint32_t value);
uint16_t MIDIStream_Rd16(Port::CFieldReader& body);
uint32_t MIDIStream_Rd32(Port::CFieldReader& body);

class CRpyVersion : public Port::CMsgBase {
public:
    explicit CRpyVersion(CCtrlBase* protocol) : CMsgBase(protocol) {}
    unsigned int Write(CBitStreamO* out) const override;
    unsigned int Read(const CBitStreamI& in) override;

    uint8_t info1 = 0;
    uint8_t info2 = 0;
    uint16_t info3 = 0;
    uint32_t info4 = 0; // the low byte travels
    uint32_t info5 = 1; // the low byte travels
    uint16_t info6 = 0;
    uint16_t info7 = 0;
    uint32_t info8 = 0;
};

class CRpyProtocol : public Port::CMsgBase {
public:
    explicit CRpyProtocol(CCtrlBase* protocol) : CMsgBase(protocol) {}
    unsigned int Write(CBitStreamO* out) const override;
    unsigned int Read(const CBitStreamI& in) override;

    // Ids 0 to 15 only.
    void SetSupported(Port::EProtocolID id, bool supported) { m_supported[id] = supported; }
    bool IsSupported(Port::EProtocolID id) const { return m_supported[id]; }
    void SetVersion(Port::EProtocolID id, int version) { m_versions[id] = version; }
    int GetVersion(Port::EProtocolID id) const { return m_versions[id]; }

private:
    std::array<bool, Port::kSlotCount> m_supported{};
    std::array<int, Port::kSlotCount> m_versions{};
};

class CReqReboot : public Port::CMsgBase {
public:
    explicit CReqReboot(CCtrlBase* protocol) : CMsgBase(protocol) {}
    unsigned int Write(CBitStreamO* out) const override;
    unsigned int Read(const CBitStreamI& in) override;

    uint8_t mode = 0;
};

class CReqBoot : public Port::CMsgBase {
public:
    explicit CReqBoot(CCtrlBase* protocol) : CMsgBase(protocol) {}
    unsigned int Write(CBitStreamO* out) const override;
    unsigned int Read(const CBitStreamI& in) override;

    uint32_t bootValue = 0;
};

class CQryVersionSpec : public Port::CMsgBase {
public:
    explicit CQryVersionSpec(CCtrlBase* protocol) : CMsgBase(protocol) {}
    unsigned int Write(CBitStreamO* out) const override;
    unsigned int Read(const CBitStreamI& in) override;

    uint8_t spec = 0;
};

class CRpyVersionSpec : public Port::CMsgBase {
public:
    explicit CRpyVersionSpec(CCtrlBase* protocol) : CMsgBase(protocol) {}
    unsigned int Write(CBitStreamO* out) const override;
    unsigned int Read(const CBitStreamI& in) override;

    void SetResult(EResult result) { m_result = result; }
    EResult GetResult() const { return m_result; }
    void SetVersion(unsigned short version) { m_version = version; }
    unsigned short GetVersion() const { return m_version; }
    void SetBuild(unsigned short build) { m_build = build; }
    unsigned short GetBuild() const { return m_build; }

private:
    EResult m_result = kResultUnset;
    unsigned short m_version = 0xFFFF;
    unsigned short m_build = 0xFFFF;
};

class CReqSetSerial : public Port::CMsgBase {
public:
    explicit CReqSetSerial(CCtrlBase* protocol) : CMsgBase(protocol) {}
    unsigned int Write(CBitStreamO* out) const override;
    unsigned int Read(const CBitStreamI& in) override;

    uint32_t serial = 0;
};

class CAckSetSerial : public Port::CMsgBase {
public:
    explicit CAckSetSerial(CCtrlBase* protocol) : CMsgBase(protocol) {}
    unsigned int Write(CBitStreamO* out) const override;
    unsigned int Read(const CBitStreamI& in) override;

    uint8_t result = 0;
};

} // namespace Dufa::Protocol::Ctrl
