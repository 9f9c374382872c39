#include "lib/protocol/ctrl/CtrlProtocol.h"

#include "lib/protocol/ctrl/CtrlMessages.h"

namespace Quarn::Protocol::Ctrl {

namespace Wire = Dufa::Protocol::Ctrl;

CCtrlProtocol::CCtrlProtocol(Dufa::Port::CPortBase* port, ICtrlProtocol* callback)
    : CCtrlBase(port), m_callback(callback), m_sendBuffer(kSendBufferSize) {}

CCtrlProtocol::~CCtrlProtocol() {
    StopTimer();
}

int CCtrlProtocol::GetProtocolInfoAsync() {
    if (m_queryPending)
        return 2;
    Dufa::CBitStreamO out(m_sendBuffer.data(), static_cast<unsigned int>(m_sendBuffer.size() * 8));
    Wire::CQryProtocol(this).Write(&out);
    m_queryPending = true;
    SendAsyncTimeout(out);
    return 0;
}

bool CCtrlProtocol::IsSupported(Dufa::Port::EProtocolID id) const {
    return m_protocols && id < Dufa::Port::kSlotCount && m_protocols->IsSupported(id);
}

unsigned int CCtrlProtocol::GetVersion(Dufa::Port::EProtocolID id) const {
    if (!m_protocols || id >= Dufa::Port::kSlotCount)
        return 0xFFFFFFFF;
    return static_cast<unsigned int>(m_protocols->GetVersion(id));
}

void CCtrlProtocol::Reset() {
    m_protocols.reset();
    m_queryPending = false;
}

int CCtrlProtocol::SendAsyncTimeout(const Dufa::CBitStreamO& out) {
    const int result = SendAsync(out);
    StartTimer(Port::ReplyTimeoutMs());
    return result;
}

void CCtrlProtocol::OnOpen() {
    Reset();
}

void CCtrlProtocol::OnClose() {
    m_protocols.reset();
}

void CCtrlProtocol::OnTimeout() {
    // The query stays pending: only a reopened port or Reset allows another.
    m_callback->OnProtocolInfo(ICtrlProtocol::kNoReply);
}

void CCtrlProtocol::OnReply(const Wire::CRpyProtocol& msg) {
    StopTimer();
    if (!m_queryPending)
        return;
    m_queryPending = false;
    m_protocols = std::make_unique<Wire::CRpyProtocol>(msg);
    m_callback->OnProtocolInfo(ICtrlProtocol::kInfoStored);
}

} // namespace Quarn::Protocol::Ctrl
