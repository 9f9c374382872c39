#include "Src/Main/CloseRule.h"

#include <utility>

CCloseRule::EAction CCloseRule::OnClose(bool busy, bool canVeto) {
    if (m_cancelling) {
        m_forced = m_forced || !canVeto;
        return EAction::kWait;
    }
    if (!busy) {
        OnIdle();
        return m_sessionEnding ? EAction::kEnd : EAction::kClose;
    }
    if (canVeto && !m_sessionEnding && m_refused < kRefusals) {
        ++m_refused;
        return EAction::kRefuse;
    }
    m_cancelling = true;
    m_forced = !canVeto;
    return EAction::kCancel;
}

CCloseRule::EAction CCloseRule::OnSessionEnd(bool busy) {
    const bool again = std::exchange(m_sessionEnding, true);
    if (again || !busy)
        return EAction::kEnd;
    m_cancelling = true;
    m_forced = true;
    return EAction::kCancel;
}

void CCloseRule::OnIdle() {
    if (!m_cancelling)
        m_refused = 0;
}

bool CCloseRule::OnCancelEnded() {
    m_cancelling = false;
    m_refused = 0;
    return std::exchange(m_forced, false);
}
