/*
 * Packs and unpacks values in the low seven bits of bytes. All reads end in Take and all writes in
 * Put; both ask Fits for the whole width first, so a value is moved entirely or not at all.
 */
#include "lib/protocol/port/MIDIStream.h"

namespace Dufa {

namespace {

// The sum is taken in 64 bits so that it cannot wrap. Five bytes give 35 bits, so a 32-bit value
// fits at positions 0 to 3 but not at 4.
bool Fits(unsigned int sizeBytes, unsigned int bitPos, unsigned int width) {
    const uint64_t bits = uint64_t{sizeBytes} * 7;
    return width <= 32 && bitPos + uint64_t{width} <= bits;
}

// Position 9 is bit 4 of byte 1, mask 0x10.
unsigned int BitMask(unsigned int bitPos) {
    return 1u << (6 - bitPos % 7);
}

// What remains of a bit stream's buffer from its current byte.
unsigned int RestBytes(unsigned int sizeBits, unsigned int posBits) {
    const unsigned int start = posBits / 8;
    const unsigned int size = sizeBits / 8;
    return start < size ? size - start : 0;
}

} // namespace

CMIDIStreamI::CMIDIStreamI(const void* buffer, unsigned int size)
    : m_buffer(static_cast<const unsigned char*>(buffer)), m_size(size) {}

CMIDIStreamI::CMIDIStreamI(const CArray<unsigned char>& bytes)
    : CMIDIStreamI(bytes.GetData(), bytes.GetCount()) {}

CMIDIStreamI::CMIDIStreamI(const CBitStreamI& in)
    : CMIDIStreamI(in.GetBuffer() + in.GetPos() / 8, RestBytes(in.GetSize(), in.GetPos())) {}

unsigned int CMIDIStreamI::SetPos(unsigned int bytes) {
    const unsigned int previous = GetPos();
    if (bytes <= m_size)
        m_bitPos = bytes * 7;
    return previous;
}

int32_t CMIDIStreamI::Rd_S(unsigned int width) {
    const uint32_t value = Take(width);
    if (width == 0 || width >= 32)
        return static_cast<int32_t>(value);
    // Moves the value's sign bit to bit 31 and back, copying it down: seven bits 0x7F read as -1.
    // Width 0 left early because a shift by 32 is undefined.
    const unsigned int unused = 32 - width;
    return static_cast<int32_t>(value << unused) >> unused;
}

uint32_t CMIDIStreamI::Take(unsigned int width) {
    if (!Fits(m_size, m_bitPos, width))
        return 0;
    uint32_t value = 0;
    for (unsigned int i = 0; i < width; ++i, ++m_bitPos)
        value = (value << 1) | ((m_buffer[m_bitPos / 7] & BitMask(m_bitPos)) ? 1 : 0);
    return value;
}

CMIDIStreamO::CMIDIStreamO(void* buffer, unsigned int size)
    : m_buffer(static_cast<unsigned char*>(buffer)), m_size(size) {}

CMIDIStreamO::CMIDIStreamO(CArray<unsigned char>& bytes) : CMIDIStreamO(bytes.GetData(), bytes.GetCount()) {}

CMIDIStreamO::CMIDIStreamO(CBitStreamO& out)
    : CMIDIStreamO(out.GetBuffer() + out.GetPos() / 8, RestBytes(out.GetSize(), out.GetPos())) {}

unsigned int CMIDIStreamO::SetPos(unsigned int bytes) {
    const unsigned int previous = GetPos();
    if (bytes <= m_size)
        m_bitPos = bytes * 7;
    return previous;
}

void CMIDIStreamO::Put(uint32_t value, unsigned int width) {
    if (!Fits(m_size, m_bitPos, width))
        return;
    for (unsigned int i = width; i-- > 0; ++m_bitPos) {
        unsigned char& byte = m_buffer[m_bitPos / 7];
        const unsigned int mask = BitMask(m_bitPos);
        // Zero bits are cleared too, so old buffer content does not show through. Writing 0x81 in
        // 8 bits at position 0 gives 0x40 in byte 0 and sets bit 6 of byte 1, whose other low bits
        // stay as they were.
        byte = static_cast<unsigned char>(((value >> i) & 1) ? (byte | mask) : (byte & ~mask));
        byte &= 0x7F;
    }
}

} // namespace Dufa
