#pragma once

#include "lib/protocol/port/Message.h"
#include "lib/protocol/port/PortUSB.h"
#include "tests/support/siminstrument/SimFaults.h"

#include <functional>
#include <optional>
#include <vector>

namespace TestSupport::Sim {

// One request the instrument received, in arrival order.
struct SReceived {
    unsigned int protocolId;
    unsigned int messageId;
};

// The instrument's end of the wire: every frame the host writes comes in here, is checked
// like any received frame and handed to the family registered for its protocol id; the
// families answer through Post. The fault plan is applied on the way.
class CSimPort : public Dufa::Port::CPortUSBBase {
public:
    using Outbox = std::function<void(std::vector<uint8_t>)>;

    CSimPort(CFaultPlan& faults, Outbox outbox, std::function<void()> unplug);

    void Receive(const std::vector<uint8_t>& frame);
    // The fault that applies to the request being handled (a result or a read range); the
    // family answers accordingly.
    const std::optional<SFault>& Fault() const { return m_fault; }
    // Writes the message and sends it to the host.
    void Post(const Dufa::Port::CMsgBase& msg);
    // Host frames that were refused (bad length, CRC or protocol id).
    int Refused() const { return m_refused; }
    const std::vector<SReceived>& Received() const { return m_received; }

    int Send(Dufa::Port::CProtocolBase*, const Dufa::CBitStreamO& out) override { return Transmit(out); }
    int SendAsync(Dufa::Port::CProtocolBase*, const Dufa::CBitStreamO& out) override { return Transmit(out); }
    int Reply(Dufa::Port::CProtocolBase*, const Dufa::CBitStreamO& out) override { return Transmit(out); }
    int ReplyAsync(Dufa::Port::CProtocolBase*, const Dufa::CBitStreamO& out) override {
        return Transmit(out);
    }
    void ReplyVoid() override {}
    wxString GetNativeErrorString(const Dufa::Port::SResult& result) override;

private:
    int Transmit(const Dufa::CBitStreamO& out);

    CFaultPlan& m_faults;
    Outbox m_outbox;
    std::function<void()> m_unplug;
    std::optional<SFault> m_fault;
    // Whether the request being handled got a reply.
    bool m_answered = false;
    // Replies held back by a fault, sent when the next request comes in.
    std::vector<std::vector<uint8_t>> m_held;
    std::vector<unsigned char> m_buffer;
    int m_refused = 0;
    std::vector<SReceived> m_received;
};

} // namespace TestSupport::Sim
