#include "lib/protocol/instrctrl/InstrCtrl.h"

#include <algorithm>

namespace Quarn::Protocol::InstrCtrl {

using namespace Dufa::Protocol::InstrCtrl;

CInstrCtrl::CInstrCtrl(Dufa::Port::CPortBase* port, EVersion version, IInstrCtrl* callback,
                       wxEvtHandler* handler)
    : CInstrCtrlBase(port, version), m_callback(callback), m_handler(handler) {
    // Only now, whole, can the client hear an open port's OnOpen.
    port->RegisterProtocol(this);
}

CInstrCtrl::CInstrCtrl(Dufa::Port::CPortBase* port, EVersion version, IInstrCtrl* callback)
    : CInstrCtrl(port, version, callback, nullptr) {}

CInstrCtrl::CInstrCtrl(Dufa::Port::CPortBase* port, EVersion version, wxEvtHandler* handler)
    : CInstrCtrl(port, version, nullptr, handler) {}

CInstrCtrl::~CInstrCtrl() {
    GetPort()->UnregisterProtocol(this);
}

void CInstrCtrl::SendTimed(const Dufa::Port::CMsgBase& msg, EState waitState) {
    m_state = waitState;
    m_sendBuffer.SendAsync(msg);
    StartTimer(Port::ReplyTimeoutMs());
}

void CInstrCtrl::SendStrokePlayedEnable(bool enable) {
    CReqStrokeEnable msg(this);
    msg.enable = enable;
    SendTimed(msg, kWaitStrokeEnable);
}

void CInstrCtrl::SendSetFocus(int focus) {
    CReqSetInstrParam msg(this);
    msg.param = kInstrParamFocus;
    msg.value = focus;
    SendTimed(msg, kWaitInstrParam);
}

void CInstrCtrl::SendNoteParam(ENoteParam param, int note, int value) {
    if (m_state == kClosed)
        return;
    CReqSetNoteParam msg(this);
    msg.note = static_cast<uint8_t>(note);
    msg.param = param;
    msg.value = value;
    m_sendBuffer.SendAsync(msg);
}

void CInstrCtrl::SendNoteParamMap(ENoteParam param, const int* values) {
    if (m_state == kClosed || values == nullptr)
        return;
    CReqSetNoteParamMap msg(this);
    msg.param = param;
    std::copy_n(values, kNoteCount, msg.values.begin());
    m_sendBuffer.SendAsync(msg);
}

void CInstrCtrl::SendTune(int, int, int note, int value) {
    SendNoteParam(kNoteParamTune, note, value);
}

void CInstrCtrl::SendLevel(int, int, int note, int value) {
    SendNoteParam(kNoteParamLevel, note, value);
}

void CInstrCtrl::SendTuneMap(int, int, const int* values) {
    SendNoteParamMap(kNoteParamTune, values);
}

void CInstrCtrl::SendLevelMap(int, int, const int* values) {
    SendNoteParamMap(kNoteParamLevel, values);
}

int CInstrCtrl::SendAsyncTimeout(const Dufa::CBitStreamO& out) {
    const int result = SendAsync(out);
    StartTimer(Port::ReplyTimeoutMs());
    return result;
}

void CInstrCtrl::Report(EResult result, const wxString& text) {
    if (m_callback)
        m_callback->InstrCtrl_OnMessageSent(result, text);
}

void CInstrCtrl::OnReply(const CAckStrokeEnable& msg) {
    StopTimer();
    m_state = kIdle;
    if (msg.result == kResultSuccess)
        Report(kResultSuccess, "Success");
    else
        Report(static_cast<EResult>(msg.result), "StrokePlayedEnable failed");
}

void CInstrCtrl::OnReply(const CAckSetInstrParam&) {
    StopTimer();
    m_state = kIdle;
}

void CInstrCtrl::OnStroke(const CStroke& msg) {
    const int32_t kind =
        msg.kind <= CStrokeEvent::kKind1 ? int32_t{msg.kind} : int32_t{CStrokeEvent::kKindOther};
    CStrokeEvent event(kind, 0, static_cast<int32_t>(msg.code), msg.aux2, msg.aux3);
    if (m_handler)
        m_handler->AddPendingEvent(event);
    if (m_callback)
        m_callback->InstrCtrl_OnStroke(event);
}

void CInstrCtrl::OnTimeout() {
    if (!m_callback)
        return;
    m_state = kTimedOut;
    Report(kResultTimeout, "Timeout: No reply from synth");
}

void CInstrCtrl::OnOpen() {
    m_state = kIdle;
}

void CInstrCtrl::OnClose() {
    m_state = kClosed;
    // Every stroke counts as ended for a listener.
    if (m_handler)
        m_handler->AddPendingEvent(CStrokeEvent(CStrokeEvent::kKind1, 1, -1, -1, 0));
}

void CInstrCtrl::OnError(const Dufa::Port::SResult& result) {
    if (m_state == kIdle || m_state == kTimedOut)
        return;
    Report(kResultPortError, GetErrorString(result));
}

} // namespace Quarn::Protocol::InstrCtrl
