#pragma once

#include "lib/foundation/Array.h"

#include <cstdint>

namespace Dufa {

// Bit cursors over a caller's byte buffer. Bit 0 is the most significant bit of the
// first byte; a field of n bits holds its value most significant bit first, so wider
// values are big-endian and a field may start at any bit.
//
// Every access is bounded by the size: a read, peek or write that would reach beyond
// it (or asks for a width the operation does not serve) is refused. A refused read
// answers 0, a refused write stores nothing, and neither moves the position or the
// maximum. SetPos beyond the size is refused the same way.

class CBitStreamI {
public:
    explicit CBitStreamI(const CArray<unsigned char>& bytes);
    // size is in bits.
    CBitStreamI(const void* buffer, unsigned int size);
    virtual ~CBitStreamI() = default;

    // Reading changes only the position and the maximum, so a read-only stream reads too.
    unsigned int GetPos() const { return m_pos; }
    // Answers the previous position.
    unsigned int SetPos(unsigned int pos) const;
    unsigned int GetSize() const { return m_size; }
    unsigned int GetMaxReadPos() const { return m_maxPos; }
    const unsigned char* GetBuffer() const { return m_buffer; }

    unsigned int Rd_Bit() const { return Take(1); }
    uint8_t Read(unsigned int width) const { return width <= 8 ? static_cast<uint8_t>(Take(width)) : 0; }
    uint32_t Rd_U(unsigned int width) const { return Take(width); }
    // Sign-extended from bit width-1.
    int32_t Rd_S(unsigned int width) const { return SignExtend(Take(width), width); }
    uint8_t Rd_U8() const { return static_cast<uint8_t>(Take(8)); }
    int8_t Rd_S8() const { return static_cast<int8_t>(Take(8)); }
    uint16_t Rd_U16() const { return static_cast<uint16_t>(Take(16)); }
    int16_t Rd_S16() const { return static_cast<int16_t>(Take(16)); }
    uint32_t Rd_U32() const { return Take(32); }
    int32_t Rd_S32() const { return static_cast<int32_t>(Take(32)); }

    // At a given position; neither the position nor the maximum changes.
    uint8_t ReadAtPos(unsigned int pos, unsigned int width) const {
        return width <= 8 ? static_cast<uint8_t>(At(pos, width)) : 0;
    }
    uint32_t RdAtPos_U(unsigned int pos, unsigned int width) const { return At(pos, width); }
    int32_t RdAtPos_S(unsigned int pos, unsigned int width) const {
        return SignExtend(At(pos, width), width);
    }

    // What the matching read would answer; the position stays, the maximum rises as the read's would.
    unsigned int Pk_Bit() const { return Peek(1); }
    uint8_t Pk_U8() const { return static_cast<uint8_t>(Peek(8)); }
    int8_t Pk_S8() const { return static_cast<int8_t>(Peek(8)); }
    uint16_t Pk_U16() const { return static_cast<uint16_t>(Peek(16)); }
    int16_t Pk_S16() const { return static_cast<int16_t>(Peek(16)); }
    uint32_t Pk_U32() const { return Peek(32); }
    int32_t Pk_S32() const { return static_cast<int32_t>(Peek(32)); }

private:
    static int32_t SignExtend(uint32_t value, unsigned int width);
    uint32_t At(unsigned int pos, unsigned int width) const;
    uint32_t Peek(unsigned int width) const;
    uint32_t Take(unsigned int width) const;

    unsigned int m_size;
    mutable unsigned int m_pos = 0;
    mutable unsigned int m_maxPos = 0;
    const unsigned char* m_buffer;
};

class CBitStreamO {
public:
    explicit CBitStreamO(CArray<unsigned char>& bytes);
    // size is in bits.
    CBitStreamO(void* buffer, unsigned int size);
    virtual ~CBitStreamO() = default;

    unsigned int GetPos() const { return m_pos; }
    // Answers the previous position.
    unsigned int SetPos(unsigned int pos);
    unsigned int GetSize() const { return m_size; }
    unsigned int GetMaxWritePos() const { return m_maxPos; }
    unsigned char* GetBuffer() const { return m_buffer; }

    // Each write keeps the neighbouring bits of the touched bytes; only the low
    // width bits of a value are stored.
    void Wr_Bit(bool bit) { Put(bit ? 1 : 0, 1); }
    void Write(unsigned char value, unsigned int width) {
        if (width <= 8)
            Put(value, width);
    }
    void Wr_U(int value, unsigned int width) { Put(static_cast<uint32_t>(value), width); }
    void Wr_S(int value, unsigned int width) { Put(static_cast<uint32_t>(value), width); }
    void Wr_U8(unsigned char value) { Put(value, 8); }
    void Wr_S8(signed char value) { Put(static_cast<uint8_t>(value), 8); }
    void Wr_U16(unsigned short value) { Put(value, 16); }
    void Wr_S16(short value) { Put(static_cast<uint16_t>(value), 16); }
    void Wr_U32(unsigned int value) { Put(value, 32); }
    void Wr_S32(unsigned int value) { Put(value, 32); }

    // At a given position; neither the position nor the maximum changes.
    void WriteAtPos(unsigned int pos, unsigned char value, unsigned int width) {
        if (width <= 8)
            PutAt(pos, value, width);
    }
    void WrAtPos_U(unsigned int pos, unsigned int value, unsigned int width) { PutAt(pos, value, width); }
    void WrAtPos_S(unsigned int pos, int value, unsigned int width) {
        PutAt(pos, static_cast<uint32_t>(value), width);
    }

private:
    bool PutAt(unsigned int pos, uint32_t value, unsigned int width);
    void Put(uint32_t value, unsigned int width);

    unsigned int m_size;
    unsigned int m_pos = 0;
    unsigned int m_maxPos = 0;
    unsigned char* m_buffer;
};

// A reader and a writer over one buffer, each with its own position and maximum.
class CBitStreamIO : public CBitStreamI, public CBitStreamO {
public:
    CBitStreamIO(unsigned char* buffer, unsigned int size)
        : CBitStreamI(buffer, size), CBitStreamO(buffer, size) {}
};

} // namespace Dufa
