#pragma once

#include <cstdint>

namespace Quarn::Codec {

// How the encoder input scales a stroke's samples to the target bit depth.
enum ENormalizeEncode : int32_t {
    kNormalizeEncode_Depth = 0, // by the difference of target and source bit depth
    kNormalizeEncode_Off = 1,   // never
    kNormalizeEncode_Peak = 2,  // by the width of the stroke's true peak
};

} // namespace Quarn::Codec
