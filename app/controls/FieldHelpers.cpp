#include "app/controls/FieldHelpers.h"

#include "app/core/App.h"

#include <wx/textctrl.h>
#include <wx/window.h>

// A native field needs its frame around the text as well; the toolkit knows how wide it is.
void FitToText(wxWindow* window, const wxString& text, int padding) {
    const int textWidth = window->GetTextExtent(text).x;
    const wxTextCtrl* field = wxDynamicCast(window, wxTextCtrl);
    const int width = (field ? field->GetSizeFromTextSize(textWidth).x : textWidth) + padding;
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
