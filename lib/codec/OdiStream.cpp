#include "lib/codec/OdiStream.h"

#include "lib/codec/LargeArray.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace Quarn::Codec {

float DOdiStream::GetFloat() const {
    return std::bit_cast<float>(GetU32());
}

void DOdiStream::PutFloat(float value) {
    PutU32(std::bit_cast<uint32_t>(value));
}

void DOdiStream::PutZeros(uint32_t count) {
    for (; count; --count)
        PutU8(0);
}

void DOdiStream::GetBytes(uint8_t* bytes, uint32_t count) const {
    while (count > 0) {
        if (m_position >= m_fill)
            Refill();
        if (m_position >= m_fill) {
            // Past the end of the medium every byte reads as zero.
            std::fill_n(bytes, count, 0);
            m_base += count;
            return;
        }
        const uint32_t n = std::min(count, m_fill - m_position);
        std::memcpy(bytes, m_window.data() + m_position, n);
        m_position += n;
        bytes += n;
        count -= n;
    }
}

void DOdiStream::PutBytes(const uint8_t* bytes, uint32_t count) {
    while (count > 0) {
        // Whole windows behind an empty window go to the medium at once instead of through the window.
        if (m_position == 0 && count >= kWindowSize) {
            const uint32_t whole = count / kWindowSize * kWindowSize;
            WriteBuffer(bytes, whole, m_base);
            m_base += whole;
            bytes += whole;
            count -= whole;
            continue;
        }
        const uint32_t n = std::min(count, kWindowSize - m_position);
        std::memcpy(m_window.data() + m_position, bytes, n);
        m_position += n;
        m_dirty = true;
        bytes += n;
        count -= n;
        if (m_position == kWindowSize)
            HandOver();
    }
}

void DOdiStream::Commit() const {
    if (!m_dirty)
        return;
    const_cast<DOdiStream*>(this)->WriteBuffer(m_window.data(), m_position, m_base);
    m_dirty = false;
    m_base += m_position;
    m_position = 0;
}

void DOdiStream::Refill() const {
    Commit();
    m_base += m_position;
    m_position = 0;
    m_fill = ReadBuffer(m_base, kWindowSize, m_window.data());
}

void DOdiStream::HandOver() {
    WriteBuffer(m_window.data(), kWindowSize, m_base);
    m_dirty = false;
    m_base += m_position;
    m_position = 0;
}

void DOdiStream::Seek(uint32_t offset) const {
    if (offset >= m_base && offset - m_base < m_fill) {
        m_position = offset - m_base;
        return;
    }
    if (m_dirty) {
        const_cast<DOdiStream*>(this)->WriteBuffer(m_window.data(), m_position, m_base);
        m_dirty = false;
    }
    m_position = 0;
    m_base = offset;
    m_fill = 0;
}

void DOdiStream::PutStream(const DOdiStreamMemory& source) {
    // GetSize and GetBuffer hand the source's pending bytes to its array first; its position stays.
    const uint32_t n = source.GetSize();
    PutBytes(source.GetBuffer(), n);
}

uint32_t CopyOut(const uint8_t* data, uint32_t size, uint32_t offset, uint32_t count, uint8_t* bytes) {
    if (offset >= size)
        return 0;
    const uint32_t n = std::min(count, size - offset);
    std::memcpy(bytes, data + offset, n);
    return n;
}

DOdiStreamMemory::DOdiStreamMemory()
    : m_capacity(kInitialCapacity), m_data(MakeLargeArray<uint8_t>(kInitialCapacity)) {}

DOdiStreamMemory::DOdiStreamMemory(uint32_t capacity)
    : m_capacity(capacity), m_data(MakeFilledLargeArray<uint8_t>(capacity)) {}

DOdiStreamMemory::DOdiStreamMemory(const std::vector<uint8_t>& bytes)
    : m_size(static_cast<uint32_t>(bytes.size())), m_capacity(m_size),
      m_data(MakeFilledLargeArray<uint8_t>(m_size)) {
    std::copy(bytes.begin(), bytes.end(), m_data.get());
}

DOdiStreamMemory::DOdiStreamMemory(CLargeArray<uint8_t> bytes, uint32_t size)
    : m_size(size), m_capacity(size), m_data(std::move(bytes)) {}

DOdiStreamMemory::~DOdiStreamMemory() {
    Commit();
}

uint32_t DOdiStreamMemory::GetSize() const {
    Commit();
    return m_size;
}

const uint8_t* DOdiStreamMemory::GetBuffer() const {
    Commit();
    return m_data.get();
}

void DOdiStreamMemory::Replace(CLargeArray<uint8_t> data, uint32_t capacity) {
    std::copy_n(m_data.get(), m_size, data.get());
    m_data = std::move(data);
    m_capacity = capacity;
}

void DOdiStreamMemory::Grow(uint32_t count) {
    if (m_capacity < count) {
        const auto capacity = static_cast<uint32_t>(std::min<uint64_t>(uint64_t{m_capacity} * 2, UINT32_MAX));
        Replace(MakeLargeArray<uint8_t>(std::max(capacity, 1u)), std::max(capacity, 1u));
    }
}

void DOdiStreamMemory::Reserve(uint32_t count) {
    // A writer that knows its size fills the room it asked for: its pages are backed at once.
    if (m_capacity < count)
        Replace(MakeFilledLargeArray<uint8_t>(count), count);
}

void DOdiStreamMemory::WriteBuffer(const uint8_t* bytes, uint32_t count, uint32_t offset) {
    const size_t end = size_t{offset} + count;
    // A stream written front to back in windows needs one doubling at most; a run of many windows or a
    // write far past the end keeps doubling until it fits.
    while (end > m_capacity)
        Grow(static_cast<uint32_t>(std::min<size_t>(end, UINT32_MAX)));
    // Bytes between the end and the offset were never written: they read as zeros.
    if (offset > m_size)
        std::fill(m_data.get() + m_size, m_data.get() + offset, 0);
    std::memcpy(m_data.get() + offset, bytes, count);
    m_size = std::max(m_size, static_cast<uint32_t>(end));
}

uint32_t DOdiStreamMemory::ReadBuffer(uint32_t offset, uint32_t count, uint8_t* bytes) const {
    return CopyOut(m_data.get(), m_size, offset, count, bytes);
}

} // namespace Quarn::Codec
