#pragma once

#include <cstdint>
#include <deque>
#include <optional>

namespace TestSupport::Sim {

// What the simulated instrument does instead of answering one request normally.
struct SFault {
    enum EKind {
        kNoReply,    // the request is swallowed and never answered
        kResult,     // answered at once with the result code `value` (for a file write: ends the writing)
        kShortReply, // the reply's body loses its last `value` bytes (the frame stays well formed)
        kUnplug,     // the instrument leaves the bus instead of answering
        kReadRange,  // a file read is answered with `value` bytes from offset `offset`
        kReplyLost,  // the request is carried out, but its reply never reaches the host
        kAsUsual,    // answered as usual (with `late`: only the reply's timing changes)
    };
    EKind kind = kNoReply;
    uint32_t value = 0;
    uint32_t offset = 0;
    // The reply is held back until the host's next request has come in, and sent before it
    // is answered.
    bool late = false;

    static SFault NoReply() { return {kNoReply}; }
    static SFault Result(uint32_t code) { return {kResult, code}; }
    static SFault ShortReply(uint32_t bytes) { return {kShortReply, bytes}; }
    static SFault Unplug() { return {kUnplug}; }
    static SFault ReadRange(uint32_t offset, uint32_t length) { return {kReadRange, length, offset}; }
    static SFault ReplyLost() { return {kReplyLost}; }
    static SFault LateReply() { return SFault{kAsUsual}.Late(); }
    SFault Late() const {
        SFault held = *this;
        held.late = true;
        return held;
    }
    // Whether the fault is about the reply: it waits for a request that gets one (a file
    // write is answered only when it ends the writing).
    bool OnReply() const { return kind == kReplyLost || late; }
};

// Faults waiting for their request: each applies once, to the request of its protocol and
// message id that comes after `skip` others of the same kind.
class CFaultPlan {
public:
    void Add(unsigned int protocolId, unsigned int messageId, const SFault& fault, unsigned int skip = 0);
    // The fault for this request, if one is due; it is used up.
    std::optional<SFault> Take(unsigned int protocolId, unsigned int messageId);
    // Puts a fault that found no reply to act on back, first in line for the next request.
    void Return(unsigned int protocolId, unsigned int messageId, const SFault& fault);
    void Clear() { m_waiting.clear(); }

private:
    struct SWaiting {
        unsigned int protocolId;
        unsigned int messageId;
        unsigned int skip;
        SFault fault;
    };
    std::deque<SWaiting> m_waiting;
};

} // namespace TestSupport::Sim
