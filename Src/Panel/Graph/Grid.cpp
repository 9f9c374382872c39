#include "Src/Panel/Graph/Grid.h"

#include "Src/Panel/Graph/PlotColor.h"
#include "Src/Panel/Graph/PlotScale.h"
#include "app/controls/skin/Skin.h"

#include <wx/dc.h>

namespace Plot {

namespace {

// The pen of grid lines, made once and kept.
const wxPen& GridPen() {
    static const wxPen s_pen(Color::kGridLines, 1, wxPENSTYLE_SOLID);
    return s_pen;
}

} // namespace

std::optional<wxPoint> CFrmGrid::S_RulerLabelAt(int x, const wxSize& extent, const wxRect& ruler, double s) {
    const wxPoint at(static_cast<int>(5 * s + x), static_cast<int>(3 * s + ruler.y));
    if (at.x < ruler.x || at.x + extent.x > ruler.x + ruler.width)
        return std::nullopt;
    return at;
}

void CFrmGrid::DrawStrip(wxDC& dc, const wxRect& strip) const {
    if (m_kind != kLine)
        return;
    dc.SetPen(GridPen());
    dc.DrawLine(m_x, strip.y, m_x, strip.y + strip.height);
}

void CFrmGrid::DrawRuler(wxDC& dc, const wxRect& ruler) const {
    if (m_kind == kLine) {
        const double s = S_GetScale();
        wxDCClipper clip(dc, ruler);
        dc.SetFont(Font::GetGridFont());
        dc.SetTextForeground(Color::kRulerBorder);
        if (const auto at = S_RulerLabelAt(m_x, dc.GetTextExtent(m_label), ruler, s))
            dc.DrawText(m_label, *at);
        dc.SetPen(wxPen(Color::kRulerLines, 1, wxPENSTYLE_SOLID));
        const int bottom = ruler.y + ruler.height - 1;
        dc.DrawLine(m_x, bottom - ruler.height / 2, m_x, bottom);
    } else if (m_kind == kUnit) {
        dc.SetFont(Font::GetUnitFont());
        const wxColour remembered = dc.GetTextForeground();
        dc.SetTextForeground(Color::kRulerUnit);
        dc.SetPen(wxPen(Color::kRulerUnit, 1, wxPENSTYLE_SOLID));
        const wxSize extent = dc.GetTextExtent(m_label);
        dc.DrawText(m_label, m_x - extent.x - 2, ruler.y + ruler.height - extent.y - 3);
        dc.SetTextForeground(remembered);
    }
}

void CLvlGrid::Draw(wxDC& dc, const wxRect& strip) const {
    dc.SetPen(GridPen());
    dc.DrawLine(strip.x, m_y, strip.x + strip.width, m_y);
    if (m_label.empty())
        return;
    dc.SetFont(Font::GetGridFont());
    const wxSize extent = dc.GetTextExtent(m_label);
    dc.SetTextForeground(Color::kGridUnit);
    dc.DrawText(m_label, strip.x - extent.x - 5, m_y - extent.y / 2);
}

} // namespace Plot
