/*
 * Moves elements between two threads through a circular array, using two positions that wrap at
 * the capacity. Store serves both Put and Clear, and Get serves Discard; each limits the count to
 * what the other side has published, copies in up to two parts and then publishes its own
 * position.
 */
#include "app/audio/RingBuffer.h"

#include <algorithm>
#include <cstring>

namespace Quarn::Audio {

namespace {
// Equal positions mean an empty ring, so a write must never catch up with the read position. The
// elements kept free prevent that.
constexpr size_t kReserve = 4;
}

CRingBuffer::CRingBuffer(size_t elementSize, size_t capacity)
    : m_capacity(std::max(capacity, kMinCapacity)), m_elementSize(elementSize),
      m_storage(new unsigned char[elementSize * m_capacity]()) {}

size_t CRingBuffer::Filled(size_t read, size_t write) const {
    // Adding the capacity first keeps the unsigned difference from wrapping: with capacity 64,
    // read 60 and write 4, 8 elements are filled.
    return (write + m_capacity - read) % m_capacity;
}

size_t CRingBuffer::Free(size_t read, size_t write) const {
    const size_t space = m_capacity - Filled(read, write);
    return space <= kReserve ? 0 : space - kReserve;
}

size_t CRingBuffer::AvailForGet() const {
    return Filled(m_read.load(std::memory_order_relaxed), m_write.load(std::memory_order_acquire));
}

// The acquire pairs with the release in Get, so a slot is reused only after the consumer has
// copied it out.
size_t CRingBuffer::AvailForPut() const {
    return Free(m_read.load(std::memory_order_acquire), m_write.load(std::memory_order_relaxed));
}

size_t CRingBuffer::Store(const void* source, size_t count) {
    const size_t write = m_write.load(std::memory_order_relaxed);
    const size_t n = std::min(AvailForPut(), count);
    // The part up to the end of the array; the rest goes to its start. With capacity 64, writing
    // 10 elements at 60 puts 4 there and 6 at the start, and the position becomes 6.
    const size_t first = std::min(n, m_capacity - write);
    unsigned char* const at = m_storage.get() + write * m_elementSize;
    const auto* bytes = static_cast<const unsigned char*>(source);
    if (bytes) {
        std::memcpy(at, bytes, first * m_elementSize);
        std::memcpy(m_storage.get(), bytes + first * m_elementSize, (n - first) * m_elementSize);
    } else {
        std::memset(at, 0, first * m_elementSize);
        std::memset(m_storage.get(), 0, (n - first) * m_elementSize);
    }
    m_write.store((write + n) % m_capacity, std::memory_order_release);
    return n;
}

size_t CRingBuffer::Put(const void* source, size_t count) {
    // Store takes null as a request for zeros, so a null source is stopped here.
    return source ? Store(source, count) : 0;
}

size_t CRingBuffer::Clear(size_t count) {
    return Store(nullptr, count);
}

size_t CRingBuffer::Get(void* destination, size_t count) {
    const size_t read = m_read.load(std::memory_order_relaxed);
    const size_t n = std::min(AvailForGet(), count);
    if (auto* bytes = static_cast<unsigned char*>(destination)) {
        const size_t first = std::min(n, m_capacity - read);
        std::memcpy(bytes, m_storage.get() + read * m_elementSize, first * m_elementSize);
        std::memcpy(bytes + first * m_elementSize, m_storage.get(), (n - first) * m_elementSize);
    }
    m_read.store((read + n) % m_capacity, std::memory_order_release);
    return n;
}

size_t CRingBuffer::Discard(size_t count) {
    return Get(nullptr, count);
}

} // namespace Quarn::Audio
