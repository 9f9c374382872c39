#pragma once

#include <cstdint>

namespace Dufa::VeskSmp {

// Pre-emphasis of a stroke: 0 none, 1 and 2 the two filters the instrument undoes on playback.
enum EEmphasisMode : int32_t {
    kEmphasis_None = 0,
    kEmphasis_1 = 1,
    kEmphasis_2 = 2,
};

} // namespace Dufa::VeskSmp
