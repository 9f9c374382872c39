#include "lib/codec/samples/SmpStream.h"

#include <algorithm>
#include <limits>
#include <new>

namespace Quarn::Codec {

// The array is not cleared: every sample below the length has been written, or zeroed when a write past
// the end left a gap. A stream takes its first array when it is first written or reserved.
void CSmpStreamMemory::Grow(unsigned count) {
    if (count <= m_capacity)
        return;
    // Doubling until the request fits keeps appends cheap and never leaves a write
    // longer than one doubling without room.
    uint64_t capacity = std::max<uint64_t>(m_capacity, kInitialCapacity);
    while (capacity < count)
        capacity *= 2;
    const auto size =
        static_cast<unsigned>(std::min<uint64_t>(capacity, std::numeric_limits<unsigned>::max()));
    Replace(MakeLargeArray<int32_t>(size), size);
}

void CSmpStreamMemory::Reserve(unsigned count) {
    if (count <= m_capacity)
        return;
    // Room asked for by a writer that knows its length is filled completely: its pages are backed at once.
    Replace(MakeFilledLargeArray<int32_t>(count), count);
}

void CSmpStreamMemory::Replace(CLargeArray<int32_t> samples, unsigned capacity) {
    std::copy_n(m_samples.get(), m_length, samples.get());
    m_samples = std::move(samples);
    m_capacity = capacity;
}

int32_t* CSmpStreamMemory::Empty(unsigned count) {
    m_length = 0;
    m_position = 0;
    Reserve(count);
    return m_samples.get();
}

void CSmpStreamMemory::Free() {
    m_samples.reset();
    m_capacity = 0;
    m_length = 0;
    m_position = 0;
}

int32_t* CSmpStreamMemory::Extend(unsigned first, unsigned count) {
    const uint64_t end = uint64_t{first} + count;
    if (end > std::numeric_limits<unsigned>::max())
        throw std::bad_alloc();
    Grow(static_cast<unsigned>(end));
    if (first > m_length)
        std::fill(m_samples.get() + m_length, m_samples.get() + first, 0);
    m_length = std::max(m_length, static_cast<unsigned>(end));
    return m_samples.get() + first;
}

int32_t& CSmpStreamMemory::operator[](unsigned index) {
    return *Extend(index, 1);
}

CSmpStreamMemory& CSmpStreamMemory::operator<<(int32_t sample) {
    *Extend(m_position, 1) = sample;
    ++m_position;
    return *this;
}

void CSmpStreamMemory::Write(const int32_t* samples, unsigned count) {
    std::copy_n(samples, count, Extend(m_position, count));
    m_position += count;
}

void CSmpStreamMemory::WriteAt(unsigned first, const int32_t* samples, unsigned count) {
    std::copy_n(samples, count, Extend(first, count));
}

unsigned CSmpStreamMemory::ReadAt(int32_t* samples, unsigned count, unsigned first) const {
    if (first >= m_length)
        return 0;
    const unsigned n = std::min(count, m_length - first);
    std::copy_n(m_samples.get() + first, n, samples);
    return n;
}

unsigned CSmpStreamMemory::Read(int32_t* samples, unsigned count) const {
    const unsigned n = ReadAt(samples, count, m_position);
    m_position += n;
    return n;
}

} // namespace Quarn::Codec
