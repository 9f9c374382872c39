#include "lib/usb/Factory.h"

#include "lib/usb/Event.h"
#include "lib/usb/StreamDuplex.h"
#include "lib/usb/socket/SocketBackend.h"

#include <cstdlib>

namespace Quarn::USB {

CFactory::CFactory(wxEvtHandler* handler, int eventId, std::unique_ptr<IBackend> backend)
    : CEventHandlerEx(eventId) {
    SetEventHandler(handler);
    m_manager = std::make_unique<CUSBMan>(static_cast<IFactoryCallback&>(*this), kSlotCount,
                                          backend ? std::move(backend) : MakePlatformBackend());
    m_manager->RequestDeviceListUpdate();
}

CFactory::~CFactory() = default;

CStreamDuplex* CFactory::OpenDevice(const CDeviceSpec& spec, wxEvtHandler* handler, int eventId,
                                    EPendingMode mode) {
    // Every slot is looked at: a device may stay registered above a slot freed by another.
    for (int slot = 0; slot < m_manager->GetSlotCount(); ++slot) {
        const CDeviceCap* caps = m_manager->GetCaps(static_cast<signed char>(slot));
        if (caps && caps->IsCompatible(spec) && !caps->IsIgnored() &&
            !m_manager->IsPortOpen(static_cast<signed char>(slot)))
            return new CStreamDuplex(this, static_cast<signed char>(slot), handler, eventId);
    }
    if (mode != kPendingWait)
        return nullptr;
    return new CStreamDuplex(this, spec, handler, eventId);
}

std::unique_ptr<IBackend> MakePlatformBackend() {
    // The one place the test switch is read.
    if (const char* path = std::getenv("VESK_TEST_INSTRUMENT"); path && *path)
        return Socket::MakeSocketBackend(path);
    return MakeLibusbBackend();
}

void CFactory::SendEvent(wxEventType type, signed char slot, const wxString& message) {
    CEvent event(type, slot, GetEventID(), message);
    EmitPendingEvent(event);
}

void CFactory::DeviceAddedCallback(signed char slot) {
    SendEvent(EVT_USB_DEVICE_ADDED, slot, wxString());
}

void CFactory::DeviceRemovedCallback(signed char slot) {
    SendEvent(EVT_USB_DEVICE_REMOVED, slot, wxString());
}

void CFactory::ErrorCallback(const CResult& result) {
    ErrorCallback(-1, result);
}

void CFactory::ErrorCallback(signed char slot, const CResult& result) {
    SendEvent(result.type == kAccessDenied ? EVT_USB_DEVICE_ACCESS_DENIED : EVT_USB_DEVICE_EXCEPTION, slot,
              GetNativeErrorString(result));
}

} // namespace Quarn::USB
