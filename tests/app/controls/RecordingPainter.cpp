/*
 * Turns drawing calls into text records that tests can compare. The drawing methods put their
 * geometry into a string and pass it to Add, which stores it with the pen, brush, font and text
 * colour set at that moment. Shapes and Of then read the records back in drawing order.
 */
#include "tests/app/controls/RecordingPainter.h"

#include <sstream>

namespace {

std::string Point(int x, int y) {
    return std::to_string(x) + "," + std::to_string(y);
}

std::string Size(int width, int height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

std::string Path(const std::vector<wxPoint>& points) {
    std::string text;
    for (const wxPoint& point : points) {
        text += " " + Point(point.x, point.y);
    }
    return text;
}

} // namespace

void CRecordingPainter::Add(const std::string& kind, const std::string& shape) {
    // The values follow the field order of SOp. They are copies, so a later SetPen leaves earlier
    // records alone.
    ops.push_back({kind, kind + shape, m_pen, m_brush, m_textColour, m_font});
}

void CRecordingPainter::DrawText(const wxString& text, int x, int y) {
    Add("text", " '" + text.ToStdString() + "' " + Point(x, y));
}

void CRecordingPainter::DrawLine(int x1, int y1, int x2, int y2) {
    Add("line", " " + Point(x1, y1) + " " + Point(x2, y2));
}

void CRecordingPainter::DrawLines(const std::vector<wxPoint>& points) {
    Add("lines", Path(points));
}

void CRecordingPainter::DrawPolygon(const std::vector<wxPoint>& points, int xOffset, int yOffset,
                                    wxPolygonFillMode fill) {
    // The offset is recorded beside the points, not added to them, and odd-even filling is the
    // unmarked case.
    Add("polygon",
        Path(points) + " +" + Point(xOffset, yOffset) + (fill == wxODDEVEN_RULE ? "" : " winding"));
}

void CRecordingPainter::DrawRectangle(int x, int y, int width, int height) {
    Add("rect", " " + Point(x, y) + " " + Size(width, height));
}

void CRecordingPainter::DrawRoundedRectangle(int x, int y, int width, int height, double radius) {
    // A stream drops trailing zeros and gives r2 for 2.0, where std::to_string would give
    // 2.000000.
    std::ostringstream r;
    r << radius;
    Add("roundrect", " " + Point(x, y) + " " + Size(width, height) + " r" + r.str());
}

void CRecordingPainter::DrawEllipse(int x, int y, int width, int height) {
    Add("ellipse", " " + Point(x, y) + " " + Size(width, height));
}

void CRecordingPainter::DrawArc(int x1, int y1, int x2, int y2, int xc, int yc) {
    Add("arc", " " + Point(x1, y1) + " " + Point(x2, y2) + " c" + Point(xc, yc));
}

void CRecordingPainter::CopyBitmap(const wxBitmap& bitmap, int width, int height) {
    // Both lists grow together here, so the bitmaps stand in the same order as the "bitmap"
    // operations.
    bitmaps.push_back(bitmap);
    Add("bitmap", " " + Size(width, height));
}

std::vector<std::string> CRecordingPainter::Shapes(const std::string& kind) const {
    std::vector<std::string> shapes;
    for (const SOp& op : ops) {
        // An empty kind selects everything here, whereas Of finds nothing for it.
        if (kind.empty() || op.kind == kind) {
            shapes.push_back(op.shape);
        }
    }
    return shapes;
}

std::vector<CRecordingPainter::SOp> CRecordingPainter::Of(const std::string& kind) const {
    std::vector<SOp> found;
    for (const SOp& op : ops) {
        if (op.kind == kind) {
            found.push_back(op);
        }
    }
    return found;
}
