/*
 * Switches the note upstream by request and passes what comes back to an event handler, a callback
 * object or both. Enable sends the request and starts the reply timer, which OnReply stops. Notes
 * and the port's closing go through Deliver, while replies and timeouts take paths of their own.
 */
#include "lib/protocol/midix/MIDIX.h"

namespace Quarn::Protocol::MIDIX {

using namespace Dufa::Protocol::MIDIX;

CMIDIX::CMIDIX(Dufa::Port::CPortBase* port, IMIDIX* callback, wxEvtHandler* handler)
    : CMIDIXBase(port), m_handler(handler), m_callback(callback) {
    // Comes after the members are built, since from here on the port can call into this object.
    port->RegisterProtocol(this);
}

CMIDIX::CMIDIX(Dufa::Port::CPortBase* port, IMIDIX* callback) : CMIDIX(port, callback, nullptr) {}

CMIDIX::CMIDIX(Dufa::Port::CPortBase* port, wxEvtHandler* handler) : CMIDIX(port, nullptr, handler) {}

CMIDIX::~CMIDIX() {
    GetPort()->UnregisterProtocol(this);
}

void CMIDIX::Enable(bool enable) {
    CReqUpstreamEnable msg(this);
    msg.enable = enable;
    m_sendBuffer.SendAsync(msg);
    StartTimer(Port::ReplyTimeoutMs());
}

void CMIDIX::Deliver(CMIDIXEvent& event) {
    // Both receivers get the same event object, so the callback object sees what the handler left
    // in it.
    if (m_handler)
        m_handler->ProcessEvent(event);
    if (m_callback)
        m_callback->MIDIX_OnMsg(event);
}

void CMIDIX::OnReply(const CAckUpstreamEnable& msg) {
    StopTimer();
    if (m_handler) {
        // The result travels to the callback object only.
        CMIDIXEvent event(CMIDIXEvent::kEnableReply, 0, 0);
        m_handler->ProcessEvent(event);
    }
    // EResult has a fixed 32-bit base type, so a failure code without a name, say 7, survives the
    // cast.
    if (m_callback)
        m_callback->MIDIX_OnEnableReply(static_cast<EResult>(msg.result));
}

void CMIDIX::OnNoteOn(const CNoteOn& msg) {
    CMIDIXEvent event(CMIDIXEvent::kNoteOn, static_cast<int32_t>(msg.note),
                      static_cast<int32_t>(msg.velocity));
    Deliver(event);
}

void CMIDIX::OnNoteOff(const CNoteOff& msg) {
    CMIDIXEvent event(CMIDIXEvent::kNoteOff, static_cast<int32_t>(msg.note),
                      static_cast<int32_t>(msg.velocity));
    Deliver(event);
}

void CMIDIX::OnClose() {
    CMIDIXEvent event(CMIDIXEvent::kClosed, 0, 0);
    Deliver(event);
}

void CMIDIX::OnTimeout() {
    // A callback object is not told: it waits for its answer in vain.
    if (!m_handler)
        return;
    CMIDIXEvent event(CMIDIXEvent::kTimeout, 0, 0);
    m_handler->ProcessEvent(event);
}

} // namespace Quarn::Protocol::MIDIX
