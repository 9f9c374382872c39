#pragma once

#include "lib/foundation/util/EventHandlerEx.h"
#include "lib/usb/Backend.h"
#include "lib/usb/DeviceCap.h"
#include "lib/usb/UsbMan.h"

#include <memory>

namespace Quarn::USB {

class CStreamDuplex;

// 0: when no matching device is free, OpenDevice answers a waiting stream; other values: none.
enum EPendingMode { kPendingWait = 0, kPendingNone = 1 };

// The one owner of the device manager: reports devices arriving, leaving and failing as
// events along its handler chain, and opens matching devices as duplex streams.
class CFactory : public CEventHandlerEx, private IFactoryCallback {
public:
    static constexpr int kSlotCount = 20;

    // Without a backend the platform's bus is used.
    CFactory(wxEvtHandler* handler, int eventId, std::unique_ptr<IBackend> backend = nullptr);
    explicit CFactory(int eventId) : CFactory(nullptr, eventId) {}
    ~CFactory() override;

    int GetDeviceCount() const { return m_manager->GetDeviceDriverCount(); }
    const CDeviceCap* GetDeviceCap(signed char slot) const { return m_manager->GetCaps(slot); }
    void Ignore(signed char slot) { m_manager->IgnorePort(slot, true); }
    void RescanAllDevices() {}
    // A new stream owned by the caller, or none.
    CStreamDuplex* OpenDevice(const CDeviceSpec& spec, wxEvtHandler* handler, int eventId, EPendingMode mode);
    CStreamDuplex* OpenDevice(const CDeviceSpec& spec, EPendingMode mode) {
        return OpenDevice(spec, nullptr, 0, mode);
    }
    CUSBMan& GetManager() const { return *m_manager; }

private:
    void DeviceAddedCallback(signed char slot) override;
    void DeviceRemovedCallback(signed char slot) override;
    void ErrorCallback(const CResult& result) override;
    void ErrorCallback(signed char slot, const CResult& result) override;
    void SendEvent(wxEventType type, signed char slot, const wxString& message);

    std::unique_ptr<CUSBMan> m_manager;
};

// The bus of this platform: libusb, or for the end-to-end tests of the program the test
// peer at the local socket that VESK_TEST_INSTRUMENT names.
std::unique_ptr<IBackend> MakePlatformBackend();
std::unique_ptr<IBackend> MakeLibusbBackend();

} // namespace Quarn::USB
