/*
 * Lays out a centred row of take buttons and maps points back to them. The constructor fixes the
 * rectangles and the count, and the hit tests and Offset work on just those first m_cnt entries.
 */
#include "app/kbd/TakeArea.h"

#include <algorithm>

namespace Kbd {

CTakeArea::CTakeArea(const Quarn::Widget::CRect& area, int n) {
    if (n < 1 || n > kMaxTakes)
        return;
    const int left = area.x + 4;
    const int top = area.y + 4;
    const int width = area.width - 8;
    const int height = area.height - 8;
    const int buttonWidth = 4 * height - 16;
    const int buttonHeight = height - 4;
    // Button width plus a gap: an area 400 by 24 at the origin with 3 takes gives width 48, step
    // 54 and buttons at x 119, 173 and 227.
    const int step = (height - 4) / 2 + 4 * height - 16;
    const int first = std::max(4, static_cast<int>((left + width / 2.0) - n * step / 2.0));
    m_cnt = n;
    for (int i = 0; i < n; ++i)
        m_rects[i] = Quarn::Widget::CRect(first + i * step, top + 2, buttonWidth, buttonHeight);
    const int last = m_rects[n - 1].x;
    m_total = Quarn::Widget::CRect(first - 8, area.y, step + last - first + 8, area.height);
}

Quarn::Widget::CRect CTakeArea::GetRect(ETakeArea take) const {
    return take >= 0 && take < m_cnt ? m_rects[take] : Quarn::Widget::CRect();
}

void CTakeArea::Offset(int dx) {
    m_total.x += dx;
    for (int i = 0; i < m_cnt; ++i)
        m_rects[i].x += dx;
}

ETakeArea CTakeArea::GetHit(const wxPoint& point) const {
    for (int i = 0; i < m_cnt; ++i)
        if (m_rects[i].wxRect::Contains(point))
            return static_cast<ETakeArea>(i);
    return kTakeNone;
}

int CTakeArea::GetHitSubArea(const wxPoint& point) const {
    const ETakeArea take = GetHit(point);
    if (take == kTakeNone)
        return 2;
    const wxRect& rect = m_rects[take];
    // For width 48 the right quarter starts 36 pixels in.
    return point.x >= rect.x + 3 * (rect.width / 4) ? 1 : 0;
}

} // namespace Kbd
