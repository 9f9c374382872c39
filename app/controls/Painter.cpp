/*
 * Forwards each drawing call to the wrapped device context and adds two helpers for button bodies
 * and centred text. The painter keeps no pen, brush, font or colour of its own: these live in the
 * context, which must outlive the painter, and they stay set until the next change. A caller
 * therefore sets them before it draws or measures.
 */
#include "app/controls/Painter.h"

#include <wx/dc.h>
#include <wx/dcmemory.h>

void CDCPainter::SetPen(const wxPen& pen) {
    m_dc.SetPen(pen);
}

const wxPen& CDCPainter::GetPen() const {
    return m_dc.GetPen();
}

void CDCPainter::SetBrush(const wxBrush& brush) {
    m_dc.SetBrush(brush);
}

// The reference follows the context's current brush; copy it to restore the brush later.
const wxBrush& CDCPainter::GetBrush() const {
    return m_dc.GetBrush();
}

void CDCPainter::SetFont(const wxFont& font) {
    m_dc.SetFont(font);
}

void CDCPainter::SetTextForeground(const wxColour& colour) {
    m_dc.SetTextForeground(colour);
}

void CDCPainter::SetTextBackground(const wxColour& colour) {
    m_dc.SetTextBackground(colour);
}

// Measures in the font set last, so SetFont has to come first.
wxSize CDCPainter::GetTextExtent(const wxString& text) const {
    return m_dc.GetTextExtent(text);
}

void CDCPainter::DrawText(const wxString& text, int x, int y) {
    m_dc.DrawText(text, x, y);
}

void CDCPainter::DrawLine(int x1, int y1, int x2, int y2) {
    m_dc.DrawLine(x1, y1, x2, y2);
}

void CDCPainter::DrawLines(const std::vector<wxPoint>& points) {
    m_dc.DrawLines(static_cast<int>(points.size()), points.data());
}

void CDCPainter::DrawPolygon(const std::vector<wxPoint>& points, int xOffset, int yOffset,
                             wxPolygonFillMode fill) {
    m_dc.DrawPolygon(static_cast<int>(points.size()), points.data(), xOffset, yOffset, fill);
}

void CDCPainter::DrawRectangle(int x, int y, int width, int height) {
    m_dc.DrawRectangle(x, y, width, height);
}

void CDCPainter::DrawRoundedRectangle(int x, int y, int width, int height, double radius) {
    m_dc.DrawRoundedRectangle(x, y, width, height, radius);
}

void CDCPainter::DrawEllipse(int x, int y, int width, int height) {
    m_dc.DrawEllipse(x, y, width, height);
}

void CDCPainter::DrawArc(int x1, int y1, int x2, int y2, int xc, int yc) {
    m_dc.DrawArc(x1, y1, x2, y2, xc, yc);
}

void CDCPainter::CopyBitmap(const wxBitmap& bitmap, int width, int height) {
    wxMemoryDC memory;
    // Selecting the bitmap as a source only lets it be read without the context taking a private
    // copy of its pixels, as selecting it for drawing may do.
    memory.SelectObjectAsSource(bitmap);
    m_dc.Blit(0, 0, width, height, &memory, 0, 0, wxCOPY, false);
}

// Leaves its brush and pen set in the painter, so later shapes use them unless the caller sets
// others.
void PaintBody(IPainter& painter, const wxColour& body, const wxColour& edge, int x, int y, int width,
               int height, double radius) {
    painter.SetBrush(wxBrush(body, wxBRUSHSTYLE_SOLID));
    painter.SetPen(wxPen(edge, 1, wxPENSTYLE_SOLID));
    painter.DrawRoundedRectangle(x, y, width, height, radius);
}

void PaintCenteredText(IPainter& painter, const wxFont& font, const wxRect& rect, const wxColour& colour,
                       const wxString& text, int xOffset) {
    painter.SetFont(font);
    painter.SetTextForeground(colour);
    const wxSize extent = painter.GetTextExtent(text);
    // In a 100 by 20 rect, a text of 40 by 14 lands 30 pixels right of and 2 below the corner. A
    // text wider than the rect gets a negative margin and sticks out on both sides; nothing is
    // clipped here.
    painter.DrawText(text, rect.x + xOffset + (rect.width - extent.x) / 2,
                     rect.y + (rect.height - extent.y) / 2 - 1);
}
