/*
 * Answers version and protocol queries through the port, building the protocol reply from the
 * model's list anew for each query.
 */
#include "tests/support/siminstrument/SimCtrl.h"

#include "lib/protocol/ctrl/CtrlMessages.h"

namespace TestSupport::Sim {

namespace Ctrl = Dufa::Protocol::Ctrl;

CSimCtrl::CSimCtrl(SFamilyContext context) : CCtrlBase(&context.port), m_context(context) {}

void CSimCtrl::OnRequest(const Ctrl::CQryVersion&) {
    m_context.port.Post(Ctrl::CRpyVersion(this));
}

void CSimCtrl::OnRequest(const Ctrl::CQryProtocol&) {
    Ctrl::CRpyProtocol reply(this);
    for (const auto& [id, version] : m_context.model.protocols) {
        // Ids from kSlotCount up are left out, so the casts below only see ids under that limit.
        if (id >= Dufa::Port::kSlotCount)
            continue;
        reply.SetSupported(static_cast<Dufa::Port::EProtocolID>(id), true);
        reply.SetVersion(static_cast<Dufa::Port::EProtocolID>(id), static_cast<int>(version));
    }
    m_context.port.Post(reply);
}

} // namespace TestSupport::Sim
