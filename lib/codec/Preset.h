#pragma once

#include <array>
#include <cstdint>

namespace Dufa::VeskSmp {

// The sample preset of the first and second format generations: decay, release, response and filter classes.
struct SPreset5 {
    static constexpr uint32_t kCnt = 9;
    std::array<uint32_t, kCnt> m_value{};
};

// The sample preset of the third format generation.
struct SPreset7 {
    static constexpr uint32_t kCnt = 24;
    enum EFltType : uint32_t {};
    enum EFltSlope : uint32_t {};

    std::array<uint32_t, kCnt> m_value{0,   127, 127, 0, 0, 0, 59, 127, 30, 0, 0, 0,
                                       127, 0,   0,   0, 0, 0, 0,  0,   0,  0, 0, 0};
};

// The sample preset of the fourth format generation: the third generation's 24 values, then its own.
// Index 83 (flag A) and 85 (flags B and C) are held in the flags, not in the value array.
struct SPreset9 {
    static constexpr uint32_t kCnt = 95;
    static constexpr uint32_t kTable1 = 65; // 3 x 3, row r and column c at 65 + 3r + c, signed
    static constexpr uint32_t kTable2 = 86; // 3 x 3, row r and column c at 86 + 3r + c

    SPreset9();

    std::array<uint32_t, kCnt> m_value{};
    bool m_flagA = false;
    bool m_flagB = false;
    bool m_flagC = false;
};

// The preset of a sample file, in all three views; whoever fills one view fills the others by conversion.
struct SPreset {
    SPreset5 m_p5;
    SPreset7 m_p7;
    SPreset9 m_p9;
};

void Convert(const SPreset5& from, SPreset7& to);
void Convert(const SPreset7& from, SPreset5& to);
void Convert(const SPreset7& from, SPreset9& to);
void Convert(const SPreset9& from, SPreset7& to);
void Convert(const SPreset9& from, SPreset5& to);
void Convert(const SPreset5& from, SPreset9& to);

// The filter type of the fourth generation for a third-generation filter (6 is off).
uint32_t S_GetFltType(SPreset7::EFltType type, SPreset7::EFltSlope slope, uint32_t frequency);

} // namespace Dufa::VeskSmp
