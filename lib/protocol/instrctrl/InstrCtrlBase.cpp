#include "lib/protocol/instrctrl/InstrCtrlBase.h"

#include "lib/protocol/instrctrl/InstrCtrlMessages.h"
#include "lib/protocol/port/Dispatch.h"

namespace Dufa::Protocol::InstrCtrl {

bool IsSupported(unsigned int version) {
    return version == kVersion2 || version == kVersion3;
}

void CInstrCtrlBase::OnReceive(const CBitStreamI& in, const Port::SInfoI& info) {
    if (!IsSupported(info.version))
        return;
    const auto request = [this](const auto& msg) { OnRequest(msg); };
    const auto reply = [this](const auto& msg) { OnReply(msg); };
    switch (info.messageId) {
    case kReqSetInstr:
        return Port::Deliver<CReqSetInstr>(this, in, request);
    case kAckSetInstr:
        return Port::Deliver<CAckSetInstr>(this, in, reply);
    case kQryGetInstr:
        return Port::Deliver<CQryGetInstr>(this, in, request);
    case kRpyGetInstr:
        return Port::Deliver<CRpyGetInstr>(this, in, reply);
    case kReqSetInstrParam:
        return Port::Deliver<CReqSetInstrParam>(this, in, request);
    case kAckSetInstrParam:
        return Port::Deliver<CAckSetInstrParam>(this, in, reply);
    case kQryGetInstrParam:
        return Port::Deliver<CQryGetInstrParam>(this, in, request);
    case kRpyGetInstrParam:
        return Port::Deliver<CRpyGetInstrParam>(this, in, reply);
    case kReqSetNoteParam:
        return Port::Deliver<CReqSetNoteParam>(this, in, request);
    case kAckSetNoteParam:
        return Port::Deliver<CAckSetNoteParam>(this, in, reply);
    case kQryGetNoteParam:
        return Port::Deliver<CQryGetNoteParam>(this, in, request);
    case kRpyGetNoteParam:
        return Port::Deliver<CRpyGetNoteParam>(this, in, reply);
    case kReqSetNoteParamMap:
        return Port::Deliver<CReqSetNoteParamMap>(this, in, request);
    case kAckSetNoteParamMap:
        return Port::Deliver<CAckSetNoteParamMap>(this, in, reply);
    case kQryGetNoteParamMap:
        return Port::Deliver<CQryGetNoteParamMap>(this, in, request);
    case kRpyGetNoteParamMap:
        return Port::Deliver<CRpyGetNoteParamMap>(this, in, reply);
    case kReqStrokeEnable:
        return Port::Deliver<CReqStrokeEnable>(this, in, request);
    case kAckStrokeEnable:
        return Port::Deliver<CAckStrokeEnable>(this, in, reply);
    case kStroke:
        return Port::Deliver<CStroke>(this, in, [this](const CStroke& msg) { OnStroke(msg); });
    default:
        return;
    }
}

} // namespace Dufa::Protocol::InstrCtrl
