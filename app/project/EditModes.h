#pragma once

#include <cstdint>

namespace Project {

// How a stroke parameter is set.
enum class EStrokeSet : int32_t {
    kNormal = 0, // the stroke applies its own limits
    kForce = 1,  // loop length, loop start, start and second start push the positions they depend on
};

// Whether moving the focus keeps the selections.
enum class EMultiSel : int32_t {
    kSingle = 0, // the selections are cleared first
    kMulti = 1,
};

} // namespace Project
