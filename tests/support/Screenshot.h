#pragma once

#include <wx/string.h>

class wxWindow;

namespace TestSupport {

// Saves what the test display shows of window as <build>/screenshots/<name>.png, so a
// person can look at what a window test drove; answers the path, empty on failure.
wxString SaveScreenshot(wxWindow& window, const wxString& name);

} // namespace TestSupport
