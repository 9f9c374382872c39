#pragma once

// The built-in sound names: NUL-padded ASCII fields, no two with the same hash within a
// table. Piano names end in a version, most with a size word before it; sample-library
// names have no version.

#include <cstddef>

namespace Quarn::InstrumentNames {

constexpr size_t kPianoField = 56;
constexpr size_t kSampLibField = 60;

extern const char g_instrListPiano[][kPianoField];
extern const size_t g_instrListPianoCnt;
extern const char g_instrListSampLib[][kSampLibField];
extern const size_t g_instrListSampLibCnt;

} // namespace Quarn::InstrumentNames
