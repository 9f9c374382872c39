/*
 * Draws and runs two owner-drawn check boxes, one with a text label and one that can carry a
 * vertical bar. A click changes only the state in OnClick; the setters also ask for a repaint, and
 * Draw then derives the picture from the state, the enabled flag and the colours it is given. Box
 * and label positions come from BoxSide and TextLeft, which measuring and drawing share, so a
 * width computed beforehand fits the picture drawn later.
 */
#include "app/controls/CheckBox.h"

#include "app/controls/Painter.h"
#include "app/controls/skin/Colour.h"

#include <wx/dcmemory.h>

wxIMPLEMENT_DYNAMIC_CLASS(CCheckBox, CWidgetBase);
wxIMPLEMENT_DYNAMIC_CLASS(CCheckBoxSymbol, CWidgetBase);

namespace {

wxPen MarkPen(const wxColour& colour) {
    wxPen pen(colour, 3, wxPENSTYLE_SOLID);
    pen.SetCap(wxCAP_ROUND);
    return pen;
}

} // namespace

void CCheckBox::SetText(const wxString& text) {
    m_text = text;
    Refresh();
}

void CCheckBox::SetChecked(bool checked) {
    // A definite value ends the indeterminate state; otherwise Draw would go on showing the square
    // instead of the new value.
    m_checked = checked;
    m_indeterminate = false;
    Refresh();
}

void CCheckBox::SetIndeterminate() {
    m_indeterminate = true;
    Refresh();
}

// Measures without a window, in the font Draw uses. At height 20 and scale 1 the box side is 18
// and the text starts at 28, so a text 60 pixels wide needs 88.
int CCheckBox::GetWidthForText(int height) const {
    wxMemoryDC dc;
    dc.SetFont(GetWidgetFont());
    return TextLeft(BoxSide(height)) + dc.GetTextExtent(m_text).x;
}

bool CCheckBox::OnClick() {
    // Must run before the flag is cleared: a box that is indeterminate over a checked value has to
    // become checked, not flip to unchecked.
    m_checked = m_indeterminate || !m_checked;
    m_indeterminate = false;
    return true;
}

void CCheckBox::Draw(IPainter& painter, int, int height, const SColor& colors) {
    // A disabled box shows neither mark, though it keeps its state; indeterminate wins over
    // checked.
    const bool enabled = IsEnabled();
    const bool showIndeterminate = enabled && m_indeterminate;
    const bool showCheck = enabled && m_checked && !m_indeterminate;

    const int side = BoxSide(height);
    PaintBody(painter, colors.m_body, colors.m_edge, 1, 1, side, side, GetButtonRadius());
    if (showIndeterminate) {
        const wxPen pen = MarkPen(G_Darker(colors.m_outline, 0.8));
        // This has to be a copy, because GetBrush returns a reference to the painter's current
        // brush, which the next SetBrush replaces.
        const wxBrush previous = painter.GetBrush();
        painter.SetPen(pen);
        painter.SetBrush(wxBrush(pen.GetColour(), wxBRUSHSTYLE_SOLID));
        // With side 18, q is 4 and the square runs from (5, 5) to (14, 14), both corners included,
        // so it is 10 pixels wide.
        const int q = side / 4;
        const wxRect mark(wxPoint(q + 1, q + 1), wxPoint(side - q, side - q));
        painter.DrawRoundedRectangle(mark.x, mark.y, mark.width, mark.height, 0.5);
        painter.SetBrush(previous);
    }
    if (showCheck) {
        const auto path = [&](const wxColour& colour, int dy) {
            painter.SetPen(MarkPen(colour));
            painter.DrawLines({{side / 4 + 1, side / 2 + dy},
                               {2 * side / 5 + 1, 3 * side / 4 + dy},
                               {3 * side / 4 + 1, side / 4 + dy}});
        };
        // The darker stroke goes first and one pixel lower, so the mark drawn over it leaves it
        // visible as a shadow. With side 18 the mark runs (5, 10), (8, 14), (14, 5).
        path(G_Darker(colors.m_body, 0.75), 2);
        path(colors.m_outline, 1);
    }
    painter.SetFont(GetWidgetFont());
    // The label takes its colour from set 0 rather than from the set passed in; colour state 3
    // uses that set's body colour instead.
    painter.SetTextForeground(GetColorState() != 3 ? GetColors(0).m_text : GetColors(0).m_body);
    const int x = TextLeft(side);
    painter.DrawText(m_text, x, (height - painter.GetTextExtent(m_text).y) / 2);
}

void CCheckBoxSymbol::SetChecked(bool checked) {
    m_checked = checked;
    Refresh();
}

bool CCheckBoxSymbol::OnClick() {
    m_checked = !m_checked;
    return true;
}

// The square's side comes from the width alone; the height only places the bar. The bar appears
// whether or not the box is checked, and just its colour tells the two apart: full outline colour
// when enabled and checked, darker otherwise.
void CCheckBoxSymbol::Draw(IPainter& painter, int width, int height, const SColor& colors) {
    const double scale = GetScaleFactor();
    const bool lit = IsEnabled() && m_checked;
    const int a = static_cast<int>(width - scale);
    PaintBody(painter, colors.m_body, colors.m_edge, 1, 1, a, a, GetButtonRadius());
    if (m_symbol != kSymbolBar) {
        return;
    }
    const int b = static_cast<int>(height - scale);
    // Leaves about two sevenths of the height free at each end: at height 20 and scale 1, b is 19
    // and m is 5, so the bar runs from y 5 to 15.
    const int m = (2 * b + 2) / 7;
    painter.SetPen(MarkPen(lit ? colors.m_outline : G_Darker(colors.m_outline, 0.6)));
    painter.DrawLine(a / 2 + 1, m, a / 2 + 1, b + 1 - m);
}
