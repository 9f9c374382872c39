#pragma once

#include "lib/product/Lumbra6Family.h"

namespace Quarn::Product {

// The Vesk Lumbra 6: the newest of the Lumbra line.
class CLumbra6 : public CLumbra6Family {
public:
    explicit CLumbra6(const SCaps& caps);
};

} // namespace Quarn::Product
