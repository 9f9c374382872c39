#pragma once

#include "lib/protocol/midix/MIDIXCallback.h"
#include "lib/protocol/port/SendBuffer.h"
#include "lib/protocol/port/TimeoutHandler.h"

namespace Quarn::Protocol::MIDIX {

// The host side of the MIDI-extension protocol: switches the note upstream on and off
// and turns every note the instrument reports into a CMIDIXEvent for a callback object
// or an event handler, handled at once.
class CMIDIX : public Dufa::Protocol::MIDIX::CMIDIXBase, public Port::CTimeoutHandler {
public:
    static constexpr unsigned int kSendBufferSize = 128;

    CMIDIX(Dufa::Port::CPortBase* port, IMIDIX* callback);
    CMIDIX(Dufa::Port::CPortBase* port, wxEvtHandler* handler);
    ~CMIDIX() override;

    // Sent in any state; the answer is awaited under the reply timer.
    void Enable(bool enable);

    void OnClose() override;
    void OnTimeout() override;

    void OnRequest(const Dufa::Protocol::MIDIX::CReqUpstreamEnable&) override {}
    void OnReply(const Dufa::Protocol::MIDIX::CAckUpstreamEnable& msg) override;
    void OnNoteOn(const Dufa::Protocol::MIDIX::CNoteOn& msg) override;
    void OnRequest(const Dufa::Protocol::MIDIX::CReqNoteOn&) override {}
    void OnReply(const Dufa::Protocol::MIDIX::CAckNoteOn&) override {}
    void OnNoteOff(const Dufa::Protocol::MIDIX::CNoteOff& msg) override;
    void OnRequest(const Dufa::Protocol::MIDIX::CReqNoteOff&) override {}
    void OnReply(const Dufa::Protocol::MIDIX::CAckNoteOff&) override {}

private:
    CMIDIX(Dufa::Port::CPortBase* port, IMIDIX* callback, wxEvtHandler* handler);

    // To the event handler, then to the callback object.
    void Deliver(CMIDIXEvent& event);

    wxEvtHandler* m_handler;
    IMIDIX* m_callback;
    Dufa::Port::CSendBuffer m_sendBuffer{kSendBufferSize};
};

} // namespace Quarn::Protocol::MIDIX
