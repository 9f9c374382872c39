#include "lib/foundation/BitStream.h"

#include <algorithm>

namespace Dufa {

namespace {

bool InRange(unsigned int size, unsigned int pos, unsigned int width) {
    return width <= 32 && pos <= size && width <= size - pos;
}

// The bytes a field touches, joined most significant first, and where the field sits in them.
struct SSpan {
    unsigned int first;
    unsigned int count;
    unsigned int shift; // bits below the field in the joined value
};

SSpan SpanOf(unsigned int pos, unsigned int width) {
    const unsigned int first = pos / 8;
    const unsigned int last = (pos + width - 1) / 8;
    const unsigned int count = last - first + 1;
    return {first, count, count * 8 - pos % 8 - width};
}

// Moves a cursor to a position within the size and raises its maximum; answers the previous position.
unsigned int MoveTo(unsigned int& pos, unsigned int& maxPos, unsigned int size, unsigned int to) {
    const unsigned int previous = pos;
    if (to <= size) {
        pos = to;
        maxPos = std::max(maxPos, to);
    }
    return previous;
}

uint64_t Mask(unsigned int width) {
    return (uint64_t{1} << width) - 1;
}

uint32_t GetBits(const unsigned char* buffer, unsigned int pos, unsigned int width) {
    if (width == 0)
        return 0;
    const SSpan span = SpanOf(pos, width);
    uint64_t joined = 0;
    for (unsigned int i = 0; i < span.count; ++i)
        joined = (joined << 8) | buffer[span.first + i];
    return static_cast<uint32_t>((joined >> span.shift) & Mask(width));
}

void PutBits(unsigned char* buffer, unsigned int pos, unsigned int width, uint32_t value) {
    if (width == 0)
        return;
    const SSpan span = SpanOf(pos, width);
    uint64_t joined = 0;
    for (unsigned int i = 0; i < span.count; ++i)
        joined = (joined << 8) | buffer[span.first + i];
    const uint64_t mask = Mask(width) << span.shift;
    joined = (joined & ~mask) | ((uint64_t{value} << span.shift) & mask);
    for (unsigned int i = span.count; i-- > 0; joined >>= 8)
        buffer[span.first + i] = static_cast<unsigned char>(joined);
}

} // namespace

CBitStreamI::CBitStreamI(const CArray<unsigned char>& bytes)
    : m_size(bytes.GetCount() * 8), m_buffer(bytes.GetData()) {}

CBitStreamI::CBitStreamI(const void* buffer, unsigned int size)
    : m_size(size), m_buffer(static_cast<const unsigned char*>(buffer)) {}

unsigned int CBitStreamI::SetPos(unsigned int pos) const {
    return MoveTo(m_pos, m_maxPos, m_size, pos);
}

int32_t CBitStreamI::SignExtend(uint32_t value, unsigned int width) {
    if (width == 0 || width >= 32)
        return static_cast<int32_t>(value);
    const unsigned int unused = 32 - width;
    return static_cast<int32_t>(value << unused) >> unused;
}

uint32_t CBitStreamI::At(unsigned int pos, unsigned int width) const {
    return InRange(m_size, pos, width) ? GetBits(m_buffer, pos, width) : 0;
}

uint32_t CBitStreamI::Peek(unsigned int width) const {
    if (!InRange(m_size, m_pos, width))
        return 0;
    m_maxPos = std::max(m_maxPos, m_pos + width);
    return GetBits(m_buffer, m_pos, width);
}

uint32_t CBitStreamI::Take(unsigned int width) const {
    if (!InRange(m_size, m_pos, width))
        return 0;
    const uint32_t value = Peek(width);
    m_pos += width;
    return value;
}

CBitStreamO::CBitStreamO(CArray<unsigned char>& bytes)
    : m_size(bytes.GetCount() * 8), m_buffer(bytes.GetData()) {}

CBitStreamO::CBitStreamO(void* buffer, unsigned int size)
    : m_size(size), m_buffer(static_cast<unsigned char*>(buffer)) {}

unsigned int CBitStreamO::SetPos(unsigned int pos) {
    return MoveTo(m_pos, m_maxPos, m_size, pos);
}

bool CBitStreamO::PutAt(unsigned int pos, uint32_t value, unsigned int width) {
    if (!InRange(m_size, pos, width))
        return false;
    PutBits(m_buffer, pos, width, value);
    return true;
}

void CBitStreamO::Put(uint32_t value, unsigned int width) {
    if (!PutAt(m_pos, value, width))
        return;
    MoveTo(m_pos, m_maxPos, m_size, m_pos + width);
}

} // namespace Dufa
