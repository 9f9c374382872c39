#include "lib/foundation/Hash.h"

#include <cstring>

namespace Dufa::Hash {

uint32_t Get(const char* text) {
    constexpr uint32_t m = 0x5BD1E995u;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    size_t left = std::strlen(text);
    uint32_t h = static_cast<uint32_t>(left);
    for (; left >= 4; left -= 4, bytes += 4) {
        uint32_t k =
            (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) | (uint32_t{bytes[2]} << 8) | bytes[3];
        k *= m;
        k ^= k >> 24;
        k *= m;
        h *= m;
        h ^= k;
    }
    switch (left) {
    case 3:
        h ^= uint32_t{bytes[2]} << 16;
        [[fallthrough]];
    case 2:
        h ^= uint32_t{bytes[1]} << 8;
        [[fallthrough]];
    case 1:
        h ^= bytes[0];
        h *= m;
    }
    h ^= h >> 13;
    h *= m;
    h ^= h >> 15;
    return h == 0 ? 1 : h;
}

} // namespace Dufa::Hash
