/*
 * Plays the instrument's side of the display family: begin, end and the information query are
 * answered over the context's port, while texts and progress are only recorded, in order of
 * arrival.
 */
#include "tests/support/siminstrument/SimUI.h"

#include <algorithm>

namespace TestSupport::Sim {

namespace UI = Dufa::Protocol::UI;

CSimUI::CSimUI(SFamilyContext context) : CUIBase(&context.port), m_context(context) {}

void CSimUI::OnRequest(const UI::CReqBegin&) {
    UI::CAckBegin ack(this);
    ack.result = ForcedResult(m_context.port).value_or(0);
    // A refused begin leaves an earlier claim standing.
    claimed = claimed || ack.result == 0;
    m_context.port.Post(ack);
}

void CSimUI::OnRequest(const UI::CReqEnd&) {
    UI::CAckEnd ack(this);
    ack.result = ForcedResult(m_context.port).value_or(0);
    // Only an end answered with 0 drops the claim.
    claimed = claimed && ack.result != 0;
    m_context.port.Post(ack);
}

void CSimUI::OnRequest(const UI::CQryInfo&) {
    UI::CRpyInfo reply(this);
    reply.result = ForcedResult(m_context.port).value_or(0);
    reply.count = static_cast<uint32_t>(displays.size());
    // The bound keeps the copy inside the reply's fixed array when a test lists more displays than
    // fit.
    std::copy_n(displays.begin(), std::min<size_t>(displays.size(), UI::CRpyInfo::kMaxDisplays),
                reply.displays.begin());
    m_context.port.Post(reply);
}

void CSimUI::OnRequest(const UI::CReqText& msg) {
    texts.push_back({msg.display, msg.text});
}

void CSimUI::OnRequest(const UI::CReqProgress& msg) {
    progress.push_back(msg);
}

} // namespace TestSupport::Sim
