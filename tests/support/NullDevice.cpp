/*
 * Joins a module path, given as a string literal macro, into the line.
 */
#include "tests/support/NullDevice.h"

namespace TestSupport {

std::string NullDeviceType() {
    return "pcm_type.vesk_null { lib \"" VESK_NULL_PCM_MODULE "\" }\n";
}

} // namespace TestSupport
