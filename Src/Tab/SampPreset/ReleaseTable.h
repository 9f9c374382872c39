#pragma once

#include <array>
#include <cstdint>

// The release time of the embedded preset: a value from 0 to 127 and the time each
// value stands for, and the ten values the page's buttons choose.
namespace ReleaseTable {

inline constexpr int32_t kMinValue = 0;
inline constexpr int32_t kMaxValue = 127;

// The release value of each button, from "25 ms" to "15 s".
inline constexpr std::array<int32_t, 10> s_fixRelVal = {17, 23, 30, 40, 49, 59, 72, 83, 96, 104};

// "3.0 ms" for 0 up to "45 s" for 127; an empty text outside that range.
const char* GetReleaseText(int32_t value);

} // namespace ReleaseTable
