#include "app/controls/TooltipDriver.h"

#include "app/controls/Tooltip.h"
#include "app/core/App.h"
#include "app/core/Registry.h"

#include <wx/toplevel.h>
#include <wx/window.h>

namespace Tooltip {

namespace {

enum ETimerId { kPollTimerId = 36200, kDelayTimerId, kQuietTimerId };

} // namespace

CTooltipDriver::CTooltipDriver(CTooltip& tooltip, wxWindow& mainView, IDesktop* desktop)
    : m_tooltip(tooltip), m_mainView(mainView), m_desktop(desktop ? *desktop : IDesktop::S_Get()),
      m_poll(this, kPollTimerId), m_delay(this, kDelayTimerId), m_quiet(this, kQuietTimerId),
      m_lastPollPos(m_desktop.GetMousePosition()), m_sizeSource(&mainView) {
    Bind(wxEVT_TIMER, &CTooltipDriver::OnTimer, this);
    // A popup placed for the window's old size would stand over other controls, or outside.
    m_mainView.Bind(wxEVT_SIZE, &CTooltipDriver::OnViewSize, this);
}

CTooltipDriver::~CTooltipDriver() {
    // The main view may have gone first, with its bindings.
    if (m_sizeSource) {
        m_sizeSource->Unbind(wxEVT_SIZE, &CTooltipDriver::OnViewSize, this);
    }
    Stop();
}

void CTooltipDriver::OnViewSize(wxSizeEvent& event) {
    event.Skip();
    m_delay.Stop();
    m_pending = false;
    m_tooltip.HideToolTips();
}

bool CTooltipDriver::IsHelpHeldBack() const {
    return m_desktop.IsModalDialogShown(m_allowedDialogs) || !m_desktop.IsAppActive();
}

void CTooltipDriver::Start() {
    m_poll.Start(kPollMs);
}

void CTooltipDriver::Stop() {
    m_poll.Stop();
    m_delay.Stop();
    m_quiet.Stop();
    m_pending = false;
}

void CTooltipDriver::OnTimer(wxTimerEvent& event) {
    switch (event.GetId()) {
    case kPollTimerId:
        Poll();
        break;
    case kDelayTimerId:
        m_delay.Stop();
        OnDelay();
        break;
    case kQuietTimerId:
        m_quiet.Stop();
        break;
    default:
        event.Skip();
        break;
    }
}

void CTooltipDriver::Poll() {
    if (IsHelpHeldBack()) {
        m_delay.Stop();
        m_pending = false;
        m_tooltip.HideToolTips();
        return;
    }
    wxPoint pos;
    if (m_tooltip.Update(pos) && !m_quiet.IsRunning()) {
        m_pending = true;
    }
    if (m_pending) {
        m_delay.StartOnce(kDelayMs);
        m_pending = false;
    } else if (m_delay.IsRunning() && pos != m_lastPollPos) {
        m_delay.StartOnce(kDelayMs);
    }
    m_lastPollPos = pos;
}

bool CTooltipDriver::AreHelpPopupsOn() const {
    const CRegistry* registry = m_registry;
    if (!registry) {
        const CApp* app = CApp::S_Get();
        registry = app ? app->GetRegistry() : nullptr;
    }
    return !registry || registry->GetToolTipEnable();
}

void CTooltipDriver::OnDelay() {
    if (m_desktop.IsLeftDown() || IsHelpHeldBack()) {
        return;
    }
    // The help was chosen for where the last poll found the pointer. A pointer that has moved on
    // since (the delay can end before the next poll on a busy machine) would get the old item's
    // help at its new place, even over the control it went to click: the next poll chooses again
    // and starts the delay again, wherever the pointer rests then.
    if (m_desktop.GetMousePosition() != m_lastPollPos) {
        m_pending = true;
        return;
    }
    if (!AreHelpPopupsOn() && !m_tooltip.IsForcedText()) {
        return;
    }
    // The main window on the screen, not hidden and not iconized.
    const auto* top = wxDynamicCast(wxGetTopLevelParent(&m_mainView), wxTopLevelWindow);
    if (!top || !top->IsShownOnScreen() || top->IsIconized()) {
        return;
    }
    m_tooltip.DisplayPopup(kPopupTimeoutMs, &m_mainView, m_limit ? m_limit() : 0);
}

void CTooltipDriver::Dismiss() {
    m_tooltip.HideToolTips();
    Poll();
    m_delay.Stop();
    m_pending = false;
}

void CTooltipDriver::OnMouseEvent(const wxMouseEvent& event) {
    const bool released = event.ButtonUp() || event.GetEventType() == wxEVT_MOUSEWHEEL;
    if (!event.ButtonDown() && !event.ButtonDClick() && !released) {
        return;
    }
    Dismiss();
    if (released) {
        m_quiet.StartOnce(kQuietMs);
    }
}

void CTooltipDriver::OnKey(bool dismiss) {
    if (dismiss) {
        Dismiss();
    } else {
        m_quiet.StartOnce(kQuietMs);
    }
}

} // namespace Tooltip
