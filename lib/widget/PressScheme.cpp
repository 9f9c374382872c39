#include "lib/widget/PressScheme.h"

#include <wx/window.h>

namespace Quarn::Widget {

CPressScheme::CPressScheme(wxWindow& window, IHooks& hooks)
    : m_window(window), m_hooks(hooks), m_repeatTimer(&window, kRepeatTimerId),
      m_animateTimer(&window, kAnimateTimerId) {}

void CPressScheme::HandleMouse(wxMouseEvent& event) {
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_MOTION && !event.ButtonIsDown(wxMOUSE_BTN_ANY)) {
        m_hooks.OnMotion(event.GetPosition());
    }
    if (type == wxEVT_ENTER_WINDOW) {
        m_hooks.OnEnter();
        if (!m_window.HasCapture()) {
            m_hover = true;
            m_pressed = false;
        }
        m_window.Refresh();
    } else if (type == wxEVT_LEAVE_WINDOW) {
        m_hooks.OnLeave();
        m_hover = false;
        m_window.Refresh();
    }
    if (type == wxEVT_RIGHT_DOWN || type == wxEVT_RIGHT_DCLICK) {
        m_hooks.OnRightDown();
    } else if (type == wxEVT_RIGHT_UP) {
        m_hooks.OnRightUp();
    }
    if (type == wxEVT_LEFT_DOWN || type == wxEVT_LEFT_DCLICK) {
        Press(event, type == wxEVT_LEFT_DCLICK);
    } else if (type == wxEVT_LEFT_UP) {
        Release();
    }
    if (m_pressed && event.GetPosition() != m_pressPos) {
        m_hooks.OnDrag(m_pressPos, event.GetPosition());
    }
    event.Skip();
}

void CPressScheme::Press(const wxMouseEvent& event, bool doubleClick) {
    // The double-click event of the toolkit comes between two releases, so the
    // capture of its first press has already gone: it presses without capturing.
    if (!doubleClick && !m_window.HasCapture()) {
        m_window.CaptureMouse();
    }
    Repeat_Start();
    m_pressed = true;
    m_pressPos = event.GetPosition();
    m_hooks.OnLeftDown();
    if (doubleClick) {
        m_hooks.OnDoubleClick();
    }
    m_window.Refresh();
}

void CPressScheme::Release() {
    if (m_window.HasCapture()) {
        m_window.ReleaseMouse();
    }
    Repeat_Stop();
    if (m_pressed) {
        m_pressed = false;
        m_hooks.OnPressReleased();
        m_hooks.OnLeftUp();
        if (m_window.IsThisEnabled()) {
            m_hooks.DoClick();
        }
    }
    m_window.Refresh();
}

void CPressScheme::Reset() {
    m_hooks.OnLeave();
    Repeat_Stop();
    m_hover = false;
    m_pressed = false;
    m_window.Refresh();
}

void CPressScheme::Repeat_Start() {
    if (m_repeatEnabled) {
        m_repeatCount = 0;
        m_repeatTimer.StartOnce(kRepeatDelayMs);
    }
}

int CPressScheme::RepeatInterval(int count) {
    if (count <= 10) {
        return 100;
    }
    if (count <= 30) {
        return 50;
    }
    return count <= 50 ? 25 : 12;
}

void CPressScheme::Repeat_Extend() {
    m_repeatTimer.StartOnce(RepeatInterval(m_repeatCount));
}

void CPressScheme::Repeat_Stop() {
    if (m_repeatTimer.IsRunning()) {
        m_repeatTimer.Stop();
    }
    m_repeatCount = 0;
}

void CPressScheme::HandleRepeatTimer() {
    ++m_repeatCount;
    if (m_pressed) {
        Repeat_Extend();
    }
    m_hooks.DoClick();
}

void CPressScheme::AnimateClick() {
    m_savedHover = m_hover;
    m_hover = false;
    m_pressed = true;
    m_window.Refresh();
    m_animateTimer.StartOnce(kAnimateMs);
}

void CPressScheme::HandleAnimateTimer() {
    m_hover = m_savedHover;
    m_pressed = false;
    m_window.Refresh();
}

int CPressScheme::GetColorState(bool enabled) const {
    if (!enabled) {
        return 3;
    }
    if (m_pressed) {
        return 2;
    }
    return m_hover ? 1 : 0;
}

} // namespace Quarn::Widget
