#pragma once

#include "lib/usb/Result.h"

#include <wx/event.h>

#include <memory>
#include <vector>

namespace Quarn::USB {

class CInputPlace;
class CStreamDuplex;

// An event of the device layer: the slot it concerns (-1 for none), the stream that sent it
// and a message.
class CEvent : public wxEvent {
public:
    CEvent(wxEventType eventType, signed char deviceId, int id, const wxString& message);

    signed char GetDeviceID() const { return m_deviceId; }
    const wxString& GetMessage() const { return m_message; }
    void SetOrigin(CStreamDuplex* origin) { m_origin = origin; }
    CStreamDuplex* GetOrigin() const { return m_origin; }
    wxEvent* Clone() const override { return new CEvent(*this); }

private:
    signed char m_deviceId;
    CStreamDuplex* m_origin = nullptr;
    wxString m_message;
};

class CResultEvent : public CEvent {
public:
    CResultEvent(wxEventType eventType, signed char deviceId, int id);

    const CResult& GetResult() const { return m_result; }
    void SetResult(const CResult& result) { m_result = result; }
    wxEvent* Clone() const override { return new CResultEvent(*this); }

private:
    CResult m_result;
};

// A completed transfer. Every copy owns its bytes, so the slot's buffer is free again as
// soon as the event has been queued.
class CIOEvent : public CResultEvent {
public:
    using CResultEvent::CResultEvent;

    void CopyDataIntoEvent(const void* data, unsigned long size);
    const unsigned char* GetData() const { return m_data.empty() ? nullptr : m_data.data(); }
    unsigned long GetDataSize() const { return m_size; }
    // The size without bytes, as a write completion reports it.
    void SetDataSize(unsigned long size) { m_size = size; }
    void SetUserData(void* userData) { m_userData = userData; }
    void* GetUserData() const { return m_userData; }
    void SetTransactionID(int transactionId) { m_transactionId = transactionId; }
    int GetTransactionID() const { return m_transactionId; }
    // An input keeps its place in its stream's bound until the event and every copy are gone.
    void HoldPlace(std::shared_ptr<const CInputPlace> place) { m_place = std::move(place); }
    wxEvent* Clone() const override { return new CIOEvent(*this); }

private:
    std::shared_ptr<const CInputPlace> m_place;
    std::vector<unsigned char> m_data;
    unsigned long m_size = 0;
    void* m_userData = nullptr;
    int m_transactionId = -1;
};

wxDECLARE_EVENT(EVT_USB, CEvent);
wxDECLARE_EVENT(EVT_USB_DEVICE_ADDED, CEvent);
wxDECLARE_EVENT(EVT_USB_DEVICE_REMOVED, CEvent);
wxDECLARE_EVENT(EVT_USB_DEVICE_ACCESS_DENIED, CEvent);
wxDECLARE_EVENT(EVT_USB_DEVICE_EXCEPTION, CEvent);
wxDECLARE_EVENT(EVT_USB_STREAM_FAILURE, CResultEvent);
wxDECLARE_EVENT(EVT_USB_STREAM_CLOSED, CEvent);
wxDECLARE_EVENT(EVT_USB_STREAM_OPENED, CEvent);
wxDECLARE_EVENT(EVT_USB_IO_STREAM_BULK_INPUT, CIOEvent);
wxDECLARE_EVENT(EVT_USB_IO_STREAM_INTERRUPT_INPUT, CIOEvent);
wxDECLARE_EVENT(EVT_USB_IO_STREAM_BULK_WRITTEN, CIOEvent);

} // namespace Quarn::USB
