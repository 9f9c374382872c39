#pragma once

#include "lib/usb/Request.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Quarn::USB {

// The bus as the device layer sees it. Every call returns a native code (Result.h).
enum class EPipe { BulkIn, BulkOut, Interrupt };

struct SDeviceDescriptor {
    uint16_t vendorId = 0;
    uint16_t productId = 0;
    // Stable while the device stays plugged in; a removal names the device by it.
    uint32_t location = 0;
    uint8_t manufacturerIndex = 0;
    uint8_t productIndex = 0;
    uint8_t serialIndex = 0;
    uint8_t numConfigurations = 0;
    // Of the first interface.
    uint8_t numEndpoints = 0;
};

// Receives the completions of an open device, on that device's own thread.
class ITransferSink {
public:
    virtual ~ITransferSink() = default;
    virtual void TransferDone(EPipe pipe, int32_t native, size_t bytes) = 0;
};

// A device opened and its first interface claimed, with one thread for its completions.
// Destroying it cancels what is pending and ends the thread; no completion runs afterwards.
class IOpenDevice {
public:
    virtual ~IOpenDevice() = default;
    virtual bool HasInterruptPipe() const = 0;
    // Starts a transfer; the buffer must stay valid until its completion.
    virtual int32_t Submit(EPipe pipe, uint8_t* buffer, size_t length) = 0;
    virtual int32_t TransferSync(EPipe pipe, uint8_t* buffer, size_t length, unsigned int timeoutMs,
                                 size_t& transferred) = 0;
    // The pending transfer of the pipe completes as aborted.
    virtual void Cancel(EPipe pipe) = 0;
};

// Arrivals and removals, and the system's sleep and wake, delivered on the main thread.
class IBackendListener {
public:
    virtual ~IBackendListener() = default;
    virtual void DeviceArrived(uint32_t nativeId) = 0;
    virtual void DeviceLeft(uint32_t location) = 0;
    // The system goes to sleep once this returns.
    virtual void SystemWillSleep() = 0;
    virtual void SystemHasPoweredOn() = 0;
};

class IBackend {
public:
    virtual ~IBackend() = default;
    // Hot-plug, sleep and wake notifications start once a listener is set; nullptr stops them.
    virtual void SetListener(IBackendListener* listener) = 0;
    // The native ids of every device on the bus now.
    virtual std::vector<uint32_t> Enumerate() = 0;
    virtual int32_t Describe(uint32_t nativeId, SDeviceDescriptor& descriptor) = 0;
    // A synchronous control transfer on the default pipe of an unopened device.
    virtual int32_t ControlRequest(uint32_t nativeId, const Dufa::USB::Request::SDeviceRequest& request,
                                   uint8_t* data, size_t& transferred) = 0;
    // kNativeExclusiveAccess when another program holds the device.
    virtual int32_t Open(uint32_t nativeId, ITransferSink* sink, std::unique_ptr<IOpenDevice>& device) = 0;
};

} // namespace Quarn::USB
