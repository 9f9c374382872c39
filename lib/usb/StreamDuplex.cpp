#include "lib/usb/StreamDuplex.h"

#include "lib/usb/Factory.h"

namespace Quarn::USB {

CStreamDuplex::CStreamDuplex(CFactory* factory, signed char deviceId, wxEvtHandler* handler, int eventId)
    : CEventHandlerEx(eventId), m_factory(factory), m_deviceId(deviceId),
      m_spec(-1, Dufa::USB::kInterfaceMain) {
    SetEventHandler(handler);
    Bind(EVT_USB_DEVICE_ADDED, &CStreamDuplex::OnDeviceAdded, this);
    if (OpenSlot(deviceId)) {
        const CDeviceCap* caps = GetDeviceCap();
        m_spec = CDeviceSpec(caps->GetProductID(), caps->GetInterfaceType());
    }
    m_factory->PushEventHandler(this);
}

CStreamDuplex::CStreamDuplex(CFactory* factory, const CDeviceSpec& spec, wxEvtHandler* handler, int eventId)
    : CEventHandlerEx(eventId), m_factory(factory), m_deviceId(kNoDevice), m_spec(spec) {
    SetEventHandler(handler);
    Bind(EVT_USB_DEVICE_ADDED, &CStreamDuplex::OnDeviceAdded, this);
    m_factory->PushEventHandler(this);
}

CStreamDuplex::~CStreamDuplex() {
    m_factory->RemoveEventHandler(this);
    Close();
    *m_alive = false;
    // What was not delivered yet (the close itself among it) goes to the handler's
    // own queue, which outlives the stream.
    std::lock_guard lock(m_pendingLock);
    for (auto& event : m_pending)
        EmitPendingEvent(*event);
}

CUSBMan& CStreamDuplex::Manager() const {
    return m_factory->GetManager();
}

bool CStreamDuplex::OpenSlot(signed char slot) {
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
}

bool CStreamDuplex::IsOpen() const {
    return m_deviceId != kNoDevice && Manager().IsPortOpen(m_deviceId);
}

const CDeviceCap* CStreamDuplex::GetDeviceCap() const {
    return m_deviceId == kNoDevice ? nullptr : Manager().GetCaps(m_deviceId);
}

std::size_t CStreamDuplex::GetPendingInputChunks() const {
    std::lock_guard lock(m_pendingLock);
    return m_pendingInputChunks;
}

unsigned long CStreamDuplex::WriteSync(const void* data, unsigned long length) {
    return Manager().WriteSync(m_deviceId, data, length);
}

int CStreamDuplex::WriteAsync(const void* data, unsigned long length, void* userData) {
    return Manager().WriteAsync(m_deviceId, data, length, userData);
}

void CStreamDuplex::Post(CEvent& event, bool isInput) {
    event.SetOrigin(this);
    bool wake = false;
    {
        std::lock_guard lock(m_pendingLock);
        if (isInput) {
            if (m_inputOverflowed)
                return;
            const unsigned long length = static_cast<CIOEvent&>(event).GetDataSize();
            if (m_pendingInputChunks >= kMaxPendingInputChunks ||
                length > kMaxPendingInputBytes - m_pendingInputBytes) {
                m_inputOverflowed = true;
                auto failure =
                    std::make_unique<CResultEvent>(EVT_USB_STREAM_FAILURE, m_deviceId, GetEventID());
                failure->SetResult(CResult{kReadFailed, kNativeOverrun});
                failure->SetOrigin(this);
                m_pending.push_back(std::move(failure));
            } else {
                m_pendingInputBytes += length;
                ++m_pendingInputChunks;
                m_pending.emplace_back(event.Clone());
            }
        } else {
            m_pending.emplace_back(event.Clone());
        }
        wake = !m_wakePending;
        m_wakePending = true;
    }
    if (wake)
        CallAfter(&CStreamDuplex::Deliver);
}

void CStreamDuplex::Deliver() {
    const std::shared_ptr<bool> alive = m_alive;
    for (;;) {
        std::unique_ptr<wxEvent> event;
        {
            std::lock_guard lock(m_pendingLock);
            if (m_pending.empty()) {
                m_wakePending = false;
                return;
            }
            event = std::move(m_pending.front());
            m_pending.pop_front();
            if (auto* input = dynamic_cast<CIOEvent*>(event.get());
                input && input->GetEventType() != EVT_USB_IO_STREAM_BULK_WRITTEN) {
                m_pendingInputBytes -= input->GetDataSize();
                --m_pendingInputChunks;
            }
        }
        EmitEvent(*event);
        if (!*alive)
            return;
    }
}

void CStreamDuplex::PostInput(wxEventType type, const CResult& result, void* data, unsigned long length) {
    CIOEvent event(type, m_deviceId, GetEventID());
    event.SetResult(result);
    event.CopyDataIntoEvent(data, length);
    Post(event, true);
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
