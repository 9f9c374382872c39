#include "lib/widget/TabBarButton.h"

#include "lib/widget/Geometry.h"

namespace Quarn::Widget {

CTabBarButton::CTabBarButton(wxWindow* parent, int id, const wxString& label, const wxPoint& pos,
                             const wxSize& size)
    : CButton(parent, id, label, pos, size, wxBORDER_NONE) {
    SetColors();
    wxFont font(10, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false, "Arial");
    font.SetPixelSize(wxSize(0, CCoord(14)));
    SetFont(font);
    UpdateHelpText();
}

void CTabBarButton::SetActive(bool active) {
    if (active == m_active) {
        return;
    }
    m_active = active;
    UpdateHelpText();
    SetColors();
    Refresh(true);
}

void CTabBarButton::SetTabType(const wxString& type) {
    m_tabType = type;
    UpdateHelpText();
}

void CTabBarButton::SetColors() {
    if (m_active) {
        const wxColour red(140, 26, 17);
        const wxColour white(255, 255, 255);
        for (int state = 0; state < 3; ++state) {
            SetStateColors(state, {red, red, white, white});
        }
        return;
    }
    const unsigned char channel = IsDark() ? 255 : 0;
    const wxColour fore(channel, channel, channel);
    const wxColour edge(channel, channel, channel, 56);
    SetStateColors(0, {edge, wxColour(0, 0, 0, 0), fore, fore});
    SetStateColors(1, {edge, wxColour(channel, channel, channel, 16), fore, fore});
    SetStateColors(2, {edge, wxColour(channel, channel, channel, 56), fore, fore});
}

void CTabBarButton::UpdateHelpText() {
    wxString text = GetLabelText() + " " + m_tabType + " button";
    if (m_active) {
        text += " (active)";
    }
    wxControl::SetLabel(text);
    SetHelpText(text);
}

} // namespace Quarn::Widget
