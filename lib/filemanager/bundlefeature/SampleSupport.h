#pragma once

#include <cstdint>

namespace Quarn::FileManager::Feature {

// Whether the connected model stores samples.
enum ESampleSupport : uint32_t { kSampleSupport_No = 0, kSampleSupport_Yes = 1 };

} // namespace Quarn::FileManager::Feature
