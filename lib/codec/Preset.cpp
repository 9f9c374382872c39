#include "lib/codec/Preset.h"

#include <algorithm>
#include <span>

namespace Dufa::VeskSmp {

namespace {

// Looks a class up in a table; an index outside the table leaves the target as it was.
template <size_t N> void Lookup(uint32_t const (&table)[N], uint32_t index, uint32_t& target) {
    if (index < N)
        target = table[index];
}

// Third-generation values 0 to 23 from a first-generation preset.
void FivetoSeven(const SPreset5& p5, std::span<uint32_t, SPreset7::kCnt> p7) {
    const SPreset7 defaults;
    std::copy(defaults.m_value.begin(), defaults.m_value.end(), p7.begin());
    if (p5.m_value[3] == 1) {
        static const uint32_t kVelocity[] = {0, 32, 127, 127};
        static const uint32_t kFrequency[] = {127, 65, 41};
        static const uint32_t kVelocityToFilter[] = {0, 63, 87};
        Lookup(kVelocity, p5.m_value[4], p7[4]);
        p7[10] = 0;
        p7[14] = 3;
        Lookup(kFrequency, p5.m_value[5], p7[12]);
        Lookup(kVelocityToFilter, p5.m_value[5], p7[16]);
    }
    static const uint32_t kDecay[] = {127, 102, 75};
    static const uint32_t kSustain[] = {127, 0, 0};
    static const uint32_t kRelease[] = {11, 32, 43, 62};
    Lookup(kDecay, p5.m_value[0], p7[1]);
    Lookup(kSustain, p5.m_value[0], p7[2]);
    Lookup(kRelease, p5.m_value[1], p7[3]);
}

// A first-generation preset from third-generation values 0 to 23.
void SevenToFive(std::span<const uint32_t, SPreset7::kCnt> p7, SPreset5& p5) {
    p5.m_value.fill(0);
    p5.m_value[3] = 1;
    p5.m_value[4] = p7[4] <= 31 ? 0 : p7[4] <= 126 ? 1 : 2;
    p5.m_value[5] = p7[12] >= 101 ? 0 : p7[12] >= 51 ? 1 : 2;
    p5.m_value[0] = p7[2] == 127 ? 0 : p7[1] < 76 ? 2 : 1;
    p5.m_value[1] = p7[3] <= 22 ? 0 : p7[3] <= 38 ? 1 : p7[3] <= 49 ? 2 : 3;
}

std::span<uint32_t, SPreset7::kCnt> Shared(SPreset9& p9) {
    return std::span<uint32_t, SPreset7::kCnt>(p9.m_value.data(), SPreset7::kCnt);
}
std::span<const uint32_t, SPreset7::kCnt> Shared(const SPreset9& p9) {
    return std::span<const uint32_t, SPreset7::kCnt>(p9.m_value.data(), SPreset7::kCnt);
}

} // namespace

SPreset9::SPreset9() {
    const SPreset7 shared;
    std::copy(shared.m_value.begin(), shared.m_value.end(), m_value.begin());
    m_value[26] = 6;
}

void Convert(const SPreset5& from, SPreset7& to) {
    FivetoSeven(from, to.m_value);
}

void Convert(const SPreset7& from, SPreset5& to) {
    SevenToFive(from.m_value, to);
}

void Convert(const SPreset7& from, SPreset9& to) {
    const auto& p7 = from.m_value;
    auto& p9 = to.m_value;
    std::copy(p7.begin(), p7.end(), p9.begin());
    p9[26] = S_GetFltType(SPreset7::EFltType(p7[10]), SPreset7::EFltSlope(p7[11]), p7[12]);
    p9[25] = p7[4] / 32;
    to.m_flagB = false;
    p9[24] = p7[2] == 0 ? 1 : 0;
    p9[74] = p9[75] = p9[76] = p7[3];
    p9[77] = p9[78] = p9[79] = 0;
    const uint32_t k = p7[14] >= 1 && p7[14] <= 3 ? 4 * p7[14] : 0;
    p9[80] = p7[12];
    p9[81] = static_cast<uint32_t>(std::min<uint64_t>(uint64_t{p7[12]} + 2 * k, 127));
    p9[82] = static_cast<uint32_t>(std::min<uint64_t>(uint64_t{p7[12]} + 4 * k, 127));
    to.m_flagA = false;
    p9[84] = 0;
}

void Convert(const SPreset9& from, SPreset7& to) {
    std::copy_n(from.m_value.begin(), SPreset7::kCnt, to.m_value.begin());
}

void Convert(const SPreset9& from, SPreset5& to) {
    SevenToFive(Shared(from), to);
}

void Convert(const SPreset5& from, SPreset9& to) {
    FivetoSeven(from, Shared(to));
}

uint32_t S_GetFltType(SPreset7::EFltType type, SPreset7::EFltSlope slope, uint32_t frequency) {
    if (frequency == 127)
        return 6;
    switch (type) {
    case 0:
        return slope == 0 ? 2 : slope == 1 ? 1 : 0;
    case 6:
        return 3;
    case 7:
        return slope == 0 ? 5 : 4;
    default:
        return 1;
    }
}

} // namespace Dufa::VeskSmp
