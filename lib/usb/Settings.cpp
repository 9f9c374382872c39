#include "lib/usb/Settings.h"

#include <atomic>

namespace Quarn::USB {

namespace {
std::atomic<uint16_t> gVendorId{kDefaultVendorId};
std::string gSystemBusAddress;
} // namespace

uint16_t GetVendorId() {
    return gVendorId;
}
void SetVendorId(uint16_t vendorId) {
    gVendorId = vendorId;
}

std::string GetSystemBusAddress() {
    return gSystemBusAddress;
}
void SetSystemBusAddress(const std::string& address) {
    gSystemBusAddress = address;
}

STimings& Timings() {
    static STimings timings;
    return timings;
}

} // namespace Quarn::USB
