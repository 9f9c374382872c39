#pragma once

#include "lib/product/Partition.h"

namespace Quarn::Product {

// The program categories of the later piano-and-synth models: nineteen general ids with
// their general names, then the two electric pianos under names of their own.
void S_AddFullProgramCategories(SPartition& program);

} // namespace Quarn::Product
