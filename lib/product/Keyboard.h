#pragma once

#include <cstdint>

namespace Quarn::Product {

// The key range of one model's keyboard.
struct SKeyboard {
    uint32_t loKey;
    uint32_t hiKey;
};

} // namespace Quarn::Product
