#include "lib/usb/StreamDuplex.h"

#include "lib/usb/Factory.h"

namespace Quarn::USB {

CStreamDuplex::CStreamDuplex(CFactory* factory, signed char deviceId, wxEvtHandler* handler, int eventId)
    : CEventHandlerEx(eventId), m_factory(factory), m_deviceId(deviceId),
      m_spec(-1, Dufa::USB::kInterfaceMain), m_credit(MakeCredit()) {
    SetEventHandler(handler);
    Bind(EVT_USB_DEVICE_ADDED, &CStreamDuplex::OnDeviceAdded, this);
    if (OpenSlot(deviceId)) {
        const CDeviceCap* caps = GetDeviceCap();
        m_spec = CDeviceSpec(caps->GetProductID(), caps->GetInterfaceType());
    }
    m_factory->PushEventHandler(this);
}

CStreamDuplex::CStreamDuplex(CFactory* factory, const CDeviceSpec& spec, wxEvtHandler* handler, int eventId)
    : CEventHandlerEx(eventId), m_factory(factory), m_deviceId(kNoDevice), m_spec(spec),
      m_credit(MakeCredit()) {
    SetEventHandler(handler);
    Bind(EVT_USB_DEVICE_ADDED, &CStreamDuplex::OnDeviceAdded, this);
    m_factory->PushEventHandler(this);
}

CStreamDuplex::~CStreamDuplex() {
    m_factory->RemoveEventHandler(this);
    m_credit->Detach();
    Close();
}

std::shared_ptr<CInputCredit> CStreamDuplex::MakeCredit() {
    return std::make_shared<CInputCredit>([this](EPipe pipe) { Manager().ResumeReading(m_deviceId, pipe); });
}

CUSBMan& CStreamDuplex::Manager() const {
    return m_factory->GetManager();
}

bool CStreamDuplex::OpenSlot(signed char slot) {
    // A read held on an earlier device is not this one's.
    m_credit->Forget();
    try {
        Manager().OpenPort(slot, this, true);
    } catch (const XUSBException& failure) {
        CResultEvent event(EVT_USB_STREAM_FAILURE, m_deviceId, GetEventID());
        event.SetResult(failure.GetResult());
        Post(event);
        return false;
    }
    CEvent event(EVT_USB_STREAM_OPENED, m_deviceId, GetEventID(), wxString());
    Post(event);
    return true;
}

void CStreamDuplex::OnDeviceAdded(CEvent& event) {
    if (!m_acceptEvents)
        return;
    const CDeviceCap* caps = Manager().GetCaps(event.GetDeviceID());
    if (!caps)
        return;
    if (m_deviceId != kNoDevice || !caps->IsCompatible(m_spec)) {
        event.Skip();
        return;
    }
    m_deviceId = event.GetDeviceID();
    if (!OpenSlot(m_deviceId))
        m_deviceId = kNoDevice;
}

void CStreamDuplex::Close() {
    if (m_deviceId != kNoDevice && Manager().IsPortAllocated(m_deviceId))
        Manager().ClosePort(m_deviceId);
    // The slot may be another stream's next.
    m_credit->Forget();
}

bool CStreamDuplex::IsOpen() const {
    return m_deviceId != kNoDevice && Manager().IsPortOpen(m_deviceId);
}

const CDeviceCap* CStreamDuplex::GetDeviceCap() const {
    return m_deviceId == kNoDevice ? nullptr : Manager().GetCaps(m_deviceId);
}

unsigned long CStreamDuplex::WriteSync(const void* data, unsigned long length) {
    return Manager().WriteSync(m_deviceId, data, length);
}

int CStreamDuplex::WriteAsync(const void* data, unsigned long length, void* userData) {
    return Manager().WriteAsync(m_deviceId, data, length, userData);
}

void CStreamDuplex::Post(CEvent& event) {
    event.SetOrigin(this);
    EmitPendingEvent(event);
}

void CStreamDuplex::PostInput(wxEventType type, const CResult& result, void* data, unsigned long length) {
    // Queued as the only copy, so that its place is given back where wx destroys it: on the
    // main thread, which alone reads on.
    auto* event = new CIOEvent(type, m_deviceId, GetEventID());
    event->SetResult(result);
    event->CopyDataIntoEvent(data, length);
    event->HoldPlace(m_credit->TakePlace());
    event->SetOrigin(this);
    event->SetId(GetEventID());
    GetEventHandler()->QueueEvent(event);
}

void CStreamDuplex::InterruptInputCallback(const CResult& result, void* data, unsigned long length) {
    PostInput(EVT_USB_IO_STREAM_INTERRUPT_INPUT, result, data, length);
}

void CStreamDuplex::BulkInputCallback(const CResult& result, void* data, unsigned long length) {
    PostInput(EVT_USB_IO_STREAM_BULK_INPUT, result, data, length);
}

void CStreamDuplex::BulkWrittenCallback(const CResult& result, unsigned long length, void* userData,
                                        int transactionId) {
    CIOEvent event(EVT_USB_IO_STREAM_BULK_WRITTEN, m_deviceId, GetEventID());
    event.SetResult(result);
    event.SetDataSize(length);
    event.SetUserData(userData);
    event.SetTransactionID(transactionId);
    Post(event);
}

void CStreamDuplex::ErrorCallback(const CResult& result) {
    if (!m_acceptEvents)
        return;
    CResultEvent event(EVT_USB_STREAM_FAILURE, m_deviceId, GetEventID());
    event.SetResult(result);
    Post(event);
}

void CStreamDuplex::StreamClosedCallback() {
    CEvent event(EVT_USB_STREAM_CLOSED, m_deviceId, GetEventID(), wxString());
    Post(event);
    m_deviceId = kNoDevice;
}

} // namespace Quarn::USB
