#pragma once

#include "app/project/ParamIds.h"
#include "app/project/ParamObject.h"

namespace Project {

// The zone's 74 parameters: key mapping, imaging, the fixed, dynamic and
// tracking equaliser, and two import warnings held in memory only. Rows stand
// in file order, which follows the identifiers except that the bottom key
// comes before the top key.
template <> struct SParamTable<EParamZone> {
    static constexpr const char* kName = "zone";
    static constexpr uint32_t kCount = 74;
    // Rows 0 to 71 are stored in the project file; the two warnings are not.
    static constexpr uint32_t kStoredCount = 72;
    static const SAttribute s_attr[kCount];
};

} // namespace Project
