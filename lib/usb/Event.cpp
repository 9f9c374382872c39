#include "lib/usb/Event.h"

namespace Quarn::USB {

wxDEFINE_EVENT(EVT_USB, CEvent);
wxDEFINE_EVENT(EVT_USB_DEVICE_ADDED, CEvent);
wxDEFINE_EVENT(EVT_USB_DEVICE_REMOVED, CEvent);
wxDEFINE_EVENT(EVT_USB_DEVICE_ACCESS_DENIED, CEvent);
wxDEFINE_EVENT(EVT_USB_DEVICE_EXCEPTION, CEvent);
wxDEFINE_EVENT(EVT_USB_STREAM_FAILURE, CResultEvent);
wxDEFINE_EVENT(EVT_USB_STREAM_CLOSED, CEvent);
wxDEFINE_EVENT(EVT_USB_STREAM_OPENED, CEvent);
wxDEFINE_EVENT(EVT_USB_IO_STREAM_BULK_INPUT, CIOEvent);
wxDEFINE_EVENT(EVT_USB_IO_STREAM_INTERRUPT_INPUT, CIOEvent);
wxDEFINE_EVENT(EVT_USB_IO_STREAM_BULK_WRITTEN, CIOEvent);

CEvent::CEvent(wxEventType eventType, signed char deviceId, int id, const wxString& message)
    : wxEvent(id, eventType), m_deviceId(deviceId), m_message(message) {}

CResultEvent::CResultEvent(wxEventType eventType, signed char deviceId, int id)
    : CEvent(eventType, deviceId, id, wxString()) {}

void CIOEvent::CopyDataIntoEvent(const void* data, unsigned long size) {
    m_size = size;
    if (data && size != 0)
        m_data.assign(static_cast<const unsigned char*>(data),
                      static_cast<const unsigned char*>(data) + size);
    else
        m_data.clear();
}

} // namespace Quarn::USB
