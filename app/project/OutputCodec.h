#pragma once

#include <cstdint>

namespace Project {

// The output-codec value of a project: the row, 0 to 4, of the table of output codecs.
enum EOutputCodec : int32_t {};

} // namespace Project
