/*
 * Answers each close from what is running and from the state kept between calls. After kCancel the
 * caller has to report the operation's end through OnCancelEnded; until then OnClose answers
 * kWait.
 */
#include "Src/Main/CloseRule.h"

#include <utility>

CCloseRule::EAction CCloseRule::OnClose(SBusy state, bool canVeto, bool again) {
    // A generation always ends; a transfer still reported after its cancel is not waited for again.
    const bool busy = again ? state.generating : state.running;
    if (m_cancelling) {
        m_forced = m_forced || !canVeto;
        return EAction::kWait;
    }
    if (!busy) {
        OnIdle({});
        return m_sessionEnding ? EAction::kEnd : EAction::kClose;
    }
    // With kRefusals at 2, three vetoable closes during one operation give kRefuse, kRefuse,
    // kCancel.
    if (canVeto && !m_sessionEnding && m_refused < kRefusals) {
        ++m_refused;
        return EAction::kRefuse;
    }
    m_cancelling = true;
    m_forced = !canVeto;
    return EAction::kCancel;
}

CCloseRule::EAction CCloseRule::OnSessionEnd(SBusy busy) {
    const bool again = std::exchange(m_sessionEnding, true);
    if (again || !busy.running)
        return EAction::kEnd;
    m_cancelling = true;
    m_forced = true;
    return EAction::kCancel;
}

void CCloseRule::OnIdle(SBusy busy) {
    if (!m_cancelling && !busy.running)
        m_refused = 0;
}

bool CCloseRule::OnCancelEnded() {
    m_cancelling = false;
    m_refused = 0;
    return std::exchange(m_forced, false);
}
