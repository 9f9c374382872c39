#include "lib/widget/LightAndDarkBitmap.h"

#include "lib/widget/Appearance.h"

namespace Quarn::Widget {

wxBEGIN_EVENT_TABLE(CLightAndDarkBitmap, wxStaticBitmap)
    EVT_SYS_COLOUR_CHANGED(CLightAndDarkBitmap::OnSysColourChanged) wxEND_EVENT_TABLE()

        CLightAndDarkBitmap::CLightAndDarkBitmap(wxWindow* parent, const wxBitmapBundle& light,
                                                 const wxBitmapBundle& dark)
    : wxStaticBitmap(parent, wxID_ANY, light, wxDefaultPosition, wxDefaultSize, 0, "staticBitmap"),
      m_light(light), m_dark(dark) {
    if (IsDarkAppearance()) {
        SetBitmap(m_dark);
    }
}

void CLightAndDarkBitmap::OnSysColourChanged(wxSysColourChangedEvent& event) {
    SetBitmap(IsDarkAppearance() ? m_dark : m_light);
    event.Skip();
}

} // namespace Quarn::Widget
