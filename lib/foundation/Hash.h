#pragma once

#include <cstdint>

namespace Dufa::Hash {

// A 32-bit hash of the bytes before the terminating NUL: MurmurHash2 with seed
// 0, four-byte blocks read big-endian. Never 0, so 0 can mean "no hash".
uint32_t Get(const char* text);

} // namespace Dufa::Hash
