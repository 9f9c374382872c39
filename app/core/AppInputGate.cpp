#include "app/core/AppInputGate.h"

#include <wx/event.h>
#include <wx/menu.h>
#include <wx/toplevel.h>
#include <wx/window.h>

#include <algorithm>
#include <array>

namespace AppInputGate {

bool IsUserCommand(const wxEvent& event) {
    const wxEventType type = event.GetEventType();
    // The quit key ends the program as the window's close does, busy or not: the close rule says
    // what becomes of the work.
    if (const auto* key = dynamic_cast<const wxKeyEvent*>(&event);
        key && (type == wxEVT_CHAR_HOOK || type == wxEVT_KEY_DOWN) && key->ControlDown() && !key->AltDown() &&
        key->GetKeyCode() == 'Q')
        return false;
    if (type == wxEVT_MENU)
        return dynamic_cast<const wxMenu*>(event.GetEventObject()) != nullptr;
    const std::array<wxEventType, 14> kPresses = {
        wxEVT_LEFT_DOWN,    wxEVT_LEFT_DCLICK, wxEVT_MIDDLE_DOWN, wxEVT_MIDDLE_DCLICK, wxEVT_RIGHT_DOWN,
        wxEVT_RIGHT_DCLICK, wxEVT_AUX1_DOWN,   wxEVT_AUX1_DCLICK, wxEVT_AUX2_DOWN,     wxEVT_AUX2_DCLICK,
        wxEVT_MOUSEWHEEL,   wxEVT_CHAR_HOOK,   wxEVT_KEY_DOWN,    wxEVT_CHAR};
    return std::find(kPresses.begin(), kPresses.end(), type) != kPresses.end();
}

wxWindow* SourceTopLevel(const wxEvent& event) {
    wxObject* source = event.GetEventObject();
    wxWindow* window = dynamic_cast<wxWindow*>(source);
    if (const wxMenu* menu = dynamic_cast<const wxMenu*>(source))
        window = menu->GetWindow();
    return window ? wxGetTopLevelParent(window) : nullptr;
}

void EndPointerGesture() {
    // A window may hold the pointer on behalf of another that held it first.
    for (int depth = 0; depth < 8; ++depth) {
        wxWindow* holder = wxWindow::GetCapture();
        if (!holder)
            return;
        wxMouseCaptureLostEvent lost(holder->GetId());
        lost.SetEventObject(holder);
        holder->GetEventHandler()->ProcessEvent(lost);
        if (holder->HasCapture())
            holder->ReleaseMouse();
    }
}

} // namespace AppInputGate
