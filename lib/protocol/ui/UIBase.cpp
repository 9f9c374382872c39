#include "lib/protocol/ui/UIBase.h"

#include "lib/protocol/port/Dispatch.h"
#include "lib/protocol/ui/UIMessages.h"

namespace Dufa::Protocol::UI {

CUIBase::CUIBase(Port::CPortBase* port) : CProtocolBase(port, 1) {
    if (port)
        port->RegisterProtocol(this);
}

CUIBase::~CUIBase() {
    if (GetPort())
        GetPort()->UnregisterProtocol(this);
}

void CUIBase::OnReceive(const CBitStreamI& in, const Port::SInfoI& info) {
    if (info.version != 1)
        return;
    const auto request = [this](const auto& msg) { OnRequest(msg); };
    const auto reply = [this](const auto& msg) { OnReply(msg); };
    switch (info.messageId) {
    case kReqBegin:
        return Port::Deliver<CReqBegin>(this, in, request);
    case kAckBegin:
        return Port::Deliver<CAckBegin>(this, in, reply);
    case kReqEnd:
        return Port::Deliver<CReqEnd>(this, in, request);
    case kAckEnd:
        return Port::Deliver<CAckEnd>(this, in, reply);
    case kQryInfo:
        return Port::Deliver<CQryInfo>(this, in, request);
    case kRpyInfo:
        return Port::Deliver<CRpyInfo>(this, in, reply);
    case kReqText:
        return Port::Deliver<CReqText>(this, in, request);
    case kReqProgress:
        return Port::Deliver<CReqProgress>(this, in, request);
    default:
        return;
    }
}

} // namespace Dufa::Protocol::UI
