#pragma once

#include <cstdint>

namespace Project {

// The editor pages; the system parameter tabFocus holds one of these.
enum class ETabId : int32_t {
    kImport = 0,
    kLoop = 1,
    kStart = 2,
    kStart2nd = 3,
    kInstrument = 4,
    kEqualizer = 5,
    kSampPreset = 6,
    kSimple = 7,
    kSynth = 8,
    kEncode = 9,
};

} // namespace Project
