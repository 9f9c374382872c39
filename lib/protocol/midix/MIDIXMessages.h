/*
 * Gives each message id of the protocol its own class, so that overloads can tell messages apart
 * by type. The three acknowledgements share a result template, and the four note messages share
 * one body of three 32-bit fields.
 */
#pragma once

#include "lib/protocol/midix/MIDIXBase.h"
#include "lib/protocol/port/ResultMessage.h"

namespace Dufa::Protocol::MIDIX {

// These values go out in the prolog and select the case in CMIDIXBase::OnReceive, so both ends
// must agree on them.
enum EMsgID : unsigned int {
    kReqUpstreamEnable = 0,
    kAckUpstreamEnable = 1,
    kNoteOn = 2,
    kReqNoteOn = 3,
    kAckNoteOn = 4,
    kNoteOff = 5,
    kReqNoteOff = 6,
    kAckNoteOff = 7,
};

// 0 success; any other value is the instrument's failure code, passed on unchanged.
enum EResult : uint32_t { kResultSuccess = 0, kResultUnset = 1 };

template <unsigned int Id> using TAck = Port::TResultMsg<CMIDIXBase, Id, uint32_t, kResultUnset>;

// A class of its own, not an alias, because MIDIXBase.h declares the name as a class in advance.
class CAckUpstreamEnable : public TAck<kAckUpstreamEnable> {
public:
    using TResultMsg::TResultMsg;
};
class CAckNoteOn : public TAck<kAckNoteOn> {
public:
    using TResultMsg::TResultMsg;
};
class CAckNoteOff : public TAck<kAckNoteOff> {
public:
    using TResultMsg::TResultMsg;
};

class CReqUpstreamEnable : public Port::CMsgBase {
public:
    explicit CReqUpstreamEnable(CMIDIXBase* protocol) : CMsgBase(protocol) {}
    unsigned int Write(CBitStreamO* out) const override;
    unsigned int Read(const CBitStreamI& in) override;

    bool enable = false;
};

// A key pressed or released; aux is carried, never interpreted.
template <unsigned int Id> class TNote : public Port::CMsgBase {
public:
    explicit TNote(CMIDIXBase* protocol) : CMsgBase(protocol) {}
    unsigned int Write(CBitStreamO* out) const override;
    unsigned int Read(const CBitStreamI& in) override;

    // The three fields stand in wire order and take 12 bytes of body.
    uint32_t aux = 0;
    uint32_t note = 0;
    uint32_t velocity = 0;
};

class CNoteOn : public TNote<kNoteOn> {
public:
    using TNote::TNote;
};
class CReqNoteOn : public TNote<kReqNoteOn> {
public:
    using TNote::TNote;
};
class CNoteOff : public TNote<kNoteOff> {
public:
    using TNote::TNote;
};
class CReqNoteOff : public TNote<kReqNoteOff> {
public:
    using TNote::TNote;
};

} // namespace Dufa::Protocol::MIDIX
