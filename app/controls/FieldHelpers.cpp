#include "app/controls/FieldHelpers.h"

#include "app/core/App.h"

#include <wx/window.h>

void FitToText(wxWindow* window, const wxString& text, int padding) {
    const int width = window->GetTextExtent(text).x + padding;
    window->SetSize(width, -1);
    window->SetMinSize(wxSize(width, -1));
}

double AppScaleFactor() {
    const CApp* app = CApp::S_Get();
    return app ? app->GetScaleFactor() : 1.0;
}

void StealFocusToMainView() {
    if (CApp* app = CApp::S_Get()) {
        app->StealFocus();
    }
}
