/*
 * Paints a family of symbol buttons from two stored flags, the value and the indeterminate mark;
 * changing either asks for a repaint. The symbol painters call DrawBody first, because it paints
 * the body and leaves the symbol's pen and brush in the painter for the shapes that follow.
 * Coordinates then come from SymbolWidth and SymbolHeight, and the star, where a symbol has one,
 * goes on last because it changes the painter's font. CButtonShowFile bypasses all of this and
 * paints a bare caption.
 */
#include "app/controls/ButtonToggle.h"

#include "app/controls/Painter.h"

#include <vector>

// The macro names CWidgetBase as the parent, not the template TPaintedWidget between them. It also
// lets wxWidgets create the class by name, which needs a default constructor.
wxIMPLEMENT_DYNAMIC_CLASS(CButtonToggle, CWidgetBase);
wxIMPLEMENT_DYNAMIC_CLASS(CButtonFadeIn, CButtonToggle);
wxIMPLEMENT_DYNAMIC_CLASS(CButtonFadeOut, CButtonToggle);
wxIMPLEMENT_DYNAMIC_CLASS(CButtonUnpitched, CButtonToggle);
wxIMPLEMENT_DYNAMIC_CLASS(CButtonLoop, CButtonToggle);
wxIMPLEMENT_DYNAMIC_CLASS(CButtonRemoveZone, CButtonToggle);
wxIMPLEMENT_DYNAMIC_CLASS(CButtonSelectZone, CButtonToggle);
wxIMPLEMENT_DYNAMIC_CLASS(CButtonSelectZoneAll, CButtonToggle);
wxIMPLEMENT_DYNAMIC_CLASS(CButtonShowFile, CButtonToggle);

namespace {

// A zone selection symbol: a frame around a block with thin vertical gaps cut into it.
struct SZoneBlock {
    // An absolute x, while the right edge is counted back from the symbol area's width.
    int left;
    int rightInset;
    // The gaps sit at left + (k × (width − gapSpanLess)) / gapDivisor.
    int gapSpanLess;
    // Both callers pass left + rightInset as gapSpanLess, so this splits the block's own width
    // into equal units.
    int gapDivisor;
    std::vector<int> gaps;
};

void DrawZoneBlock(IPainter& painter, int a, int b, const wxColour& symbol, const wxColour& body,
                   const wxColour& gapColour, const SZoneBlock& block) {
    painter.SetPen(wxPen(symbol, 1, wxPENSTYLE_SOLID));
    painter.SetBrush(wxBrush(body, wxBRUSHSTYLE_SOLID));
    painter.DrawRoundedRectangle(7, 5, a - 12, b - 8, 1.5);
    painter.SetBrush(wxBrush(symbol, wxBRUSHSTYLE_SOLID));
    // wxRect counts both corner points as inside: a = 57 with left and inset 16 runs from x 16 to
    // 41, 26 wide.
    const wxRect inner(wxPoint(block.left, 8), wxPoint(a - block.rightInset, b - 7));
    painter.DrawRectangle(inner.x, inner.y, inner.width, inner.height);
    painter.SetPen(wxPen(gapColour, 2, wxPENSTYLE_SOLID));
    // The block spans y 8 to b − 7, so the gaps end 2 pixels below its middle: b = 35 gives 28 −
    // 10 + 2 = 20.
    const int bottom = (b - 7) - (b - 15) / 2 + 2;
    for (int k : block.gaps) {
        // Multiplying first keeps the integer rounding to one step. With a = 57, left 16,
        // gapSpanLess 32 and divisor 5, k = 2 and 4 give x = 26 and 36.
        const int x = block.left + (k * (a - block.gapSpanLess)) / block.gapDivisor;
        painter.DrawLine(x, 8, x, bottom);
    }
}

} // namespace

void CButtonToggle::SetValue(bool value) {
    m_value = value;
    m_indeterminate = false;
    Refresh();
}

