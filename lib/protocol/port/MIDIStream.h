#pragma once

#include "lib/foundation/Array.h"
#include "lib/foundation/BitStream.h"

#include <cstdint>

namespace Dufa {

// Bit cursors over the seven low bits of each byte, the coding inside a MIDI
// system-exclusive frame: bit position p lies in byte p / 7 at bit 6 - (p mod 7), and
// bit 7 of every byte stays 0. Values run most significant bit first across bytes.
// Like the bit streams, every access is bounded by the size: a read beyond it answers
// 0, a write beyond it stores nothing, and neither moves the position.
class CMIDIStreamI {
public:
    CMIDIStreamI(const void* buffer, unsigned int size);
    explicit CMIDIStreamI(const CArray<unsigned char>& bytes);
    // From the bit stream's current byte to the end of its buffer; the bit stream does not move.
    explicit CMIDIStreamI(const CBitStreamI& in);
    virtual ~CMIDIStreamI() = default;

    unsigned int GetBitPos() const { return m_bitPos; }
    // Whole bytes used (a field padded to a multiple of seven bits ends on a byte).
    unsigned int GetPos() const { return m_bitPos / 7; }
    // Answers the previous byte position.
    unsigned int SetPos(unsigned int bytes);
    unsigned int GetSize() const { return m_size; }
    const unsigned char* GetBuffer() const { return m_buffer; }

    unsigned int Rd_Bit() { return Take(1); }
    uint32_t Rd_U(unsigned int width) { return Take(width); }
    int32_t Rd_S(unsigned int width);
    uint8_t Rd_U7() { return static_cast<uint8_t>(Take(7)); }
    int8_t Rd_S7() { return static_cast<int8_t>(Rd_S(7)); }
    uint8_t Rd_U8() { return static_cast<uint8_t>(Take(8)); }
    int8_t Rd_S8() { return static_cast<int8_t>(Take(8)); }
    uint16_t Rd_U16() { return static_cast<uint16_t>(Take(16)); }
    int16_t Rd_S16() { return static_cast<int16_t>(Take(16)); }
    uint32_t Rd_U32() { return Take(32); }
    int32_t Rd_S32() { return static_cast<int32_t>(Take(32)); }

private:
    uint32_t Take(unsigned int width);

    const unsigned char* m_buffer;
    unsigned int m_size;
    unsigned int m_bitPos = 0;
};

class CMIDIStreamO {
public:
    CMIDIStreamO(void* buffer, unsigned int size);
    explicit CMIDIStreamO(CArray<unsigned char>& bytes);
    // From the bit stream's current byte to the end of its buffer; the bit stream does not move.
    explicit CMIDIStreamO(CBitStreamO& out);
    virtual ~CMIDIStreamO() = default;

    unsigned int GetBitPos() const { return m_bitPos; }
    unsigned int GetPos() const { return m_bitPos / 7; }
    unsigned int SetPos(unsigned int bytes);
    unsigned int GetSize() const { return m_size; }
    unsigned char* GetBuffer() const { return m_buffer; }

    void Wr_Bit(bool bit) { Put(bit ? 1 : 0, 1); }
    void Wr_U(uint32_t value, unsigned int width) { Put(value, width); }
    void Wr_S(int32_t value, unsigned int width) { Put(static_cast<uint32_t>(value), width); }
    void Wr_U7(uint8_t value) { Put(value, 7); }
    void Wr_S7(int8_t value) { Put(static_cast<uint8_t>(value), 7); }
    void Wr_U8(uint8_t value) { Put(value, 8); }
    void Wr_S8(int8_t value) { Put(static_cast<uint8_t>(value), 8); }
    void Wr_U16(uint16_t value) { Put(value, 16); }
    void Wr_S16(int16_t value) { Put(static_cast<uint16_t>(value), 16); }
    void Wr_U32(uint32_t value) { Put(value, 32); }
    void Wr_S32(int32_t value) { Put(static_cast<uint32_t>(value), 32); }

private:
    void Put(uint32_t value, unsigned int width);

    unsigned char* m_buffer;
    unsigned int m_size;
    unsigned int m_bitPos = 0;
};

// A reader and a writer over one buffer, each with its own position.
class CMIDIStreamIO : public CMIDIStreamI, public CMIDIStreamO {
public:
    CMIDIStreamIO(unsigned char* buffer, unsigned int size)
        : CMIDIStreamI(buffer, size), CMIDIStreamO(buffer, size) {}
};

} // namespace Dufa
