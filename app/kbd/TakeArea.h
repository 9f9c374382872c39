#pragma once

#include "app/kbd/KbdTypes.h"
#include "lib/widget/Geometry.h"

#include <wx/gdicmn.h>

#include <array>

namespace Kbd {

// The take buttons of the focused zone, laid out in one row centred over an
// area (the zone's part of the take row).
class CTakeArea {
public:
    // No takes; every rectangle empty.
    CTakeArea() = default;
    // Buttons for n takes (1 to 16; other counts give no takes).
    CTakeArea(const Quarn::Widget::CRect& area, int n);

    int GetTakeCnt() const { return m_cnt; }
    // The button's rectangle; empty for an index not below the count.
    Quarn::Widget::CRect GetRect(ETakeArea take) const;
    const Quarn::Widget::CRect& GetTotalRect() const { return m_total; }
    void Offset(int dx);

    // The first button under the point, else kTakeNone.
    ETakeArea GetHit(const wxPoint& point) const;
    // 1 on a button's right quarter, 0 elsewhere on it, 2 off all buttons.
    int GetHitSubArea(const wxPoint& point) const;

private:
    std::array<Quarn::Widget::CRect, kMaxTakes> m_rects{};
    int m_cnt = 0;
    Quarn::Widget::CRect m_total;
};

} // namespace Kbd
