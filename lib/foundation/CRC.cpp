#include "lib/foundation/CRC.h"

#include <array>

namespace Dufa {

namespace {

constexpr std::array<uint16_t, 256> MakeTable16() {
    std::array<uint16_t, 256> table{};
    for (unsigned i = 0; i < 256; ++i) {
        uint16_t reg = static_cast<uint16_t>(i << 8);
        for (int bit = 0; bit < 8; ++bit)
            reg = static_cast<uint16_t>((reg & 0x8000) ? (reg << 1) ^ 0x1021 : reg << 1);
        table[i] = reg;
    }
    return table;
}

constexpr std::array<uint32_t, 256> MakeTable32() {
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t reg = i;
        for (int bit = 0; bit < 8; ++bit)
            reg = (reg & 1) ? (reg >> 1) ^ 0xEDB88320u : reg >> 1;
        table[i] = reg;
    }
    return table;
}

// Row k gives the register change of a byte followed by k zero bytes, so eight bytes are taken in one step.
constexpr std::array<std::array<uint32_t, 256>, 8> MakeSlices32() {
    std::array<std::array<uint32_t, 256>, 8> slices{};
    slices[0] = MakeTable32();
    for (size_t k = 1; k < slices.size(); ++k)
        for (size_t i = 0; i < 256; ++i)
            slices[k][i] = (slices[k - 1][i] >> 8) ^ slices[0][slices[k - 1][i] & 0xFF];
    return slices;
}

// Built by the compiler, so no CRC can ever run before its table exists.
constexpr auto kTable16 = MakeTable16();
constexpr auto kSlices32 = MakeSlices32();
constexpr const auto& kTable32 = kSlices32[0];
static_assert(kTable16[1] == 0x1021 && kTable16[255] == 0x1EF0);
static_assert(kTable32[1] == 0x77073096 && kTable32[255] == 0x2D02EF8D);

uint32_t LoadLE32(const uint8_t* bytes) {
    return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

template <typename T> T Sum(const void* data, unsigned int count, T start) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    uint32_t sum = start;
    for (unsigned int i = 0; i < count; ++i)
        sum += bytes[i];
    return static_cast<T>(sum);
}

} // namespace

namespace CRC {

void CCRC16::CalcBuffer(const void* data, unsigned int count) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    for (unsigned int i = 0; i < count; ++i)
        m_crc = static_cast<uint16_t>((m_crc << 8) ^ kTable16[((m_crc >> 8) ^ bytes[i]) & 0xFF]);
}

void CCRC32::CalcBuffer(const void* data, unsigned int count) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    const auto& t = kSlices32;
    uint32_t reg = m_crc;
    for (; count >= 8; count -= 8, bytes += 8) {
        const uint32_t low = reg ^ LoadLE32(bytes);
        const uint32_t high = LoadLE32(bytes + 4);
        reg = t[7][low & 0xFF] ^ t[6][(low >> 8) & 0xFF] ^ t[5][(low >> 16) & 0xFF] ^ t[4][low >> 24] ^
              t[3][high & 0xFF] ^ t[2][(high >> 8) & 0xFF] ^ t[1][(high >> 16) & 0xFF] ^ t[0][high >> 24];
    }
    for (; count > 0; --count, ++bytes)
        reg = (reg >> 8) ^ kTable32[(reg ^ *bytes) & 0xFF];
    m_crc = reg;
}

} // namespace CRC

namespace Checksum {

uint8_t Get8(const void* data, unsigned int count, uint8_t start) {
    return Sum<uint8_t>(data, count, start);
}
uint16_t Get16(const void* data, unsigned int count, uint16_t start) {
    return Sum<uint16_t>(data, count, start);
}
uint32_t Get32(const void* data, unsigned int count, uint32_t start) {
    return Sum<uint32_t>(data, count, start);
}

} // namespace Checksum

} // namespace Dufa
