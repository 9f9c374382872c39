/*
 * Draws a one-pixel line along the chosen axis. It takes the body colour of set 0 and ignores the
 * set passed in, so the line does not change with that set.
 */
#include "app/controls/Line.h"

#include "app/controls/Painter.h"

wxIMPLEMENT_DYNAMIC_CLASS(CLine, CWidgetBase);

void CLine::SetStyle(EStyle style) {
    m_style = style;
    Refresh();
}

void CLine::Draw(IPainter& painter, int width, int height, const SColor&) {
    const wxColour& colour = GetColors(0).m_body;
    painter.SetPen(wxPen(colour, 1, wxPENSTYLE_SOLID));
    painter.SetBrush(wxBrush(colour, wxBRUSHSTYLE_SOLID));
    if (m_style == kStyleHorizontal) {
        painter.DrawLine(0, height / 2, width, height / 2);
    } else {
        painter.DrawLine(width / 2, 0, width / 2, height);
    }
}
