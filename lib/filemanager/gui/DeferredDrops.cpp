/*
 * Moves each drop from a waiting queue to a ready queue once its time has come, queueing one event
 * per moved drop. Both queues keep the order of arrival.
 */
#include "lib/filemanager/gui/DeferredDrops.h"

#include <wx/window.h>

#include <algorithm>

namespace Quarn::FileManager::View {

wxDEFINE_EVENT(EVT_LIBRARIANCTRL_DROP_FILE, wxCommandEvent);

CDeferredDrops::CDeferredDrops(wxWindow& pane) : m_pane(pane), m_delay(this, &CDeferredDrops::OnDelay) {}

void CDeferredDrops::Hold(const SFileSpec& where, const CLocalFileCollection& files) {
    const Clock::time_point due = Clock::now() + kDelay;
    m_waiting.push_back({{where, files}, due});
    // All waits are equally long, so the front drop is due first and a running timer already
    // covers a new one.
    if (!m_delay.IsRunning())
        StartDelay(due);
}

bool CDeferredDrops::TakeReady(SDrop& drop) {
    if (m_ready.empty())
        return false;
    drop = m_ready.front();
    m_ready.pop_front();
    return true;
}

void CDeferredDrops::StartDelay(Clock::time_point due) {
    const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(due - Clock::now());
    // The cast cuts fractions: 0.6 ms left becomes 0 and is raised to 1, so a timer that fires
    // early is started again for the rest.
    m_delay.Start(static_cast<int>(std::max<std::chrono::milliseconds::rep>(wait.count(), 1)),
                  wxTIMER_ONE_SHOT);
}

void CDeferredDrops::OnDelay() {
    const Clock::time_point now = Clock::now();
    while (!m_waiting.empty() && m_waiting.front().m_due <= now) {
        m_ready.push_back(m_waiting.front().m_drop);
        m_waiting.pop_front();
        auto* event = new wxCommandEvent(EVT_LIBRARIANCTRL_DROP_FILE, m_pane.GetId());
        event->SetEventObject(&m_pane);
        m_pane.GetEventHandler()->QueueEvent(event);
    }
    if (!m_waiting.empty())
        StartDelay(m_waiting.front().m_due);
}

} // namespace Quarn::FileManager::View
