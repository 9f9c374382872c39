#pragma once

#include "app/controls/Painter.h"

#include <string>
#include <vector>

// A painter that keeps what a control drew, for tests to read back. Text is measured as
// 7 pixels per character and 13 pixels high, so label placement is exact.
class CRecordingPainter : public IPainter {
public:
    static constexpr int kCharWidth = 7;
    static constexpr int kTextHeight = 13;

    struct SOp {
        // "line", "lines", "polygon", "rect", "roundrect", "ellipse", "arc", "text" or "bitmap".
        std::string kind;
        // The geometry in words, such as "line 6,11 16,11" or "roundrect 1,1 21x21 r5".
        std::string shape;
        wxPen pen;
        wxBrush brush;
        wxColour textColour;
        wxFont font;
    };

    void SetPen(const wxPen& pen) override { m_pen = pen; }
    const wxPen& GetPen() const override { return m_pen; }
    void SetBrush(const wxBrush& brush) override { m_brush = brush; }
    const wxBrush& GetBrush() const override { return m_brush; }
    void SetFont(const wxFont& font) override { m_font = font; }
    void SetTextForeground(const wxColour& colour) override { m_textColour = colour; }
    void SetTextBackground(const wxColour&) override {}
    wxSize GetTextExtent(const wxString& text) const override {
        return wxSize(kCharWidth * static_cast<int>(text.length()), kTextHeight);
    }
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

    // The shapes of all operations, or of those of one kind, in drawing order.
    std::vector<std::string> Shapes(const std::string& kind = "") const;
    // The operations of one kind in drawing order.
    std::vector<SOp> Of(const std::string& kind) const;

    std::vector<SOp> ops;
    // The bitmaps that were copied.
    std::vector<wxBitmap> bitmaps;

private:
    void Add(const std::string& kind, const std::string& shape);

    wxPen m_pen;
    wxBrush m_brush;
    wxColour m_textColour;
    wxFont m_font;
};

// Draws control through its Draw operation at the given size and colour state.
template <class T> CRecordingPainter Record(T& control, int width, int height, int state = 0) {
    CRecordingPainter painter;
    control.Draw(painter, width, height, control.GetColors(state));
    return painter;
}
