#pragma once

#include <wx/window.h>

// Mouse input as the toolkit delivers it to a window, for tests that click, drag, hover
// and turn the wheel.
inline void SendMouse(wxWindow& window, wxEventType type, wxPoint pos = wxPoint(5, 5),
                      bool leftDown = false) {
    wxMouseEvent event(type);
    event.SetPosition(pos);
    event.m_leftDown = leftDown;
    event.SetEventObject(&window);
    window.GetEventHandler()->ProcessEvent(event);
}

inline void Click(wxWindow& window, wxPoint pos = wxPoint(5, 5)) {
    SendMouse(window, wxEVT_LEFT_DOWN, pos, true);
    SendMouse(window, wxEVT_LEFT_UP, pos);
}

// Wheel turned by steps notches; negative steps turn it toward the user.
inline void TurnWheel(wxWindow& window, int steps) {
    wxMouseEvent event(wxEVT_MOUSEWHEEL);
    event.m_wheelDelta = 120;
    event.m_wheelRotation = 120 * steps;
    event.SetEventObject(&window);
    window.GetEventHandler()->ProcessEvent(event);
}
