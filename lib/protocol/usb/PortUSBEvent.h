/*
 * Defines the events a USB port sends to its owner: the plain one carries a text, the extended one
 * adds a number, which is -1 until set.
 */
#pragma once

#include <wx/event.h>

namespace Quarn::Port {

// What the USB port tells its owner: a message, and for access denied the refusing device.
class CPortUSBEvent : public wxEvent {
public:
    CPortUSBEvent(wxEventType type, int id) : wxEvent(id, type) {}
    void SetMsg(const wxString& message) { m_message = message; }
    const wxString& GetMsg() const { return m_message; }
    wxEvent* Clone() const override { return new CPortUSBEvent(*this); }

private:
    wxString m_message;
};

class CPortUSBEventEx : public CPortUSBEvent {
public:
    using CPortUSBEvent::CPortUSBEvent;
    void SetInt(int32_t value) { m_value = value; }
    int32_t GetInt() const { return m_value; }
    // wxWidgets copies queued events through Clone. Without this override the copy would be a
    // plain CPortUSBEvent and lose m_value.
    wxEvent* Clone() const override { return new CPortUSBEventEx(*this); }

private:
    int32_t m_value = -1;
};

wxDECLARE_EVENT(EVT_PORTUSB_OPENED, CPortUSBEvent);
wxDECLARE_EVENT(EVT_PORTUSB_CLOSED, CPortUSBEvent);
wxDECLARE_EVENT(EVT_PORTUSB_FAILURE, CPortUSBEvent);
wxDECLARE_EVENT(EVT_PORTUSB_ACCESS_DENIED, CPortUSBEventEx);

} // namespace Quarn::Port
