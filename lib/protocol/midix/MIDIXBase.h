#pragma once

#include "lib/protocol/port/Port.h"

namespace Dufa::Protocol::MIDIX {

class CReqUpstreamEnable;
class CAckUpstreamEnable;
class CNoteOn;
class CReqNoteOn;
class CAckNoteOn;
class CNoteOff;
class CReqNoteOff;
class CAckNoteOff;

// The MIDI-extension protocol (id 13, version 0): the notes played on the instrument's
// keyboard, sent up to the host while the upstream is switched on. The protocol that
// derives it registers itself with the port once it is whole.
class CMIDIXBase : public Port::CProtocolBase {
public:
    explicit CMIDIXBase(Port::CPortBase* port) : CProtocolBase(port, 0) {}

    // Frames of another version and unknown messages are dropped without a word.
    void OnReceive(const CBitStreamI& in, const Port::SInfoI& info) override;
    Port::EProtocolID GetProtocolID() const override { return Port::kProtocolMIDIX; }

    virtual void OnRequest(const CReqUpstreamEnable& msg) = 0;
    virtual void OnReply(const CAckUpstreamEnable& msg) = 0;
    virtual void OnNoteOn(const CNoteOn& msg) = 0;
    virtual void OnRequest(const CReqNoteOn& msg) = 0;
    virtual void OnReply(const CAckNoteOn& msg) = 0;
    virtual void OnNoteOff(const CNoteOff& msg) = 0;
    virtual void OnRequest(const CReqNoteOff& msg) = 0;
    virtual void OnReply(const CAckNoteOff& msg) = 0;
};

} // namespace Dufa::Protocol::MIDIX
