#include "lib/foundation/CRC.h"

#include <array>
#include <cstddef>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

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

uint32_t TableCRC32(uint32_t reg, const uint8_t* bytes, size_t count) {
    const auto& t = kSlices32;
    for (; count >= 8; count -= 8, bytes += 8) {
        const uint32_t low = reg ^ LoadLE32(bytes);
        const uint32_t high = LoadLE32(bytes + 4);
        reg = t[7][low & 0xFF] ^ t[6][(low >> 8) & 0xFF] ^ t[5][(low >> 16) & 0xFF] ^ t[4][low >> 24] ^
              t[3][high & 0xFF] ^ t[2][(high >> 8) & 0xFF] ^ t[1][(high >> 16) & 0xFF] ^ t[0][high >> 24];
    }
    for (; count > 0; --count, ++bytes)
        reg = (reg >> 8) ^ kTable32[(reg ^ *bytes) & 0xFF];
    return reg;
}

#if defined(__x86_64__)

// Folding with carry-less multiplication: 64 bytes per step in four 16-byte lanes, each lane's value
// carried forward by a multiple of the polynomial. A lane moved on by n bits is multiplied by x^n mod P,
// in the reflected form the multiplier needs: the 32 bits reversed and shifted left by one.
constexpr uint64_t FoldConstant(unsigned power) {
    uint64_t reg = 1;
    for (unsigned i = 0; i < power; ++i)
        reg = (reg << 1) ^ ((reg & 0x80000000u) ? 0x104C11DB7u : 0);
    uint64_t reflected = 0;
    for (int bit = 0; bit < 32; ++bit)
        reflected |= ((reg >> bit) & 1) << (31 - bit);
    return reflected << 1;
}

// Each pair: the multiplier of a lane's first (earlier) half, then of its second half.
constexpr uint64_t kFold512[2] = {FoldConstant(512 + 32), FoldConstant(512 - 32)};
constexpr uint64_t kFold128[2] = {FoldConstant(128 + 32), FoldConstant(128 - 32)};
static_assert(kFold512[0] == 0x154442BD4 && kFold128[1] == 0x0CCAA009E);

__attribute__((target("pclmul,sse2"))) __m128i Fold(__m128i lane, __m128i constants) {
    return _mm_xor_si128(_mm_clmulepi64_si128(lane, constants, 0x00),
                         _mm_clmulepi64_si128(lane, constants, 0x11));
}

__attribute__((target("pclmul,sse2"))) __m128i Load(const uint8_t* bytes) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
}

// Takes the whole 16-byte blocks of at least 64 bytes; answers the register after them and leaves the rest.
__attribute__((target("pclmul,sse2"))) uint32_t FoldCRC32(uint32_t reg, const uint8_t*& bytes,
                                                          size_t& count) {
    const __m128i by512 =
        _mm_set_epi64x(static_cast<long long>(kFold512[1]), static_cast<long long>(kFold512[0]));
    const __m128i by128 =
        _mm_set_epi64x(static_cast<long long>(kFold128[1]), static_cast<long long>(kFold128[0]));
    // The register joins the first four bytes: from there on the message is taken from a zero register.
    __m128i lanes[4] = {_mm_xor_si128(Load(bytes), _mm_cvtsi32_si128(static_cast<int>(reg))),
                        Load(bytes + 16), Load(bytes + 32), Load(bytes + 48)};
    bytes += 64;
    count -= 64;
    for (; count >= 64; count -= 64, bytes += 64)
        for (int i = 0; i < 4; ++i)
            lanes[i] = _mm_xor_si128(Fold(lanes[i], by512), Load(bytes + 16 * i));
    __m128i rest = lanes[0];
    for (int i = 1; i < 4; ++i)
        rest = _mm_xor_si128(Fold(rest, by128), lanes[i]);
    for (; count >= 16; count -= 16, bytes += 16)
        rest = _mm_xor_si128(Fold(rest, by128), Load(bytes));
    // What is left is a 16-byte message of the same remainder.
    alignas(16) uint8_t folded[16];
    _mm_store_si128(reinterpret_cast<__m128i*>(folded), rest);
    return TableCRC32(0, folded, sizeof folded);
}

bool HasCarrylessMultiply() {
    static const bool s_has = __builtin_cpu_supports("pclmul");
    return s_has;
}

#endif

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
    size_t left = count;
    uint32_t reg = m_crc;
#if defined(__x86_64__)
    if (left >= 64 && HasCarrylessMultiply())
        reg = FoldCRC32(reg, bytes, left);
#endif
    m_crc = TableCRC32(reg, bytes, left);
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
