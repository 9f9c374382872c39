#include "lib/protocol/ctrl/CtrlBase.h"

#include "lib/protocol/ctrl/CtrlMessages.h"
#include "lib/protocol/port/Dispatch.h"

namespace Dufa::Protocol::Ctrl {

CCtrlBase::CCtrlBase(Port::CPortBase* port) : CProtocolBase(port, 0) {
    if (port)
        port->RegisterProtocol(this);
}

CCtrlBase::~CCtrlBase() {
    if (GetPort())
        GetPort()->UnregisterProtocol(this);
}

void CCtrlBase::OnReceive(const CBitStreamI& in, const Port::SInfoI& info) {
    if (info.version != 0)
        return;
    const auto request = [this](const auto& msg) { OnRequest(msg); };
    const auto reply = [this](const auto& msg) { OnReply(msg); };
    switch (info.messageId) {
    case kQryVersion:
        return Port::Deliver<CQryVersion>(this, in, request);
    case kRpyVersion:
        return Port::Deliver<CRpyVersion>(this, in, reply);
    case kQryProtocol:
        return Port::Deliver<CQryProtocol>(this, in, request);
    case kRpyProtocol:
        return Port::Deliver<CRpyProtocol>(this, in, reply);
    case kReqReboot:
        return Port::Deliver<CReqReboot>(this, in, request);
    case kReqBoot:
        return Port::Deliver<CReqBoot>(this, in, request);
    case kQryVersionSpec:
        return Port::Deliver<CQryVersionSpec>(this, in, request);
    case kRpyVersionSpec:
        return Port::Deliver<CRpyVersionSpec>(this, in, reply);
    case kReqSetSerial:
        return Port::Deliver<CReqSetSerial>(this, in, request);
    case kAckSetSerial:
        return Port::Deliver<CAckSetSerial>(this, in, reply);
    default:
        return;
    }
}

} // namespace Dufa::Protocol::Ctrl
