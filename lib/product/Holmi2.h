#pragma once

#include "lib/product/Lumbra6Family.h"

namespace Quarn::Product {

// The Vesk Holmi 2: the Lumbra 6 layout under its own names.
class CHolmi2 : public CLumbra6Family {
public:
    explicit CHolmi2(const SCaps& caps);
};

} // namespace Quarn::Product