// Keeps m_value, so the star can lie over an on or an off body until the next SetValue.
void CButtonToggle::SetIndeterminate() {
    m_indeterminate = true;
    Refresh();
}

// The cast drops the fraction: width 40 at scale 1.5 gives 38.
int CButtonToggle::SymbolWidth(int width) const {
    return static_cast<int>(width - GetScaleFactor());
}

int CButtonToggle::SymbolHeight(int height) const {
    return static_cast<int>(height - GetScaleFactor());
}

void CButtonToggle::WidenPen(IPainter& painter) {
    wxPen pen = painter.GetPen();
    pen.SetWidth(2);
    painter.SetPen(pen);
}

wxColour CButtonToggle::DrawBody(IPainter& painter, int width, int height, const SColor& colors) {
    // An on button looks hovered whatever the pointer does.
    const SColor& body = m_value ? GetColors(1) : colors;
    PaintBody(painter, body.m_body, body.m_edge, 1, 1, SymbolWidth(width), SymbolHeight(height),
              GetButtonRadius());
    // Black stands for on, even while disabled. An off button takes the outline colour, or the
    // background colour when disabled.
    wxColour symbol = *wxBLACK;
    if (!m_value) {
        symbol = IsEnabled() ? colors.m_outline : colors.m_background;
    }
    painter.SetBrush(wxBrush(symbol, wxBRUSHSTYLE_SOLID));
    painter.SetPen(wxPen(symbol, 1, wxPENSTYLE_SOLID));
    return symbol;
}

void CButtonToggle::Draw(IPainter& painter, int width, int height, const SColor& colors) {
    DrawBody(painter, width, height, colors);
}

void CButtonToggle::DrawIndeterminate(IPainter& painter, const wxColour& colour, int x, int y) {
    if (!m_indeterminate) {
        return;
    }
    // A local copy, so the extra point does not grow the skin's font with each repaint.
    wxFont font = CSkin::GetFont(kFontNormal);
    font.SetPointSize(font.GetPointSize() + 1);
    painter.SetFont(font);
    painter.SetTextForeground(colour);
    painter.DrawText("*", x, y);
}

void CButtonFadeIn::Draw(IPainter& painter, int width, int height, const SColor& colors) {
    const wxColour symbol = DrawBody(painter, width, height, colors);
    const int a = SymbolWidth(width);
    const int b = SymbolHeight(height);
    // Rises to the right: a = b = 40 gives the corners (30, 10), (30, 30) and (8, 30), before the
    // x offset of 2.
    painter.DrawPolygon({{3 * a / 4, b / 4}, {3 * a / 4, 3 * b / 4}, {a / 4 - 2, 3 * b / 4}}, 2, 0,
                        wxODDEVEN_RULE);
    DrawIndeterminate(painter, symbol, a - 8, 0);
}

void CButtonFadeOut::Draw(IPainter& painter, int width, int height, const SColor& colors) {
    const wxColour symbol = DrawBody(painter, width, height, colors);
    const int a = SymbolWidth(width);
    const int b = SymbolHeight(height);
    // The upright side is on the left here, so the slope falls to the right.
    painter.DrawPolygon({{a / 4 - 2, b / 4}, {3 * a / 4, 3 * b / 4}, {a / 4 - 2, 3 * b / 4}}, 2, 0,
                        wxODDEVEN_RULE);
    DrawIndeterminate(painter, symbol, a - 8, 0);
}

void CButtonUnpitched::Draw(IPainter& painter, int width, int height, const SColor& colors) {
    const wxColour symbol = DrawBody(painter, width, height, colors);
    const int a = SymbolWidth(width);
    const int b = SymbolHeight(height);
    WidenPen(painter);
    painter.DrawLine(a / 2 + 5, b / 4, a / 2 + 5, 3 * b / 4 - 2);
    // Nine wide from a / 2 − 4, so the head's right edge meets the stem at a / 2 + 5.
    painter.DrawEllipse(a / 2 - 4, 3 * b / 4 - 4, 9, 5);
    painter.DrawLine(a / 2 - 4, b / 4 + 1, 2 * a / 3 + 4, 3 * b / 4 - 2);
    DrawIndeterminate(painter, symbol, a - 8, 0);
}

