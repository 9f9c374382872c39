#pragma once

#include "lib/foundation/util/EventHandlerEx.h"
#include "lib/usb/DeviceCap.h"
#include "lib/usb/Event.h"
#include "lib/usb/InputCredit.h"
#include "lib/usb/UsbMan.h"

#include <atomic>
#include <memory>

namespace Quarn::USB {

class CFactory;

// One user's connection to a device slot. It posts every completion of the device's
// thread as a queued event to its handler and, while it has no device, waits for a
// matching one to arrive. Its input events wait in the handler's queue within the bound of
// its CInputCredit: past it the device is not read until the handler has caught up, so a
// device that sends without being asked cannot queue events without bound, and every
// completion keeps its place among the other events of the handler (a device's removal
// among them).
class CStreamDuplex : public CEventHandlerEx, public IStreamCallback {
public:
    static constexpr signed char kNoDevice = -1;

    // A stream on a registered slot, opened at once.
    CStreamDuplex(CFactory* factory, signed char deviceId, wxEvtHandler* handler, int eventId);
    // A waiting stream that takes the first matching device that arrives.
    CStreamDuplex(CFactory* factory, const CDeviceSpec& spec, wxEvtHandler* handler, int eventId);
    ~CStreamDuplex() override;

    void Close();
    void AcceptEvents(bool accept) { m_acceptEvents = accept; }
    signed char GetDeviceID() const { return m_deviceId; }
    bool IsOpen() const;
    const CDeviceCap* GetDeviceCap() const;
    unsigned long WriteSync(const void* data, unsigned long length);
    int WriteAsync(const void* data, unsigned long length, void* userData);
    static wxString GetNativeErrorString(const CResult& result) { return USB::GetNativeErrorString(result); }

    void InterruptInputCallback(const CResult& result, void* data, unsigned long length) override;
    void BulkInputCallback(const CResult& result, void* data, unsigned long length) override;
    void BulkWrittenCallback(const CResult& result, unsigned long length, void* userData,
                             int transactionId) override;
    void ErrorCallback(const CResult& result) override;
    void StreamClosedCallback() override;
    bool MayReadOn(EPipe pipe) override { return m_credit->MayReadOn(pipe); }

private:
    void OnDeviceAdded(CEvent& event);
    // Opens the slot and posts opened, or the failure.
    bool OpenSlot(signed char slot);
    void Post(CEvent& event);
    void PostInput(wxEventType type, const CResult& result, void* data, unsigned long length);
    CUSBMan& Manager() const;
    // Reads on the held pipe of the stream's device.
    std::shared_ptr<CInputCredit> MakeCredit();

    CFactory* m_factory;
    std::atomic<signed char> m_deviceId;
    CDeviceSpec m_spec;
    std::atomic<bool> m_acceptEvents{true};
    // Shared with the input events still queued, which may outlive the stream.
    std::shared_ptr<CInputCredit> m_credit;
};

} // namespace Quarn::USB
