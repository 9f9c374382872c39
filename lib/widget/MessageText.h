#pragma once

#include <wx/scrolwin.h>

class wxStaticText;

namespace Quarn::Widget {

// A message box's text: as wide as given, wrapped to that width (long paths included) and as tall
// as its lines, up to a bound; a taller text scrolls, so that every line can be read.
class CMessageText : public wxScrolledWindow {
public:
    CMessageText(wxWindow* parent, const wxString& message, int width, int maxHeight);

    wxStaticText& GetText() const { return *m_text; }
    // The focus stays on the box's buttons, so that Return and Escape answer the box.
    bool AcceptsFocus() const override { return false; }
    bool AcceptsFocusFromKeyboard() const override { return false; }

private:
    wxStaticText* m_text;
};

} // namespace Quarn::Widget
