#include "app/project/System.h"

namespace Project {

// Every row has the whole version window; the project file never uses it.
// clang-format off
const SAttribute SParamTable<EParamSystem>::s_attr[SParamTable<EParamSystem>::kCount] = {
    SAttribute::S_Row<float>(0, "volume", 0.0f, 1.0f, 0.75f, 10, 54),
    SAttribute::S_Bool(1, "playerOpen", true, 10, 54),
    SAttribute::S_Bool(2, "autoFocus", true, 10, 54),
    SAttribute::S_Bool(3, "download", true, 10, 54),
    SAttribute::S_Row<uint32_t>(4, "vsmpSize", 0, 2147483647u, 0, 10, 54),
    SAttribute::S_Bool(5, "loopTrim", false, 10, 54),
    SAttribute::S_Row<int32_t>(6, "tabFocus", 0, 10, 0, 10, 54),
    SAttribute::S_Row<int32_t>(7, "instLoNote", 0, 63, 36, 10, 54),
    SAttribute::S_Row<int32_t>(8, "instHiNote", 64, 127, 96, 10, 54),
    SAttribute::S_Bool(9, "loopQuant", true, 10, 54),
    SAttribute::S_Bool(10, "loopOut", true, 10, 54),
    SAttribute::S_Bool(11, "playKbd", true, 10, 54),
};
// clang-format on

} // namespace Project
