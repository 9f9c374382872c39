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

// Built by the compiler, so no CRC can ever run before its table exists.
constexpr auto kTable16 = MakeTable16();
constexpr auto kTable32 = MakeTable32();
static_assert(kTable16[1] == 0x1021 && kTable16[255] == 0x1EF0);
static_assert(kTable32[1] == 0x77073096 && kTable32[255] == 0x2D02EF8D);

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
    uint32_t reg = m_crc;
    for (unsigned int i = 0; i < count; ++i)
        reg = (reg >> 8) ^ kTable32[(reg ^ bytes[i]) & 0xFF];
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
