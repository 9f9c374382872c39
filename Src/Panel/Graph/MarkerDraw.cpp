/*
 * Paints markers in two passes: CMarker::DrawFlag draws the poles and flags of both edges,
 * CMarker::DrawBody the area between them, one strip per call. Both clip the device context and
 * hand over to the regions, which choose pen and brush through GetMode and S_SetBrushAndPen.
 * Drawing also stores the flag and body rectangles that CMarkerRegion::IsHitAt reads, so hit tests
 * follow the last drawing. The info rectangles place the take and note texts below a strip.
 */
#include "Src/Panel/Graph/Marker.h"

#include "Src/Panel/Graph/PlotColor.h"
#include "Src/Panel/Graph/PlotScale.h"
#include "app/controls/skin/Colour.h"

#include <algorithm>

namespace Plot {

namespace {

int Trunc(double value) {
    return static_cast<int>(value);
}

wxColour WithAlpha(const wxColour& colour, unsigned char alpha) {
    return wxColour(colour.Red(), colour.Green(), colour.Blue(), alpha);
}

} // namespace

// Works on copies, so the region's own pen and brush keep their colours. An invalid pen or brush
// has no colour to change; it skips the colour step and is replaced by the transparent stock
// object at the end. Hatching ignores the given brush but keeps the pen.
void S_SetBrushAndPen(wxDC& dc, const wxBrush& brush, const wxPen& pen, EColorMode mode, double factor) {
    wxPen usedPen = pen;
    wxBrush usedBrush = brush;
    switch (mode) {
    case kModeHighlight:
        if (pen.IsOk())
            usedPen.SetColour(G_Brighter(pen.GetColour(), factor));
        if (brush.IsOk())
            usedBrush.SetColour(G_Brighter(brush.GetColour(), factor));
        break;
    case kModeTransparent:
        if (pen.IsOk())
            usedPen.SetColour(WithAlpha(pen.GetColour(), 127));
        if (brush.IsOk())
            usedBrush.SetColour(WithAlpha(brush.GetColour(), 127));
        break;
    case kModeHatched:
        usedBrush = wxBrush(CSkin::GetColor(kColorSurface2), wxBRUSHSTYLE_FDIAGONAL_HATCH);
        break;
    case kModeNormal:
        break;
    }
    dc.SetPen(usedPen.IsOk() ? usedPen : *wxTRANSPARENT_PEN);
    dc.SetBrush(usedBrush.IsOk() ? usedBrush : *wxTRANSPARENT_BRUSH);
}

// Translucency is tested first, so a translucent region does not brighten when highlighted.
EColorMode CMarkerRegion::GetMode(bool highlightAllowed) const {
    // The toolkit draws here without raster operations: a region meant to be
    // inverted or or-ed is drawn translucent instead.
    if (m_transparent || m_rop != wxCOPY)
        return kModeTransparent;
    if (highlightAllowed && m_highlighted)
        return kModeHighlight;
    return kModeNormal;
}

void CMarkerRegion::DrawFlag(wxDC& dc, const wxRect& client, bool highlightAllowed) const {
    if (!IsVisible())
        return;
    const double s = S_GetScale();
    const int length = Trunc(client.height - 18 * s);
    const int w = GetPoleWidth();
    const int p = GetPxlPosition();
    // A start pole lies left of its pixel and a stop pole begins on it, which leaves the range
    // between them uncovered. With p = 100 and a width of 4, start covers 96 to 99 and stop 100 to
    // 103.
    wxRect pole(m_regionType == kRegionStop ? p : p - w, client.y, w, length);
    const EColorMode mode = GetMode(highlightAllowed);
    S_SetBrushAndPen(dc, m_brush, m_pen, mode, 1.3);
    int h = 0;
    if (m_style == kFlagTriangle || m_style == kFlagBox)
        h = 10;
    else if (m_style == kFlagLabel)
        h = m_flagSize.y;
    const int t = Trunc(8 * s);
    const bool toFlag = m_pole == kPoleThickToFlag || m_pole == kPoleThinToFlag;
    // Poles that run to the flag are shortened only at the bottom; the others make room at both
    // ends. At scale 1 with a client height of 400 and a box flag, length is 382, giving heights
    // of 363 (west), 364 (east) and 382 - 22 - 8 = 352.
    if (m_dir == kFlagWest && toFlag) {
        pole.height = length - t - h - 1;
    } else if (m_dir == kFlagEast && toFlag) {
        pole.height = length - (t + h);
    } else {
        pole.y += h + 1;
        pole.height -= 2 * (h + 1) + t;
    }
    if (m_style == kFlagLine) {
        wxPen dotted = dc.GetPen();
        dotted.SetStyle(wxPENSTYLE_DOT);
        dotted.SetWidth(1);
        dc.SetPen(dotted);
        const int top = pole.y + Trunc(57 * s) + 1;
        dc.DrawLine(pole.x, top, pole.x, top + Trunc(pole.height - 75 * s) - 2);
        // Puts the region's pen back, since the dotted one must not leak into the drawing below.
        S_SetBrushAndPen(dc, m_brush, m_pen, mode, 1.3);
    } else if (pole.height > 2) {
        dc.DrawRectangle(pole.x, pole.y + 1, w, pole.height - 2);
    }
    pole.y -= 1;
    pole.height += 2;
    if (m_style == kFlagLabel)
        DrawFlagBox(dc, pole, true, client);
    else if (m_style == kFlagBox)
        DrawFlagBox(dc, pole, false, client);
    else if (m_style == kFlagTriangle)
        DrawFlagTri(dc, pole);
    // Fills the inside of the pole again with a pen of the brush colour, covering the outline
    // there. Only thick poles get this: 4 - 2 leaves 2 pixels, while a thin pole gives 1 - 2 = -1
    // and is skipped.
    const wxRect inner(pole.x + 1, pole.y + 10, pole.width - 2, pole.height - 20);
    if (inner.width > 0 && inner.height > 0) {
        const wxColour fill = m_brush.IsOk() ? m_brush.GetColour() : wxColour();
        S_SetBrushAndPen(dc, m_brush, wxPen(fill, 1, wxPENSTYLE_SOLID), mode, 1.3);
        dc.DrawRectangle(inner);
    }
    m_flagOffsetY = pole.y;
}

// West lines up the right edges of box and pole, east the left edges, and the middle direction
// centres the box. For a pole at 96 of width 4, a box of 30 starts at 70, 96 or 83. The left limit
// is applied last, so a label wider than the client keeps its beginning in view.
void CMarkerRegion::DrawFlagBox(wxDC& dc, const wxRect& rect, bool withText, const wxRect& client) const {
    const wxSize size = withText ? m_flagSize : wxSize(30, 10);
    int x = rect.x;
    if (m_dir == kFlagWest)
        x = rect.x + rect.width - size.x;
    else if (m_dir == kFlagHere)
        x = rect.x + (rect.width - size.x) / 2;
    // A label wider than the room beside the graph's edge (a large desktop font) moves in over the
    // pole rather than out of sight.
    x = std::max(client.x, std::min(x, client.GetRight() + 1 - size.x));
    m_flagRect = wxRect(x, rect.y, size.x, size.y);
    dc.DrawRoundedRectangle(m_flagRect, 2);
    if (!withText)
        return;
    dc.SetFont(m_font);
    dc.SetTextForeground(*wxBLACK);
    dc.DrawText(m_label, x + (size.x - m_textSize.x) / 2, rect.y + (size.y - m_textSize.y) / 2);
}

void CMarkerRegion::DrawFlagTri(wxDC& dc, const wxRect& rect) const {
    wxPoint points[3] = {wxPoint(0, 0), wxPoint(-30, 5), wxPoint(0, 10)};
    int x = rect.x;
    if (m_dir == kFlagWest) {
        points[1] = wxPoint(30, 5);
        x = rect.x + rect.width - 1;
    } else if (m_dir == kFlagHere) {
        points[1] = wxPoint(-15, 5);
    }
    dc.DrawPolygon(3, points, x, rect.y, wxWINDING_RULE);
    // The second triangle is 10 high and starts 12 above the lower end, which leaves 2 pixels
    // below it.
    dc.DrawPolygon(3, points, x, rect.y + rect.height - 12, wxWINDING_RULE);
}

void CMarkerRegion::DrawBody(wxDC& dc, unsigned strip, const wxRect& rect, bool highlightAllowed) const {
    if (!m_enabled)
        return;
    // Only two rectangles are kept, so the index must be checked. The area is stored before the
    // height test, so an empty one replaces the old one too.
    if (strip < 2)
        m_bodyRect[strip] = rect;
    S_SetBrushAndPen(dc, m_brush, m_pen, GetMode(highlightAllowed), 1.2);
    const double s = S_GetScale();
    const SPxlRange& pxl = m_marker->GetPxlRange();
    int w = pxl.stop - pxl.start;
    // Narrow, empty or reversed ranges still get a body 2 pixels wide, so that the marker does not
    // vanish when zoomed out.
    if (w < 3)
        w = 2;
    if (rect.height <= 0)
        return;
    const int h = rect.height + (s > 1.0 ? 1 : 0);
    const int x0 = pxl.start;
    const int bottom = rect.y + h - Trunc(2 * s);
    switch (GetMarkerType()) {
    case kMarkerLoopXFade: {
        // The wedge climbs from the lower left to the upper right; the fade-out below falls the
        // other way. Both repeat their first point to close the outline.
        const int right = x0 + w - Trunc(2 * s);
        const wxPoint wedge[4] = {{x0, bottom}, {right, bottom}, {right, rect.y}, {x0, bottom}};
        dc.DrawPolygon(4, wedge);
        break;
    }
    case kMarkerFadeOut: {
        const wxPoint wedge[4] = {{x0, rect.y}, {x0, bottom}, {x0 + w, bottom}, {x0, rect.y}};
        dc.DrawPolygon(4, wedge);
        break;
    }
    case kMarkerXFadeLine:
        break;
    default: {
        // Cuts off what lies left of or above the plot and shortens the size by the same amount.
        // With x0 = -50 and w = 200, drawing starts at 0 with a width of 150.
        const int x = std::max(x0, 0);
        const int y = std::max(rect.y, 0);
        const int width = w - (x - x0);
        const int height = h - (y - rect.y);
        if (width > 0 && height > 0)
            dc.DrawRectangle(x, y, width, height);
        break;
    }
    }
}

// A region brightens only if both the marker and the region itself are highlighted, so pointing at
// one edge leaves the other edge unchanged.
void CMarker::DrawFlag(wxDC& dc, const wxRect& client) const {
    if (!m_visible)
        return;
    wxDCClipper clip(dc, client);
    Get(kRegionStart).DrawFlag(dc, client, m_highlighted);
    Get(kRegionStop).DrawFlag(dc, client, m_highlighted);
}

void CMarker::DrawBody(wxDC& dc, unsigned strip, const wxRect& rect) const {
    if (!m_visible)
        return;
    wxRect area = rect;
    if (S_IsBodyInRuler(m_type)) {
        const int band = Trunc(20 * S_GetScale());
        // The band sits directly above the strip: for a strip at y 100 and scale 1 it covers 80 to
        // 99. The clip has to use this area, because clipping to the strip would cut the band
        // away.
        area = wxRect(rect.x, rect.y - band, rect.width, band);
    }
    wxDCClipper clip(dc, area);
    Get(kRegionBody).DrawBody(dc, strip, area, m_highlighted);
}

// Limits the range to the strip's width: -20 to 120 gives x 0 and width 120. A marker wholly
// outside gives a zero or negative width.
wxRect CMarker::GetBodyRect(wxDC&, const wxRect& strip) const {
    const int x = std::max(m_pxl.start, 0);
    return wxRect(x, strip.y + 1, std::min(m_pxl.stop, strip.width) - x, strip.height);
}

wxRect CMarker::GetTakeInfoRect(wxDC&, const wxRect& strip) const {
    const double s = S_GetScale();
    const int x = std::max(m_pxl.start, 0);
    return wxRect(x, strip.y + strip.height + Trunc(s + 1.0) + 1, std::min(m_pxl.stop, strip.width) - x,
                  Trunc(26 * s));
}

// Answers an empty rectangle when the note does not fit. At scale 1, a range of 100 to 160 has 2 +
// 160 - 102 = 60 pixels of room, so a text of 50 needs 53 and fits. The font has to be set before
// measuring.
wxRect CMarker::GetNoteInfoRect(wxDC& dc, const wxRect& strip) const {
    const double s = S_GetScale();
    const int m = Trunc(2 * s);
    const int x = m_pxl.start <= 0 ? m : m + m_pxl.start;
    dc.SetFont(CSkin::GetFont(kFontSmall));
    const int width = Trunc(2 * s + dc.GetTextExtent(m_noteText).x + 1);
    if (width < m + std::min(m_pxl.stop, strip.width) - x)
        return wxRect(x, strip.y + strip.height + m + 26, width, Trunc(26 * s));
    return wxRect();
}

void CMarker::DrawNoteInfo(wxDC& dc, const wxRect& label) const {
    const int m = Trunc(2 * S_GetScale());
    dc.SetFont(CSkin::GetFont(kFontSmall));
    dc.SetTextForeground(m_noteColour);
    dc.SetPen(wxPen(Color::kRulerBorder, 1, wxPENSTYLE_SOLID));
    // An empty rectangle leaves 2 - 2 = 0 pixels at scale 1, so nothing is written for a note that
    // found no room.
    if (dc.GetTextExtent(m_noteText).x < std::max(label.width, 2) - m)
        dc.DrawText(m_noteText, label.x + m, label.y);
}

void CMarker::DrawTakeInfo(wxDC& dc, const wxRect& label) const {
    dc.SetFont(CSkin::GetFont(kFontSmall));
    dc.SetTextForeground(m_takeColour);
    dc.SetPen(wxPen(Color::kRulerBorder, 1, wxPENSTYLE_SOLID));
    // The second call paints the box again and tries the short form. If that is too wide as well,
    // the box stays without text.
    if (!S_DrawCenteredTake(dc, m_takeText, label, m_takeFill))
        S_DrawCenteredTake(dc, GetTakeShortStr(), label, m_takeFill);
}

// The box is painted whether or not the text fits; font and text colour must be set by the caller.
// At scale 1 a label 26 high gives a box of 26 - 4 - 2 + 1 = 21, and the text needs to be narrower
// than the width less 4.
bool S_DrawCenteredTake(wxDC& dc, const wxString& text, const wxRect& rect, const wxColour& fill) {
    const double s = S_GetScale();
    const int m = Trunc(2 * s);
    const int width = std::max(rect.width, 2);
    dc.SetBrush(wxBrush(fill, wxBRUSHSTYLE_SOLID));
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.DrawRoundedRectangle(rect.x, rect.y, width, Trunc(rect.height - 4 - 2 * s + 1.0), 0);
    const bool fits = dc.GetTextExtent(text).x < width - 2 * m;
    if (fits)
        dc.DrawText(text, rect.x + m + 1, rect.y + 2);
    return fits;
}

} // namespace Plot
