/*
 * Keeps the maker table in a function-local static, built empty on first use.
 */
#include "lib/filemanager/feature/FeatureMakers.h"

namespace Quarn::FileManager::Feature {

std::array<FMakeFeature, kFeatureSlotCnt>& FeatureMakers() {
    static std::array<FMakeFeature, kFeatureSlotCnt> makers;
    return makers;
}

} // namespace Quarn::FileManager::Feature
