/*
 * Paints push buttons from the colours handed to Draw: a body with an edge, then either a centred
 * label or a symbol made of lines. The plain button can also measure its label and grow to fit it,
 * while the symbol button switches on click repeat in both constructors.
 */
#include "app/controls/Button.h"

#include "app/controls/Painter.h"

#include <wx/dcmemory.h>

#include <algorithm>

wxIMPLEMENT_DYNAMIC_CLASS(CButton, CWidgetBase);
wxIMPLEMENT_DYNAMIC_CLASS(CButtonSymbol, CButton);

CButton::CButton(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style)
    : TPaintedWidget(parent, id, pos, size, style), m_label(GetName()) {}

void CButton::SetText(const wxString& text) {
    m_label = text;
    Refresh();
}

// A label of 60 by 16 needs 60 + 16 + 2 = 78 by 16 + 8 + 2 = 26; a button of 50 by 30 therefore
// gets 78 by 30.
wxSize CButton::GetRoomForText() const {
    wxMemoryDC dc;
    dc.SetFont(GetWidgetFont());
    const wxSize extent = dc.GetTextExtent(m_label);
    // The text keeps clear of the one-pixel edge by half its height each side.
    const wxSize needed = extent + wxSize(extent.y + 2, extent.y / 2 + 2);
    const wxSize given = GetSize();
    return wxSize(std::max(given.x, needed.x), std::max(given.y, needed.y));
}

// The current size is a lower bound, so a later, shorter label does not shrink the button.
void CButton::TakeRoomForText() {
    const wxSize room = GetRoomForText();
    SetMinSize(room);
    SetSize(room);
}

void CButton::Draw(IPainter& painter, int width, int height, const SColor& colors) {
    PaintBody(painter, colors.m_body, colors.m_edge, 1, 1, width - 2, height - 2, GetButtonRadius());
    PaintCenteredText(painter, GetWidgetFont(), wxRect(1, 1, width - 2, height - 2), colors.m_text, m_label,
                      0);
}

CButtonSymbol::CButtonSymbol() {
    SetRepeatEnabled(true);
}

CButtonSymbol::CButtonSymbol(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style)
    : CButton(parent, id, pos, size, style) {
    SetRepeatEnabled(true);
}

void CButtonSymbol::Draw(IPainter& painter, int width, int height, const SColor& colors) {
    const double scale = GetScaleFactor();
    const int w = static_cast<int>(width - scale);
    const int h = static_cast<int>(height - scale);
    PaintBody(painter, colors.m_body, colors.m_edge, 1, 1, w, h, GetButtonRadius());
    painter.SetPen(wxPen(colors.m_outline, 2, wxPENSTYLE_SOLID));
    // Shared by minus and plus. For w = 40 and h = 20 it runs from (11, 11) to (31, 11).
    const auto minus = [&] { painter.DrawLine(w / 4 + 1, h / 2 + 1, 3 * w / 4 + 1, h / 2 + 1); };
    switch (m_symbol) {
    case kSymbolMinus:
        minus();
        break;
    case kSymbolPlus:
        painter.DrawLine(w / 2 + 1, h / 4 + 1, w / 2 + 1, 3 * h / 4 + 1);
        minus();
        break;
    case kSymbolLeft:
        // Two strokes meet at the left tip: for w = 40 and h = 20 they go from (28, 7) to (14, 11)
        // and on to (28, 14).
        painter.DrawLine((2 * w + 4) / 3, (h + 2) / 3, (w + 2) / 3, (h + 2) / 2);
        painter.DrawLine((w + 2) / 3, (h + 2) / 2, (2 * w + 4) / 3, (2 * h + 4) / 3);
        break;
    case kSymbolRight:
        painter.DrawLine((w + 3) / 3, (h + 2) / 3, (2 * w + 6) / 3, (h + 2) / 2);
        painter.DrawLine((2 * w + 6) / 3, (h + 2) / 2, (w + 3) / 3, (2 * h + 4) / 3);
        break;
    default:
        break;
    }
}
