#pragma once

#include <wx/bmpbndl.h>
#include <wx/statbmp.h>

namespace Quarn::Widget {

// A static bitmap that shows its light or its dark bitmap as the desktop's appearance
// is, and swaps them when the appearance changes.
class CLightAndDarkBitmap : public wxStaticBitmap {
public:
    CLightAndDarkBitmap(wxWindow* parent, const wxBitmapBundle& light, const wxBitmapBundle& dark);

private:
    void OnSysColourChanged(wxSysColourChangedEvent& event);

    wxBitmapBundle m_light;
    wxBitmapBundle m_dark;

    wxDECLARE_EVENT_TABLE();
};

} // namespace Quarn::Widget
