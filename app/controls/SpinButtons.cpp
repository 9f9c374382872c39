/*
 * Draws the plus and minus buttons with one shared routine, so the two differ only in the upright
 * stroke. Every constructor switches repeat on, whether the button is made directly or by class
 * name.
 */
#include "app/controls/SpinButtons.h"

#include <wx/dc.h>

wxIMPLEMENT_DYNAMIC_CLASS(CButtonPlus, CWidgetBase);
wxIMPLEMENT_DYNAMIC_CLASS(CButtonMinus, CWidgetBase);

namespace {

// The body of both buttons and the minus stroke they share; the plus adds its upright.
void PaintSign(wxDC& dc, int width, int height, const CWidgetBase::SColor& colors, bool plus) {
    // The body is inset by one pixel on each side, hence the + 1 in the coordinates below. A 25 by
    // 25 button has a 23 by 23 body, with the upright from (12, 6) to (12, 18) and the bar from
    // (6, 12) to (18, 12).
    const int a = width - 2;
    const int b = height - 2;
    dc.SetBrush(wxBrush(colors.m_body));
    dc.SetPen(wxPen(colors.m_edge, 1));
    dc.DrawRoundedRectangle(1, 1, a, b, 5);
    dc.SetPen(wxPen(colors.m_text, 2));
    if (plus) {
        dc.DrawLine(a / 2 + 1, b / 4 + 1, a / 2 + 1, 3 * b / 4 + 1);
    }
    dc.DrawLine(a / 4 + 1, b / 2 + 1, 3 * a / 4 + 1, b / 2 + 1);
}

} // namespace

// Dynamic creation uses this constructor, so repeat has to be set here as well.
CButtonPlus::CButtonPlus() {
    SetRepeatEnabled(true);
}

CButtonPlus::CButtonPlus(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style)
    : CWidgetBase(parent, id, pos, size, style) {
    SetRepeatEnabled(true);
}

void CButtonPlus::Paint(wxDC& dc, int width, int height, const SColor& colors) {
    PaintSign(dc, width, height, colors, true);
}

CButtonMinus::CButtonMinus() {
    SetRepeatEnabled(true);
}

CButtonMinus::CButtonMinus(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style)
    : CWidgetBase(parent, id, pos, size, style) {
    SetRepeatEnabled(true);
}

void CButtonMinus::Paint(wxDC& dc, int width, int height, const SColor& colors) {
    PaintSign(dc, width, height, colors, false);
}
