#pragma once

#include "lib/foundation/util/EventHandlerEx.h"
#include "lib/protocol/port/PortUSB.h"
#include "lib/protocol/usb/PortUSBEvent.h"
#include "lib/usb/Event.h"
#include "lib/usb/Factory.h"
#include "lib/usb/StreamDuplex.h"

#include <wx/timer.h>

#include <memory>

namespace Quarn::Port {

// USB results as port results, and back (to find the text of a port code).
Dufa::Port::SResult ToPortResult(const USB::CResult& result);
USB::CResult ToUSBResult(const Dufa::Port::SResult& result);

// The protocol port over one USB device: it opens a stream for a device match record,
// hands every received frame to its protocols, and waits for the instrument to come back
// after it was unplugged or refused.
class CPortUSB : public CEventHandlerEx, public Dufa::Port::CPortUSBBase {
public:
    static constexpr int kReconnectTimerId = 22222;
    static constexpr int kReconnectDelayMs = 500;
    // The peer's receive buffer must hold a frame with room for data, and fit a slot's
    // write buffer; a device reporting less is refused, more is clamped.
    static constexpr uint32_t kMinPeerRecvBufferSize = 256;
    static constexpr uint32_t kMaxPeerRecvBufferSize = USB::CUSBMan::kBufferSize;

    CPortUSB(USB::CFactory* factory, const USB::CDeviceSpec& spec, wxEvtHandler* owner,
             USB::EPendingMode mode);
    CPortUSB(USB::CFactory* factory, wxEvtHandler* owner, USB::EPendingMode mode);
    ~CPortUSB() override;

    void Open(const USB::CDeviceSpec& spec);
    bool IsConnected() const { return m_stream && m_stream->IsOpen(); }
    const USB::CDeviceCap& GetDeviceCap() const;
    void Close();
    virtual bool Ignore();
    int HandleData(const void* bytes, unsigned int length);

    void RegisterProtocol(Dufa::Port::CProtocolBase* protocol) override;
    int Send(Dufa::Port::CProtocolBase* protocol, const Dufa::CBitStreamO& out) override;
    int SendAsync(Dufa::Port::CProtocolBase* protocol, const Dufa::CBitStreamO& out) override;
    int Reply(Dufa::Port::CProtocolBase*, const Dufa::CBitStreamO&) override { return 0; }
    int ReplyAsync(Dufa::Port::CProtocolBase*, const Dufa::CBitStreamO&) override { return -1; }
    void ReplyVoid() override {}
    unsigned int GetPeerRecvBufferSize() const override { return m_peerRecvBufferSize; }
    wxString GetNativeErrorString(const Dufa::Port::SResult& result) override;

private:
    void OpenStream();
    // Takes the open device's buffer size; refuses the device when it is unusable.
    void TakeBufferSize();
    void HandleFailure(const USB::CResult& result);
    void PostEvent(wxEventType type, const wxString& message);
    void SendAccessDenied();
    bool FromOwnStream(const USB::CEvent& event) const { return event.GetOrigin() == m_stream.get(); }

    void OnPassOn(USB::CEvent& event) { event.Skip(); }
    void OnAccessDenied(USB::CEvent& event);
    void OnStreamOpened(USB::CEvent& event);
    void OnStreamClosed(USB::CEvent& event);
    void OnStreamFailure(USB::CResultEvent& event);
    void OnBulkInput(USB::CIOEvent& event);
    void OnBulkWritten(USB::CIOEvent& event);
    void OnInterruptInput(USB::CIOEvent& event);
    void OnReconnect(wxTimerEvent& event);

    USB::CFactory* m_factory;
    std::unique_ptr<USB::CStreamDuplex> m_stream;
    std::unique_ptr<USB::CDeviceSpec> m_spec;
    uint32_t m_peerRecvBufferSize = 0;
    USB::EPendingMode m_pendingMode;
    wxTimer m_reconnect;
    signed char m_lastRefusing = -1;
};

} // namespace Quarn::Port
