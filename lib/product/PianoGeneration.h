#pragma once

#include "lib/product/PartitionKinds.h"
#include "lib/product/ProductBase.h"

#include <memory>

namespace Quarn::Product {

// The piano partition of the sixth piano-file generation once the unit's OS version
// reaches the given one, of the fifth before.
std::unique_ptr<SPartitionPianoV5> S_NewPianoV5OrV6(const SCaps& caps, uint32_t osVersionV6);

} // namespace Quarn::Product
