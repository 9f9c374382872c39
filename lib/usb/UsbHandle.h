#pragma once

#include "lib/usb/Backend.h"
#include "lib/usb/DeviceCap.h"

#include <memory>

namespace Quarn::USB {

// One registered device: its identity, read when it arrives, and while a port has it
// open, the open device with its completion thread.
class CUSBHandle {
public:
    // Reads the device's identity; a device of another maker gets its vendor id only.
    CUSBHandle(IBackend& backend, signed char deviceId, uint32_t nativeId);
    ~CUSBHandle();
    CUSBHandle(const CUSBHandle&) = delete;
    CUSBHandle& operator=(const CUSBHandle&) = delete;

    CDeviceCap& GetCaps() { return m_caps; }
    const CDeviceCap& GetCaps() const { return m_caps; }
    uint32_t GetLocation() const { return m_location; }
    bool IsOpen() const { return m_device != nullptr; }
    IOpenDevice* GetDevice() const { return m_device.get(); }

    // Opens the device exclusively, retrying while another program holds it; throws
    // XUSBException (type 2 when still held, 1 on any other refusal).
    void OpenDevice(ITransferSink* sink);
    // Cancels the pending transfers and ends the completion thread.
    void Close();

private:
    void QueryDeviceCapabilities();
    // Answers true when the device answered (an overrun counts as answered).
    bool VendorRequest(const Dufa::USB::Request::SDeviceRequest& request, uint32_t& value);
    wxString ReadString(uint8_t index);

    IBackend& m_backend;
    uint32_t m_nativeId;
    uint32_t m_location = 0;
    CDeviceCap m_caps;
    std::unique_ptr<IOpenDevice> m_device;
};

} // namespace Quarn::USB
