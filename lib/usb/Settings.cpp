#include "lib/usb/Settings.h"

#include <atomic>

namespace Quarn::USB {

namespace {
std::atomic<uint16_t> gVendorId{kDefaultVendorId};
}

uint16_t GetVendorId() {
    return gVendorId;
}
void SetVendorId(uint16_t vendorId) {
    gVendorId = vendorId;
}

STimings& Timings() {
    static STimings timings;
    return timings;
}

} // namespace Quarn::USB
