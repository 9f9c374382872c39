#include "lib/product/Product.h"

namespace Quarn::Product {

// Every model family adds the line that ties its instrument id to its maker here.
std::map<uint32_t, SFamily> KnownFamilies() {
    return {};
}

} // namespace Quarn::Product
