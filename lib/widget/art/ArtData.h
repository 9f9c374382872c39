#pragma once

// The icons embedded in the program: for each size, the PNG file of every icon and
// its length in bytes, indexed by the icon's identifier.

#include <cstdint>

namespace Quarn::Art {

inline constexpr int kIconCount = 19;

extern const unsigned char* const s_kPtrPng16[kIconCount];
extern const unsigned char* const s_kPtrPng32[kIconCount];
extern const unsigned char* const s_kPtrPng48[kIconCount];
extern const unsigned char* const s_kPtrPng64[kIconCount];
extern const unsigned char* const s_kPtrPng96[kIconCount];
extern const uint32_t s_kSizePng16[kIconCount];
extern const uint32_t s_kSizePng32[kIconCount];
extern const uint32_t s_kSizePng48[kIconCount];
extern const uint32_t s_kSizePng64[kIconCount];
extern const uint32_t s_kSizePng96[kIconCount];

} // namespace Quarn::Art
