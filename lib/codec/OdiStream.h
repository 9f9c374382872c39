#pragma once

#include "lib/codec/LargeArray.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Quarn::Codec {

class DOdiStreamMemory;

// A big-endian byte stream over a random-access medium with one 4096-byte window in front of it.
// Every byte of a sample file passes through one. A stream is either written front to back or read;
// reads past the end of the medium yield zero bytes, so a reader of damaged data never leaves it.
class DOdiStream {
public:
    static constexpr uint32_t kWindowSize = 4096;

    DOdiStream() = default;
    DOdiStream(const DOdiStream&) = delete;
    DOdiStream& operator=(const DOdiStream&) = delete;
    virtual ~DOdiStream() = default;

    virtual uint32_t GetSize() const = 0;
    // Stores count bytes at the medium offset.
    virtual void WriteBuffer(const uint8_t* bytes, uint32_t count, uint32_t offset) = 0;
    // Copies up to count bytes from the medium offset; answers how many were copied.
    virtual uint32_t ReadBuffer(uint32_t offset, uint32_t count, uint8_t* bytes) const = 0;

    uint8_t GetU8() const {
        if (m_position >= m_fill)
            Refill();
        const uint8_t b = m_position < m_fill ? m_window[m_position] : 0;
        ++m_position;
        return b;
    }
    uint16_t GetU16() const {
        // The high byte must be read first; the operands of | are not sequenced.
        const uint32_t hi = GetU8();
        return static_cast<uint16_t>((hi << 8) | GetU8());
    }
    uint32_t GetU24() const {
        const uint32_t hi = GetU16();
        return (hi << 8) | GetU8();
    }
    uint32_t GetU32() const {
        const uint32_t hi = GetU16();
        return (hi << 16) | GetU16();
    }
    // The next count bytes, as count calls of GetU8 give them.
    void GetBytes(uint8_t* bytes, uint32_t count) const;
    int32_t GetS24() const { return static_cast<int32_t>(GetU24() << 8) >> 8; }
    int32_t GetS32() const { return static_cast<int32_t>(GetU32()); }
    float GetFloat() const;

    void PutU8(uint32_t value) {
        m_window[m_position++] = static_cast<uint8_t>(value);
        m_dirty = true;
        if (m_position == kWindowSize)
            HandOver();
    }
    void PutU16(uint32_t value) {
        PutU8(value >> 8);
        PutU8(value);
    }
    void PutU24(uint32_t value) {
        PutU8(value >> 16);
        PutU16(value);
    }
    void PutU32(uint32_t value) {
        PutU16(value >> 16);
        PutU16(value);
    }
    void PutS32(int32_t value) { PutU32(static_cast<uint32_t>(value)); }
    void PutFloat(float value);
    // Puts count zero bytes.
    void PutZeros(uint32_t count);
    // Puts the bytes, as count calls of PutU8 would.
    void PutBytes(const uint8_t* bytes, uint32_t count);

    uint32_t Tell() const { return m_base + m_position; }
    void Seek(uint32_t offset) const;
    // Appends every byte of the source; the source keeps its position.
    void PutStream(const DOdiStreamMemory& source);

protected:
    // Hands pending written bytes to the medium and moves the window behind them.
    void Commit() const;
    // Forgets the window (the medium's content was replaced).
    void ResetWindow() { m_position = m_base = m_fill = 0, m_dirty = false; }

private:
    void Refill() const;
    void HandOver();

    mutable uint32_t m_position = 0;
    mutable uint32_t m_base = 0;
    mutable uint32_t m_fill = 0;
    mutable bool m_dirty = false;
    mutable std::array<uint8_t, kWindowSize> m_window{};
};

// A growable byte array owned by the stream: the encoder's buffers, or a whole loaded sample file.
class DOdiStreamMemory : public DOdiStream {
public:
    static constexpr uint32_t kInitialCapacity = 65536;

    DOdiStreamMemory();
    // An empty stream with room for exactly capacity bytes, backed at once: for a writer that knows its size.
    explicit DOdiStreamMemory(uint32_t capacity);
    // A stream holding the given bytes, ready to be read.
    explicit DOdiStreamMemory(const std::vector<uint8_t>& bytes);
    // A stream holding the first size bytes of the array, ready to be read.
    DOdiStreamMemory(CLargeArray<uint8_t> bytes, uint32_t size);
    ~DOdiStreamMemory() override;

    uint32_t GetSize() const override;
    const uint8_t* GetBuffer() const;
    uint32_t GetCapacity() const { return m_capacity; }
    void Grow(uint32_t count);
    // Makes room for exactly count bytes in all, when there is less, so a writer that knows its size
    // never regrows the array.
    void Reserve(uint32_t count);

    void WriteBuffer(const uint8_t* bytes, uint32_t count, uint32_t offset) override;
    uint32_t ReadBuffer(uint32_t offset, uint32_t count, uint8_t* bytes) const override;

private:
    // Takes the array of the given capacity in place of the current one, with the bytes written so far.
    void Replace(CLargeArray<uint8_t> data, uint32_t capacity);

    uint32_t m_size = 0;
    uint32_t m_capacity = 0;
    CLargeArray<uint8_t> m_data;
};

// Copies min(count, size - offset) bytes of data into bytes; nothing when offset lies at or past size.
uint32_t CopyOut(const uint8_t* data, uint32_t size, uint32_t offset, uint32_t count, uint8_t* bytes);

namespace Util {

// A read-only view of the bytes of a memory stream (or of any bytes that outlive it). Each decode
// worker reads its stroke through its own view.
class DOdiStreamRef : public DOdiStream {
public:
    explicit DOdiStreamRef(const DOdiStreamMemory& memory)
        : DOdiStreamRef(memory.GetBuffer(), memory.GetSize()) {}
    DOdiStreamRef(const uint8_t* data, uint32_t size) : m_data(data), m_size(size) {}

    uint32_t GetSize() const override { return m_size; }
    void WriteBuffer(const uint8_t*, uint32_t, uint32_t) override {}
    uint32_t ReadBuffer(uint32_t offset, uint32_t count, uint8_t* bytes) const override {
        return CopyOut(m_data, m_size, offset, count, bytes);
    }

private:
    const uint8_t* m_data;
    uint32_t m_size;
};

} // namespace Util

} // namespace Quarn::Codec
