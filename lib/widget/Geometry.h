#pragma once

#include <wx/gdicmn.h>

namespace Quarn::Widget {

// The user-interface scale factor of the in-house widgets; pixel sizes are multiplied by it.
inline double GetScaleFactor() {
    return 1.0;
}

class CSize : public wxSize {
public:
    CSize(int width, int height) : wxSize(width, height) {}
};

// One coordinate or length, usable wherever an int is.
class CCoord {
public:
    constexpr CCoord(int value = 0) : m_value(value) {}
    constexpr operator int() const { return m_value; }

private:
    int m_value;
};

// A rectangle whose hit tests take its right and bottom edges in: it covers
// width + 1 columns and height + 1 rows.
class CRect : public wxRect {
public:
    CRect() = default;
    CRect(int x, int y, int width, int height) : wxRect(x, y, width, height) {}
    CRect(const wxPoint& topLeft, const wxPoint& bottomRight) : wxRect(topLeft, bottomRight) {}
    CRect(const wxPoint& pos, const wxSize& size) : wxRect(pos, size) {}
    explicit CRect(const wxSize& size) : wxRect(size) {}

    bool Contains(int x, int y) const {
        return x >= this->x && y >= this->y && y - this->y <= height && x - this->x <= width;
    }
    bool Contains(const wxPoint& point) const { return Contains(point.x, point.y); }
    bool Contains(const wxRect& rect) const {
        return Contains(rect.x, rect.y) && Contains(rect.x + rect.width - 1, rect.y + rect.height - 1);
    }
};

} // namespace Quarn::Widget
