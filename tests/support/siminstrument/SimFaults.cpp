/*
 * Keeps the waiting faults in one queue, where Take uses the first match and Return puts a fault
 * back at the front.
 */
#include "tests/support/siminstrument/SimFaults.h"

namespace TestSupport::Sim {

void CFaultPlan::Add(unsigned int protocolId, unsigned int messageId, const SFault& fault,
                     unsigned int skip) {
    m_waiting.push_back({protocolId, messageId, skip, fault});
}

std::optional<SFault> CFaultPlan::Take(unsigned int protocolId, unsigned int messageId) {
    for (auto waiting = m_waiting.begin(); waiting != m_waiting.end(); ++waiting) {
        if (waiting->protocolId != protocolId || waiting->messageId != messageId)
            continue;
        // With skip 2 the first two matching requests pass and the third takes the fault. Later
        // faults for the same message are not counted down meanwhile.
        if (waiting->skip > 0) {
            --waiting->skip;
            return std::nullopt;
        }
        const SFault fault = waiting->fault;
        m_waiting.erase(waiting);
        return fault;
    }
    return std::nullopt;
}

void CFaultPlan::Return(unsigned int protocolId, unsigned int messageId, const SFault& fault) {
    m_waiting.push_front({protocolId, messageId, 0, fault});
}

} // namespace TestSupport::Sim
