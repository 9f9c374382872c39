#pragma once

#include <cstdint>

namespace Dufa {

namespace CRC {

// CRC-16/IBM-3740 (CCITT-FALSE): polynomial 0x1021, MSB first, start 0xFFFF, no final XOR.
// Guards protocol frames, version-0 TBIN footers and program files.
class CCRC16 {
public:
    CCRC16() = default;
    CCRC16(const void* data, unsigned int count) { CalcBuffer(data, count); }

    void CalcBuffer(const void* data, unsigned int count);
    uint16_t Get() const { return m_crc; }
    void Reset() { m_crc = 0xFFFF; }

private:
    uint16_t m_crc = 0xFFFF;
};

// The standard reflected CRC-32 (polynomial 0xEDB88320) of zip and ISO-HDLC.
class CCRC32 {
public:
    CCRC32() = default;
    CCRC32(const void* data, unsigned int count) { CalcBuffer(data, count); }
    virtual ~CCRC32() = default;

    void CalcBuffer(const void* data, unsigned int count);
    uint32_t Get() const { return ~m_crc; }
    void Reset() { m_crc = 0xFFFFFFFF; }

protected:
    uint32_t m_crc = 0xFFFFFFFF;
};

// CRC-32 whose result is never 0xFFFFFFFF: a zero register reads as 0.
// The checksum of version-1 TBIN payloads, and so of sample files.
class CCRC32X : public CCRC32 {
public:
    using CCRC32::CCRC32;
    uint32_t Get() const { return m_crc == 0 ? 0 : ~m_crc; }
};

} // namespace CRC

namespace Checksum {

// Start value plus the sum of the bytes (each 0..255), modulo the result's width.
uint8_t Get8(const void* data, unsigned int count, uint8_t start);
uint16_t Get16(const void* data, unsigned int count, uint16_t start);
uint32_t Get32(const void* data, unsigned int count, uint32_t start);

} // namespace Checksum

} // namespace Dufa