void CButtonLoop::Draw(IPainter& painter, int width, int height, const SColor& colors) {
    const wxColour symbol = DrawBody(painter, width, height, colors);
    const int a = SymbolWidth(width);
    const int b = SymbolHeight(height);
    // Saved for the arrowhead, which needs the solid brush and thin pen again after the arc has
    // used a hollow brush and a wide pen.
    const wxBrush symbolBrush = painter.GetBrush();
    const wxPen symbolPen = painter.GetPen();
    // With a solid brush the arc would be filled like a pie slice.
    painter.SetBrush(*wxTRANSPARENT_BRUSH);
    WidenPen(painter);
    painter.DrawArc(a / 2 + 5, 3 * b / 4 + 1, a / 2 - 4, 3 * b / 4 + 1, a / 2 + 1, b / 2 + 1);
    painter.SetBrush(symbolBrush);
    painter.SetPen(symbolPen);
    painter.DrawPolygon({{a / 2 + 5, 3 * b / 4 + 1}, {a / 2 + 11, 3 * b / 4}, {a / 2 + 4, 3 * b / 4 - 5}}, -1,
                        1, wxODDEVEN_RULE);
    DrawIndeterminate(painter, symbol, a - 8, 0);
}

void CButtonRemoveZone::Draw(IPainter& painter, int width, int height, const SColor& colors) {
    DrawBody(painter, width, height, colors);
    const int a = SymbolWidth(width);
    const int b = SymbolHeight(height);
    painter.SetBrush(*wxTRANSPARENT_BRUSH);
    WidenPen(painter);
    // Taken from the height alone, so both diagonals cover a square: a = b = 40 gives q = 8 and a
    // cross over 12 to 30.
    const int q = b / 5;
    painter.DrawLine(a / 2 - q, b / 2 + q + 2, a / 2 + q + 2, b / 2 - q);
    painter.DrawLine(a / 2 + q + 2, b / 2 + q + 2, a / 2 - q, b / 2 - q);
}

void CButtonSelectZone::Draw(IPainter& painter, int width, int height, const SColor& colors) {
    const wxColour symbol = DrawBody(painter, width, height, colors);
    // DrawBody answers just the symbol colour, so the body colour is picked again by the same rule
    // to make the frame's inside match the button.
    const wxColour body = (GetValue() ? GetColors(1) : colors).m_body;
    DrawZoneBlock(painter, SymbolWidth(width), SymbolHeight(height), symbol, body, colors.m_body,
                  {16, 16, 32, 5, {2, 4}});
}

void CButtonSelectZoneAll::Draw(IPainter& painter, int width, int height, const SColor& colors) {
    const wxColour symbol = DrawBody(painter, width, height, colors);
    const wxColour body = (GetValue() ? GetColors(1) : colors).m_body;
    // A block of 13 units: a = 58 gives 39 / 13 = 3 pixels each and gaps at x = 16, 22, 31, 37 and
    // 43.
    DrawZoneBlock(painter, SymbolWidth(width), SymbolHeight(height), symbol, body, colors.m_body,
                  {10, 9, 19, 13, {2, 4, 7, 9, 11}});
}

// No DrawBody call, so no body is painted; the caption takes the body colour and thus follows the
// colour set passed in.
void CButtonShowFile::Draw(IPainter& painter, int, int, const SColor& colors) {
    painter.SetFont(CSkin::GetFont(kFontSmall));
    painter.SetTextBackground(colors.m_background);
    painter.SetTextForeground(colors.m_body);
    painter.DrawText("Show in Finder", 1, 1);
}
