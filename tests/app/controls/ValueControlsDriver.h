#pragma once

#include <wx/app.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>
#include <wx/window.h>

#include <vector>

// Drives the value controls the way the toolkit does when a user works them, and
// records the change events that reach the frame.
namespace ValueControlsDriver {

// Every event of type that reaches window (command events reach it from its children).
template <class E> class TEventLog {
public:
    template <class Tag> TEventLog(wxWindow& window, const Tag& type) {
        window.Bind(type, [this](E& event) {
            events.push_back(event);
            event.Skip();
        });
    }
    // Delivers the queued events first.
    size_t Count() {
        wxTheApp->ProcessPendingEvents();
        return events.size();
    }
    std::vector<E> events;
};

// An arrow click of a native spin button.
inline void ClickSpin(wxSpinButton* spin, bool up) {
    wxSpinEvent event(up ? wxEVT_SPIN_UP : wxEVT_SPIN_DOWN, spin->GetId());
    event.SetEventObject(spin);
    spin->GetEventHandler()->ProcessEvent(event);
}

// The user types text over the field's content and presses Enter.
inline void TypeAndEnter(wxTextCtrl* field, const wxString& text) {
    field->ChangeValue(text);
    wxCommandEvent event(wxEVT_TEXT_ENTER, field->GetId());
    event.SetEventObject(field);
    event.SetString(field->GetValue());
    field->GetEventHandler()->ProcessEvent(event);
}

inline void Mouse(wxWindow* window, wxEventType type, wxPoint pos, bool leftDown = false) {
    wxMouseEvent event(type);
    event.SetPosition(pos);
    event.m_leftDown = leftDown;
    event.SetEventObject(window);
    window->GetEventHandler()->ProcessEvent(event);
}

// A press and release of the left button on an owner-drawn widget.
inline void Click(wxWindow* window) {
    Mouse(window, wxEVT_LEFT_DOWN, wxPoint(4, 4), true);
    Mouse(window, wxEVT_LEFT_UP, wxPoint(4, 4));
}

} // namespace ValueControlsDriver
