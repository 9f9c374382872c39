#pragma once

#include <atomic>
#include <cstddef>
#include <memory>

namespace Quarn::Audio {

// A fixed-capacity ring of equally sized elements, safe for one producer
// thread (Put, Clear, AvailForPut) and one consumer thread (Get, Discard,
// AvailForGet) at a time without a lock: each side publishes its position
// only after it copied the elements. The read and the write position lie on
// cache lines of their own, so that a producer and a consumer never share one.
// It never holds more than capacity - 4 elements and never allocates after
// its construction.
class alignas(64) CRingBuffer {
public:
    static constexpr size_t kMinCapacity = 64;

    CRingBuffer(size_t elementSize, size_t capacity);
    virtual ~CRingBuffer() = default;
    CRingBuffer(const CRingBuffer&) = delete;
    CRingBuffer& operator=(const CRingBuffer&) = delete;

    size_t Filled(size_t read, size_t write) const;
    size_t Free(size_t read, size_t write) const;
    size_t AvailForGet() const;
    size_t AvailForPut() const;
    size_t GetCapacity() const { return m_capacity; }

    // Element counts; what does not fit (or is not there) is not taken.
    size_t Put(const void* source, size_t count);
    size_t Clear(size_t count);
    // A null destination only skips the elements.
    size_t Get(void* destination, size_t count);
    size_t Discard(size_t count);

private:
    size_t Store(const void* source, size_t count);

    alignas(64) std::atomic<size_t> m_read{0};
    alignas(64) std::atomic<size_t> m_write{0};
    alignas(64) size_t m_capacity;
    size_t m_elementSize;
    std::unique_ptr<unsigned char[]> m_storage;
};

} // namespace Quarn::Audio
