#pragma once

#include <cstdint>

// The vocabulary of the instrument's sample file shared by the codec, the instrument models and the views.
namespace Dufa::VeskSmp {

// Format generation of a sample file; 1 and 2 take the extension "vsmp", 3 "vsmp3", 4 "vsmp4".
enum EFormat : uint32_t { kFormatNone = 0, kFormat1 = 1, kFormat2 = 2, kFormat3 = 3, kFormat4 = 4 };
// Variant within a generation: generation 3 has A (0) and B (1).
enum ESubFormat : uint32_t { kSubFormatA = 0, kSubFormatB = 1 };
// Codec metric of generations 3 and 4: 1 the 24-bit processor, 2 the 32-bit one.
enum EMetric : uint32_t { kMetricVoid = 0, kMetric24 = 1, kMetric32 = 2 };

enum EZoneMode : uint32_t {};
enum EZonePlayback : uint32_t {};
enum EUnisonMode : uint32_t {};
enum EUnisonBlockMode : uint32_t {};
enum ERandomMode : uint32_t {};
enum EStrokeType : uint32_t {};
enum EEmphasisMode : uint32_t { kEmphasisNone = 0, kEmphasis1 = 1, kEmphasis2 = 2 };
// Key allocation of a first-generation file: 1 and 2 make its zones mode 1.
enum EAllocatorMode : uint32_t {};

// The generation that a file header section of the given version announces, or 0.
EFormat TranslateFormat(uint32_t version);

} // namespace Dufa::VeskSmp
