#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace Quarn::USB {

// The maker's USB vendor id; only devices carrying it are registered. The default is a
// placeholder until the maker's id is configured.
constexpr uint16_t kDefaultVendorId = 0xFFFE;
uint16_t GetVendorId();
void SetVendorId(uint16_t vendorId);

// The D-Bus address on which the system announces sleep and wake; empty (the default)
// is the system bus. Read on the main thread when the device manager starts listening.
std::string GetSystemBusAddress();
void SetSystemBusAddress(const std::string& address);

// Waits of the device layer; tests shorten them.
struct STimings {
    std::chrono::milliseconds startupScan{250};
    std::chrono::milliseconds openRetry{50};
    int openRetries = 10;
    // How long a write waits for the previous one on its slot.
    std::chrono::milliseconds writeWait{5000};
    std::chrono::milliseconds interruptRearm{10};
    unsigned int syncWriteTimeoutMs = 5000;
    unsigned int syncReadTimeoutMs = 1000;
};
STimings& Timings();

} // namespace Quarn::USB
