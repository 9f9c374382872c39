#pragma once

#include "lib/product/PartitionKinds.h"
#include "lib/product/ProductBase.h"

#include <memory>

namespace Quarn::Product {

// The second-generation sample library once the unit's OS version and build both reach
// the given ones, the first before.
std::unique_ptr<SPartitionSampLib> S_NewSampLibV1OrV2(const SCaps& caps, uint32_t osVersionV2,
                                                      uint32_t buildV2);

} // namespace Quarn::Product
