#pragma once

#include "lib/product/ProductBase.h"

#include <vector>

namespace Quarn::Product {

// The sound-library categories listed together with a sample category (main << 16 | sub),
// appended in a fixed order: (10, 0), (10, 4) and (10, 7) with each other, and (1, 0) with
// (10, 3). Nothing for any other category.
void MergeSynthCategories(SoundLibrary::CategoryID category,
                          std::vector<SoundLibrary::CategoryID>& categories);

} // namespace Quarn::Product
