/*
 * Connects one USB stream to the protocols of a port. Open keeps the device match record and asks
 * the factory for a stream, whose events return to the handlers bound in the constructor. Bulk
 * input goes through HandleData to the protocols, while Send and SendAsync write frames out.
 * Failures become port codes for OnError and an event for the owner. m_stream is the shared state:
 * it is dropped before another is opened, and stream events from a different origin are ignored.
 * In wait mode a refusal starts a timer that opens again from the kept record.
 */
#include "lib/protocol/usb/PortUSB.h"

namespace Quarn::Port {

wxDEFINE_EVENT(EVT_PORTUSB_OPENED, CPortUSBEvent);
wxDEFINE_EVENT(EVT_PORTUSB_CLOSED, CPortUSBEvent);
wxDEFINE_EVENT(EVT_PORTUSB_FAILURE, CPortUSBEvent);
wxDEFINE_EVENT(EVT_PORTUSB_ACCESS_DENIED, CPortUSBEventEx);

namespace {
constexpr int kPortUnknown = 45;
constexpr int32_t kUnusableBufferSize = USB::kInternalError;
} // namespace

Dufa::Port::SResult ToPortResult(const USB::CResult& result) {
    // Types 1 to 24 move up by 12, so type 3 becomes port code 15, and types 26 to 32 become 38 to
    // 44. A type outside the table, such as 33 or a negative one, stays kPortUnknown.
    int code = kPortUnknown;
    if (result.type == 0)
        code = 0;
    else if (result.type >= 1 && result.type <= 24)
        code = result.type + 12;
    else if (result.type == 25)
        code = 36;
    else if (result.type >= 26 && result.type <= 32)
        code = result.type + 12;
    return {code, static_cast<uint32_t>(result.native)};
}

USB::CResult ToUSBResult(const Dufa::Port::SResult& result) {
    // A code without a USB counterpart here, such as 5 or kPortUnknown, stays kNoResult. Code 15
    // gives type 3 again, and 38 gives 26.
    int32_t type = USB::kNoResult;
    if (result.code == 0)
        type = 0;
    else if (result.code >= 13 && result.code <= 36)
        type = result.code - 12;
    else if (result.code == 37)
        type = 24;
    else if (result.code >= 38 && result.code <= 44)
        type = result.code - 12;
    return {type, static_cast<int32_t>(result.native)};
}

CPortUSB::CPortUSB(USB::CFactory* factory, wxEvtHandler* owner, USB::EPendingMode mode)
    : CEventHandlerEx(-1), m_factory(factory), m_pendingMode(mode), m_reconnect(this, kReconnectTimerId) {
    SetEventHandler(owner);
    Bind(USB::EVT_USB_DEVICE_ADDED, &CPortUSB::OnPassOn, this);
    Bind(USB::EVT_USB_DEVICE_REMOVED, &CPortUSB::OnPassOn, this);
    Bind(USB::EVT_USB_DEVICE_EXCEPTION, &CPortUSB::OnPassOn, this);
    Bind(USB::EVT_USB_DEVICE_ACCESS_DENIED, &CPortUSB::OnAccessDenied, this);
    Bind(USB::EVT_USB_STREAM_OPENED, &CPortUSB::OnStreamOpened, this);
    Bind(USB::EVT_USB_STREAM_CLOSED, &CPortUSB::OnStreamClosed, this);
    Bind(USB::EVT_USB_STREAM_FAILURE, &CPortUSB::OnStreamFailure, this);
    Bind(USB::EVT_USB_IO_STREAM_BULK_INPUT, &CPortUSB::OnBulkInput, this);
    Bind(USB::EVT_USB_IO_STREAM_BULK_WRITTEN, &CPortUSB::OnBulkWritten, this);
    Bind(USB::EVT_USB_IO_STREAM_INTERRUPT_INPUT, &CPortUSB::OnInterruptInput, this);
    Bind(wxEVT_TIMER, &CPortUSB::OnReconnect, this, kReconnectTimerId);
    // A port without a factory never opens.
    if (m_factory)
        m_factory->PushEventHandler(this);
}

CPortUSB::CPortUSB(USB::CFactory* factory, const USB::CDeviceSpec& spec, wxEvtHandler* owner,
                   USB::EPendingMode mode)
    : CPortUSB(factory, owner, mode) {
    Open(spec);
}

CPortUSB::~CPortUSB() {
    OnClose();
    if (m_factory)
        m_factory->RemoveEventHandler(this);
    // The stream goes last, after the port has left the factory's handlers and while the other
    // members still exist.
    m_stream.reset();
}

void CPortUSB::Open(const USB::CDeviceSpec& spec) {
    m_stream.reset();
    // The copy must outlive the caller's record, because Ignore and OnReconnect open from it
    // later.
    m_spec = std::make_unique<USB::CDeviceSpec>(spec);
    OpenStream();
}

void CPortUSB::OpenStream() {
    if (!m_factory)
        return;
    // reset() runs OpenDevice before it deletes the old stream, so the callers empty m_stream
    // first; otherwise two streams would exist at once. OpenDevice may throw an XUSBException,
    // which passes through to the caller.
    m_stream.reset(m_factory->OpenDevice(*m_spec, this, -1, m_pendingMode));
    if (IsConnected())
        TakeBufferSize();
}

const USB::CDeviceCap& CPortUSB::GetDeviceCap() const {
    const USB::CDeviceCap* caps = m_stream ? m_stream->GetDeviceCap() : nullptr;
    return caps ? *caps : USB::CDeviceCap::Empty();
}

void CPortUSB::Close() {
    // The protocols' side is closed first, while the stream still exists. The owner's closed event
    // is not posted here but in OnStreamClosed.
    OnClose();
    if (m_stream)
        m_stream->Close();
}

bool CPortUSB::Ignore() {
    if (m_pendingMode != USB::kPendingWait)
        return false;
    // A stream can only come from OpenStream, which needs a factory, so m_factory is set here. The
    // device is put on the ignore list before opening again, so that the same match record can
    // lead to another device. Open must have been called before, as OpenStream reads m_spec.
    if (m_stream && m_stream->GetDeviceID() != USB::CStreamDuplex::kNoDevice)
        m_factory->Ignore(m_stream->GetDeviceID());
    m_stream.reset();
    OpenStream();
    return true;
}

void CPortUSB::TakeBufferSize() {
    // Both callers check IsConnected first, so m_stream is set down to the final Close. A report
    // of 256 is taken as it is; 255 sets the size to 0 and refuses the device. Callers must check
    // IsConnected again afterwards.
    const uint32_t reported = GetDeviceCap().GetMaxBulkBufferSize();
    if (reported >= kMinPeerRecvBufferSize) {
        m_peerRecvBufferSize = std::min(reported, kMaxPeerRecvBufferSize);
        return;
    }
    // A device that cannot take a frame with data in it would only ever fail.
    m_peerRecvBufferSize = 0;
    const USB::CResult refused{kUnusableBufferSize, 0};
    OnError(ToPortResult(refused));
    PostEvent(EVT_PORTUSB_FAILURE,
              wxString::Format("Device reports an unusable buffer size (%u bytes)", reported));
    if (m_stream && m_stream->GetDeviceID() != USB::CStreamDuplex::kNoDevice)
        m_factory->Ignore(m_stream->GetDeviceID());
    m_stream->Close();
}

int CPortUSB::HandleData(const void* bytes, unsigned int length) {
    // The bit stream counts in bits: a frame of 64 bytes is passed as 512.
    return OnReceive(Dufa::CBitStreamI(bytes, length * 8));
}

void CPortUSB::RegisterProtocol(Dufa::Port::CProtocolBase* protocol) {
    CPortUSBBase::RegisterProtocol(protocol);
    // A protocol that joins after the port has opened missed that OnOpen, so it gets its own.
    if (IsConnected() && m_pendingMode == USB::kPendingWait)
        protocol->OnOpen();
}

int CPortUSB::Send(Dufa::Port::CProtocolBase*, const Dufa::CBitStreamO& out) {
    try {
        // A missing stream is thrown like a failed write, so both reach HandleFailure and the
        // owner hears of either.
        if (!m_stream)
            throw USB::XUSBException(USB::kWriteFailed, USB::kNativeNotOpen);
        // The position is in bits and the division drops a started byte: 20 bits send 2 bytes.
        m_stream->WriteSync(out.GetBuffer(), out.GetPos() / 8);
        return 0;
    } catch (const USB::XUSBException& failure) {
        HandleFailure(failure.GetResult());
        return 1;
    }
}

int CPortUSB::SendAsync(Dufa::Port::CProtocolBase* protocol, const Dufa::CBitStreamO& out) {
    try {
        if (!m_stream)
            throw USB::XUSBException(USB::kWriteFailed, USB::kNativeNotOpen);
        // The protocol travels along as user data and comes back in OnBulkWritten. Failure is -1
        // here, not the 1 of Send.
        return m_stream->WriteAsync(out.GetBuffer(), out.GetPos() / 8, protocol);
    } catch (const USB::XUSBException& failure) {
        HandleFailure(failure.GetResult());
        return -1;
    }
}

wxString CPortUSB::GetNativeErrorString(const Dufa::Port::SResult& result) {
    return USB::GetNativeErrorString(ToUSBResult(result));
}

void CPortUSB::PostEvent(wxEventType type, const wxString& message) {
    CPortUSBEvent event(type, GetEventID());
    event.SetEventObject(this);
    event.SetMsg(message);
    EmitPendingEvent(event);
}

void CPortUSB::HandleFailure(const USB::CResult& result) {
    OnError(ToPortResult(result));
    PostEvent(EVT_PORTUSB_FAILURE, USB::GetNativeErrorString(result));
}

void CPortUSB::SendAccessDenied() {
    CPortUSBEventEx event(EVT_PORTUSB_ACCESS_DENIED, GetEventID());
    event.SetEventObject(this);
    event.SetMsg("Access denied");
    event.SetInt(m_lastRefusing);
    EmitPendingEvent(event);
}

void CPortUSB::OnAccessDenied(USB::CEvent& event) {
    // While connected, a refusal that names another device does not concern this port. An id of -1
    // names no device and is handled even then.
    if (IsConnected() && event.GetDeviceID() != -1 && m_stream->GetDeviceID() != event.GetDeviceID()) {
        event.Skip();
        return;
    }
    m_lastRefusing = event.GetDeviceID();
    if (m_pendingMode != USB::kPendingWait) {
        SendAccessDenied();
        return;
    }
    if (m_stream)
        m_stream->AcceptEvents(false);
    // Each further refusal starts the delay anew, so the retry comes 500 ms after the last one.
    m_reconnect.StartOnce(kReconnectDelayMs);
}

void CPortUSB::OnReconnect(wxTimerEvent&) {
    // The port may have connected during the delay, and a retry would then drop a working stream.
    if (m_pendingMode != USB::kPendingWait || IsConnected() || !m_spec)
        return;
    m_stream.reset();
    try {
        OpenStream();
    } catch (const USB::XUSBException& failure) {
        // A refusal thrown here ends the attempt without an event. Other exceptions fall through
        // to the check below, which reports access denied for the last refusing device.
        if (failure.GetResult().type == USB::kAccessDenied)
            return;
    }
    if (!IsConnected())
        SendAccessDenied();
}

void CPortUSB::OnStreamOpened(USB::CEvent& event) {
    // A stream may have lost its device again before its opening is handled; the closing follows.
    if (!FromOwnStream(event) || !IsConnected())
        return;
    m_reconnect.Stop();
    // The buffer size must be known before OnOpen lets the protocols start, and an unusable one
    // closes the stream, hence the second check.
    TakeBufferSize();
    if (!IsConnected())
        return;
    OnOpen();
    PostEvent(EVT_PORTUSB_OPENED, GetDeviceCap().GetProductName());
}

void CPortUSB::OnStreamClosed(USB::CEvent& event) {
    if (!FromOwnStream(event))
        return;
    m_reconnect.Stop();
    OnClose();
    PostEvent(EVT_PORTUSB_CLOSED, wxString());
}

void CPortUSB::OnStreamFailure(USB::CResultEvent& event) {
    if (FromOwnStream(event))
        HandleFailure(event.GetResult());
}

void CPortUSB::OnBulkInput(USB::CIOEvent& event) {
    if (!FromOwnStream(event))
        return;
    if (event.GetResult().type != USB::kSuccess) {
        HandleFailure(event.GetResult());
        return;
    }
    const int code = HandleData(event.GetData(), static_cast<unsigned int>(event.GetDataSize()));
    if (code == 0)
        return;
    // HandleData already answers with a port code, so it is not converted by ToPortResult as USB
    // results are.
    const Dufa::Port::SResult result{code, 0};
    OnError(result);
    PostEvent(EVT_PORTUSB_FAILURE, GetErrorString(result));
}

void CPortUSB::OnBulkWritten(USB::CIOEvent& event) {
    if (!FromOwnStream(event))
        return;
    if (event.GetResult().type != USB::kSuccess) {
        HandleFailure(event.GetResult());
        return;
    }
    auto* protocol = static_cast<Dufa::Port::CProtocolBase*>(event.GetUserData());
    // The write finishes later, and the protocol may have been unregistered meanwhile, so its
    // pointer is checked before it is used.
    if (IsProtocolHandlerRegistered(protocol))
        protocol->OnSendDone(event.GetTransactionID());
}

void CPortUSB::OnInterruptInput(USB::CIOEvent& event) {
    // Interrupt data is not used; just a failed transfer matters.
    if (FromOwnStream(event) && event.GetResult().type != USB::kSuccess)
        HandleFailure(event.GetResult());
}

} // namespace Quarn::Port
