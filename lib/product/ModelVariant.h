#pragma once

#include "lib/product/Product.h"

namespace Quarn::Product {

// The maker of one variant, for the families that pick the variant by OS version.
template <typename TModel> FVariant S_Variant() {
    return [](const SCaps& caps) { return std::make_unique<TModel>(caps); };
}

} // namespace Quarn::Product
