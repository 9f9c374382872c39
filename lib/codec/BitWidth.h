#pragma once

#include <bit>
#include <cstdint>

namespace Quarn::Codec {

// Bits of a value's two's-complement form: 1 for 0 and -1, n + 1 when its magnitude needs n bits.
constexpr int32_t GetBitWidth(int32_t value) {
    return 1 + static_cast<int32_t>(std::bit_width(static_cast<uint32_t>(value ^ (value >> 31))));
}

static_assert(GetBitWidth(0) == 1 && GetBitWidth(-1) == 1 && GetBitWidth(1) == 2 && GetBitWidth(-2) == 2);
static_assert(GetBitWidth(20000) == 16 && GetBitWidth(5000) == 14 && GetBitWidth(INT32_MIN) == 32);

} // namespace Quarn::Codec
