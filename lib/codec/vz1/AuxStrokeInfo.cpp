/*
 * Defines the two atomic normalisation values shared by the whole process.
 */
#include "lib/codec/vz1/AuxStrokeInfo.h"

namespace Quarn::Codec::VZ1 {

std::atomic<bool> SAuxStrokeInfo::s_isGlobalNormalize{true};
std::atomic<int32_t> SAuxStrokeInfo::s_globalPeak14{0};

} // namespace Quarn::Codec::VZ1
