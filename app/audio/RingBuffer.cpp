#include "app/audio/RingBuffer.h"

#include <algorithm>
#include <cstring>

namespace Quarn::Audio {

namespace {
constexpr size_t kReserve = 4;
}

CRingBuffer::CRingBuffer(size_t elementSize, size_t capacity)
    : m_capacity(std::max(capacity, kMinCapacity)), m_elementSize(elementSize),
      m_storage(new unsigned char[elementSize * m_capacity]()) {}

size_t CRingBuffer::Filled(size_t read, size_t write) const {
    return (write + m_capacity - read) % m_capacity;
}

size_t CRingBuffer::Free(size_t read, size_t write) const {
    const size_t space = m_capacity - Filled(read, write);
    return space <= kReserve ? 0 : space - kReserve;
}

size_t CRingBuffer::Store(const void* source, size_t count) {
    const size_t n = std::min(AvailForPut(), count);
    const size_t first = std::min(n, m_capacity - m_write);
    unsigned char* const at = m_storage.get() + m_write * m_elementSize;
    const auto* bytes = static_cast<const unsigned char*>(source);
    if (bytes) {
        std::memcpy(at, bytes, first * m_elementSize);
        std::memcpy(m_storage.get(), bytes + first * m_elementSize, (n - first) * m_elementSize);
    } else {
        std::memset(at, 0, first * m_elementSize);
        std::memset(m_storage.get(), 0, (n - first) * m_elementSize);
    }
    m_write = (m_write + n) % m_capacity;
    return n;
}

size_t CRingBuffer::Put(const void* source, size_t count) {
    return source ? Store(source, count) : 0;
}

size_t CRingBuffer::Clear(size_t count) {
    return Store(nullptr, count);
}

size_t CRingBuffer::Get(void* destination, size_t count) {
    const size_t n = std::min(AvailForGet(), count);
    if (auto* bytes = static_cast<unsigned char*>(destination)) {
        const size_t first = std::min(n, m_capacity - m_read);
        std::memcpy(bytes, m_storage.get() + m_read * m_elementSize, first * m_elementSize);
        std::memcpy(bytes + first * m_elementSize, m_storage.get(), (n - first) * m_elementSize);
    }
    m_read = (m_read + n) % m_capacity;
    return n;
}

size_t CRingBuffer::Discard(size_t count) {
    return Get(nullptr, count);
}

} // namespace Quarn::Audio
