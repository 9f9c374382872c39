#include "lib/protocol/ui/UIProtocol.h"

#include <algorithm>
#include <cstring>

namespace Quarn::Protocol::UI {

using namespace Dufa::Protocol::UI;

CUIProtocol::CUIProtocol(Dufa::Port::CPortBase* port, IUIFinish* callback)
    : CUIBase(port), m_callback(callback) {}

CUIProtocol::~CUIProtocol() = default;

int CUIProtocol::Refusal(bool needsDisplay, unsigned int display) const {
    if (m_state != kReady)
        return kBusy;
    // Only the displays the instrument reported are looked up.
    if (needsDisplay && display >= m_displayCount)
        return kNoDisplay;
    return kSent;
}

int CUIProtocol::SendTimed(const Dufa::Port::CMsgBase& msg, EState waitState) {
    if (const int refusal = Refusal(false, 0))
        return refusal;
    m_sendBuffer.SendAsync(msg);
    m_state = waitState;
    StartTimer(Port::ReplyTimeoutMs());
    return kSent;
}

int CUIProtocol::SendBeginAsync() {
    return SendTimed(CReqBegin(this), kBeginSent);
}

int CUIProtocol::SendEndAsync() {
    return SendTimed(CReqEnd(this), kEndSent);
}

int CUIProtocol::SendQueryInfoAsync() {
    return SendTimed(CQryInfo(this), kInfoAsked);
}

int CUIProtocol::SendTextAsync(const wxString& text) {
    return SendTextAsync(text, 0);
}

int CUIProtocol::SendTextAsync(const wxString& text, unsigned int display) {
    if (const int refusal = Refusal(true, display))
        return refusal;
    CReqText msg(this);
    msg.display = static_cast<uint8_t>(display);
    // An empty buffer when the text has no multibyte form.
    const wxCharBuffer encoded = text.mb_str(wxConvLibc);
    const size_t length = std::min<size_t>(encoded.length(), CReqText::kMaxSent);
    if (length > 0)
        std::memcpy(msg.text, encoded.data(), length);
    m_sendBuffer.SendAsync(msg);
    return kSent;
}

int CUIProtocol::SendProgressAsync(int value) {
    return SendProgressAsync(value, 0);
}

int CUIProtocol::SendProgressAsync(int value, unsigned int display) {
    if (const int refusal = Refusal(true, display))
        return refusal;
    CReqProgress msg(this);
    msg.display = static_cast<uint8_t>(display);
    msg.multiLine = m_displays[display].lines > 1 ? 1 : 0;
    msg.percent = static_cast<uint8_t>(value);
    m_sendBuffer.SendAsync(msg);
    return kSent;
}

int CUIProtocol::SendAsyncTimeout(const Dufa::CBitStreamO& out) {
    const int result = SendAsync(out);
    StartTimer(Port::ReplyTimeoutMs());
    return result;
}

void CUIProtocol::OnReply(const CAckBegin& msg) {
    StopTimer();
    if (m_state != kBeginSent)
        return;
    m_state = kReady;
    m_callback->OnBeginSent(msg.result != 0 ? IUIFinish::kRefused : IUIFinish::kSuccess);
}

void CUIProtocol::OnReply(const CAckEnd& msg) {
    StopTimer();
    if (m_state != kEndSent)
        return;
    // An instrument that kept its display leaves this client no further use.
    m_state = msg.result != 0 ? kFailed : kReady;
    m_callback->OnEndSent(msg.result != 0 ? IUIFinish::kRefused : IUIFinish::kSuccess);
}

void CUIProtocol::OnReply(const CRpyInfo& msg) {
    StopTimer();
    if (m_state != kInfoAsked)
        return;
    if (msg.result != 0) {
        // The client stays waiting: it takes no further request.
        m_callback->OnInfoRecevied(IUIFinish::kRefused, 0, m_displays.data());
        return;
    }
    m_displayCount = msg.count;
    std::copy(msg.displays.begin(), msg.displays.end(), m_displays.begin());
    m_state = kReady;
    m_callback->OnInfoRecevied(IUIFinish::kSuccess, static_cast<int>(m_displayCount), m_displays.data());
}

void CUIProtocol::OnError(const Dufa::Port::SResult&) {
    if (m_state != kReady)
        m_state = kFailed;
}

void CUIProtocol::OnTimeout() {
    m_state = kFailed;
}

} // namespace Quarn::Protocol::UI
