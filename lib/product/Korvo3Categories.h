#pragma once

// The category lists of the Korvo 3, which the Fenwy 6 and the Lumbra 3 and 4 share.

#include "lib/product/ProductBase.h"

#include <vector>

namespace Quarn::Product {

// For a piano bank appends its sound-library categories (0xFFFFFFFF for a bank without
// any), for a sample-library bank the category of its bank table; other lists answer 1.
int S_Korvo3BankToCategories(ECategoryIntrumentType type, uint32_t bank,
                             std::vector<SoundLibrary::CategoryID>& categories);

// Brass and wind samples (main << 16 | sub) are listed together: a solo or ensemble
// sample of one appends the same sub-category of the other. Nothing for any other category.
void MergeWoodWindAndBrass(SoundLibrary::CategoryID category,
                           std::vector<SoundLibrary::CategoryID>& categories);

} // namespace Quarn::Product
