#pragma once

#include <wx/string.h>

class wxWindow;

// Small things the value controls share around their native fields.

// Sizes window to the width of text in the window's font (with a native field's frame)
// plus padding pixels, height unchanged, and makes that its minimum width.
void FitToText(wxWindow* window, const wxString& text, int padding);

// The application's scale factor; 1 without an application object.
double AppScaleFactor();

// Hands the keyboard focus back to the main view after a typed entry.
void StealFocusToMainView();
