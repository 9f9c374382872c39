#pragma once

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/pen.h>

#include <vector>

class wxDC;

// The drawing operations the owner-drawn controls use. A control draws its picture
// through this interface, so the same drawing goes to a window or to a recorder that
// a test reads back.
class IPainter {
public:
    virtual ~IPainter() = default;

    virtual void SetPen(const wxPen& pen) = 0;
    virtual const wxPen& GetPen() const = 0;
    virtual void SetBrush(const wxBrush& brush) = 0;
    virtual const wxBrush& GetBrush() const = 0;
    virtual void SetFont(const wxFont& font) = 0;
    virtual void SetTextForeground(const wxColour& colour) = 0;
    virtual void SetTextBackground(const wxColour& colour) = 0;
    virtual wxSize GetTextExtent(const wxString& text) const = 0;

    virtual void DrawText(const wxString& text, int x, int y) = 0;
    virtual void DrawLine(int x1, int y1, int x2, int y2) = 0;
    // An open path through the points.
    virtual void DrawLines(const std::vector<wxPoint>& points) = 0;
    virtual void DrawPolygon(const std::vector<wxPoint>& points, int xOffset, int yOffset,
                             wxPolygonFillMode fill) = 0;
    virtual void DrawRectangle(int x, int y, int width, int height) = 0;
    virtual void DrawRoundedRectangle(int x, int y, int width, int height, double radius) = 0;
    virtual void DrawEllipse(int x, int y, int width, int height) = 0;
    // Counter-clockwise from (x1, y1) to (x2, y2) around (xc, yc).
    virtual void DrawArc(int x1, int y1, int x2, int y2, int xc, int yc) = 0;
    // A plain copy of the bitmap's top left width × height pixels to (0, 0), without mask.
    virtual void CopyBitmap(const wxBitmap& bitmap, int width, int height) = 0;
};

// Draws into a toolkit device context.
class CDCPainter : public IPainter {
public:
    explicit CDCPainter(wxDC& dc) : m_dc(dc) {}

    void SetPen(const wxPen& pen) override;
    const wxPen& GetPen() const override;
    void SetBrush(const wxBrush& brush) override;
    const wxBrush& GetBrush() const override;
    void SetFont(const wxFont& font) override;
    void SetTextForeground(const wxColour& colour) override;
    void SetTextBackground(const wxColour& colour) override;
    wxSize GetTextExtent(const wxString& text) const override;
    void DrawText(const wxString& text, int x, int y) override;
    void DrawLine(int x1, int y1, int x2, int y2) override;
    void DrawLines(const std::vector<wxPoint>& points) override;
    void DrawPolygon(const std::vector<wxPoint>& points, int xOffset, int yOffset,
                     wxPolygonFillMode fill) override;
    void DrawRectangle(int x, int y, int width, int height) override;
    void DrawRoundedRectangle(int x, int y, int width, int height, double radius) override;
    void DrawEllipse(int x, int y, int width, int height) override;
    void DrawArc(int x1, int y1, int x2, int y2, int xc, int yc) override;
    void CopyBitmap(const wxBitmap& bitmap, int width, int height) override;

private:
    wxDC& m_dc;
};

// The body of a button: a rounded rectangle in the body colour with a 1-pixel edge.
void PaintBody(IPainter& painter, const wxColour& body, const wxColour& edge, int x, int y, int width,
               int height, double radius);

// The text centred in rect and moved right by xOffset (left when negative), one pixel above the middle.
void PaintCenteredText(IPainter& painter, const wxFont& font, const wxRect& rect, const wxColour& colour,
                       const wxString& text, int xOffset);
