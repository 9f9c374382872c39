/*
 * Offers a dialog's key events to the main view before the dialog handles them. Windows are bound
 * as they exist at the time of the call, so the dialog's controls must have been created by then.
 */
#include "Src/Panel/MainViewKeys.h"

#include "app/core/App.h"
#include "app/core/MainFrameBase.h"

#include <wx/event.h>
#include <wx/window.h>

namespace {

wxWindow* MainViewWindow() {
    CApp* app = CApp::S_Get();
    CMainFrameBase* frame = app ? app->GetMainFrame() : nullptr;
    return frame ? frame->GetMainViewWindow() : nullptr;
}

void OnKey(wxKeyEvent& event) {
    wxWindow* view = MainViewWindow();
    if (!view || !view->GetEventHandler()->ProcessEvent(event))
        event.Skip();
}

void OnMouseWheel(wxMouseEvent& event) {
    if (wxWindow* view = MainViewWindow()) {
        wxKeyEvent empty(wxEVT_KEY_DOWN);
        view->GetEventHandler()->ProcessEvent(empty);
    }
    event.Skip();
}

} // namespace

void ForwardKeysToMainView(wxWindow& dialog) {
    dialog.Bind(wxEVT_KEY_DOWN, &OnKey);
    dialog.Bind(wxEVT_KEY_UP, &OnKey);
    dialog.Bind(wxEVT_MOUSEWHEEL, &OnMouseWheel);
    // Key events do not propagate to parent windows, so each child needs its own binding.
    for (wxWindow* child : dialog.GetChildren())
        ForwardKeysToMainView(*child);
}
