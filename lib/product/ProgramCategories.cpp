#include "lib/product/ProgramCategories.h"

namespace Quarn::Product {

void S_AddFullProgramCategories(SPartition& program) {
    for (const int32_t number : {0, 1, 27, 30, 4, 5, 21, 28, 6, 7, 8, 10, 11, 12, 22, 13, 2, 14, 17})
        program.Category_Add(static_cast<uint32_t>(number), SPartition::S_Category_GetName(number));
    program.Category_Add(23, "EPiano1");
    program.Category_Add(24, "EPiano2");
}

} // namespace Quarn::Product
