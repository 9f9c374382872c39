#include "lib/widget/Button.h"

#include "lib/widget/Geometry.h"

#include <wx/dc.h>

namespace Quarn::Widget {

CButton::CButton(wxWindow* parent, int id, const wxString& label, const wxPoint& pos, const wxSize& size,
                 long style)
    : CButtonBase(parent, id, pos, size, style) {
    CButton::SetLabel(label);
}

void CButton::SetLabel(const wxString& label) {
    m_label = label;
    CButtonBase::SetLabel(label);
    SetHelpText(label);
    Refresh();
}

void CButton::Paint(wxDC& dc, int width, int height, const SColor& colors) {
    dc.SetBrush(wxBrush(colors.m_background));
    dc.SetPen(wxPen(colors.m_edge, CCoord(2), wxPENSTYLE_SOLID));
    dc.DrawRoundedRectangle(1, 1, width - 2, height - 2, GetButtonRadius());
    dc.SetFont(GetButtonFont());
    dc.SetTextForeground(colors.m_text);
    const wxSize extent = dc.GetTextExtent(m_label);
    dc.DrawText(m_label, (width - 2 - extent.x) / 2 + 1, (height - 2 - extent.y) / 2 + 1);
}

} // namespace Quarn::Widget
