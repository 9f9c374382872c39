/*
 * Turns a received frame into a typed call. The message id picks the class, Port::Deliver builds
 * and reads it, and the matching handler runs before OnReceive returns.
 */
#include "lib/protocol/midix/MIDIXBase.h"

#include "lib/protocol/midix/MIDIXMessages.h"
#include "lib/protocol/port/Dispatch.h"

namespace Dufa::Protocol::MIDIX {

void CMIDIXBase::OnReceive(const CBitStreamI& in, const Port::SInfoI& info) {
    if (info.version != 0)
        return;
    // Generic on purpose: the message type given to Deliver selects the OnRequest or OnReply
    // overload. Notes have handlers with names of their own and so need their own lambdas below.
    const auto request = [this](const auto& msg) { OnRequest(msg); };
    const auto reply = [this](const auto& msg) { OnReply(msg); };
    switch (info.messageId) {
    case kReqUpstreamEnable:
        return Port::Deliver<CReqUpstreamEnable>(this, in, request);
    case kAckUpstreamEnable:
        return Port::Deliver<CAckUpstreamEnable>(this, in, reply);
    case kNoteOn:
        return Port::Deliver<CNoteOn>(this, in, [this](const CNoteOn& msg) { OnNoteOn(msg); });
    case kReqNoteOn:
        return Port::Deliver<CReqNoteOn>(this, in, request);
    case kAckNoteOn:
        return Port::Deliver<CAckNoteOn>(this, in, reply);
    case kNoteOff:
        return Port::Deliver<CNoteOff>(this, in, [this](const CNoteOff& msg) { OnNoteOff(msg); });
    case kReqNoteOff:
        return Port::Deliver<CReqNoteOff>(this, in, request);
    case kAckNoteOff:
        return Port::Deliver<CAckNoteOff>(this, in, reply);
    default:
        return;
    }
}

} // namespace Dufa::Protocol::MIDIX
