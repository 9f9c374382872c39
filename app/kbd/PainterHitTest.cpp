/*
 * Answers which key, zone header, take button or zone border lies at a point or in a rectangle,
 * using the outlines that CalcDim stored in m_dims. GetKey narrows the search by x with
 * BinarySearchX and lets AcceptsPoint settle the shape. Header rectangles come from GetHdrRect,
 * and the take row is built on the header of the focused zone, so hits agree with what is painted.
 * Take positions also depend on m_panelSize, which Paint sets, so they follow the last painted
 * width.
 */
#include "app/kbd/Painter.h"

#include <algorithm>

namespace Kbd {

using Quarn::Widget::CRect;

// Finds a key whose bottom edge spans x, or returns -1. The spans of black and white keys overlap,
// so the result may be a neighbour of the key under the point, and GetKey has to look on both
// sides of it. The caller must have checked HasRange.
int CPainter::BinarySearchX(int x) const {
    int lo = m_keyboard.lowestKey;
    int hi = m_keyboard.highestKey;
    while (true) {
        const int mid = lo + (hi - lo) / 2;
        const auto& p = m_dims[mid].p;
        if (x >= p[3].x && x <= p[4].x)
            return mid;
        if (x < p[0].x) {
            if (hi - lo <= 1)
                return -1;
            hi = mid;
        } else {
            if (mid >= hi)
                return -1;
            lo = mid + 1;
        }
    }
}

bool CPainter::AcceptsPoint(int key, const wxPoint& point) const {
    const auto& p = m_dims[key].p;
    if (point.x < p[3].x || point.x > p[4].x)
        return false;
    // Takes the notch height from a side that has a notch. Without one this is half the key
    // height, where the tests above and below allow the same x range.
    const int notchY = p[1].x == p[2].x ? p[5].y : p[1].y;
    if (point.y < notchY)
        return point.x >= p[0].x && point.x <= p[7].x;
    return point.y <= p[3].y;
}

bool CPainter::GetKey(const wxPoint& point, EHit mode, int* key) const {
    if (!HasRange())
        return false;
    const int lowest = m_keyboard.lowestKey;
    const int highest = m_keyboard.highestKey;
    wxPoint pt = point;
    if (mode == kHitClamp) {
        pt.x = std::clamp(pt.x, m_dims[lowest].p[0].x, m_dims[highest].p[7].x);
        mode = kHitNearest;
    }
    const int top = m_size.takeRowHeight;
    // The header strip counts as part of the keys beneath it: with a take row of 31, a header of
    // 20 and white keys of 100, y from 31 to 150 is accepted. Clamp mode moves x only, never y.
    if (pt.y < top || pt.y >= top + m_size.headerHeight + m_size.whiteHeight)
        return false;

    const int found = BinarySearchX(pt.x);
    int first = lowest;
    int last = highest;
    if (found >= 0) {
        first = std::max(lowest, found - 1);
        last = std::min(highest, first + 2);
    }
    for (int candidate = first; candidate <= last; ++candidate) {
        if (AcceptsPoint(candidate, pt)) {
            *key = candidate;
            return true;
        }
    }
    if (mode == kHitNearest) {
        if (pt.x < m_dims[lowest].p[0].x) {
            *key = lowest;
            return true;
        }
        if (pt.x > m_dims[highest].p[7].x) {
            *key = highest;
            return true;
        }
    }
    return false;
}

bool CPainter::GetHoverKeyRootCircle(const wxPoint& point) const {
    int key = -1;
    if (!GetKey(point, kHitExact, &key))
        return false;
    const wxPoint& centre = m_dims[key].p[8];
    // The hit area is the whole square, 13 by 13 at radius 6, just as Paint_RootCircle draws it.
    return wxRect(centre.x - m_radius, centre.y - m_radius, 2 * m_radius + 1, 2 * m_radius + 1)
        .Contains(point);
}

CRect CPainter::GetHdrRect(int first, int last) const {
    if (!HasRange())
        return CRect();
    first = std::clamp(first, m_keyboard.lowestKey, m_keyboard.highestKey);
    last = std::clamp(last, m_keyboard.lowestKey, m_keyboard.highestKey);
    int left = m_dims[first].p[0].x;
    // Beside a black key the edge is moved so that adjoining headers share one border column: if
    // the black key's right edge is x = 40, a zone ending on it fills columns up to 39 and a zone
    // starting on the next white key begins at 39.
    if (!IsBlack(first))
        if (const int l = GetLeftClippingKey(first); l >= 0)
            left = m_dims[l].p[7].x - 1;
    int right = m_dims[last].p[7].x;
    if (!IsBlack(last))
        if (const int r = GetRightClippingKey(last); r >= 0)
            right = m_dims[r].p[0].x + 1;
    return CRect(left, m_size.takeRowHeight, right - left, m_flagSide);
}

bool CPainter::GetHoverZoneHeader(const CVisualState& state, int key, CRect& rect) const {
    for (const CVisualState::SZone& zone : state.GetZones()) {
        if (key >= zone.first && key <= zone.last) {
            rect = GetHdrRect(zone.first, zone.last);
            return true;
        }
    }
    return false;
}

bool CPainter::GetFocusedZoneHeader(const CVisualState& state, CRect& rect) const {
    CVisualState::SZone zone;
    if (!state.GetFocusedZone(zone))
        return false;
    rect = GetHdrRect(zone.first, zone.last);
    return true;
}

CRect CPainter::GetTakeRow(const CVisualState::SZone& zone) const {
    const CRect header = GetHdrRect(zone.first, zone.last);
    return CRect(header.x, 0, header.width, m_size.takeRowHeight);
}

bool CPainter::GetTakeZone(const CVisualState& state, CVisualState::SZone& zone, bool& disabled) const {
    disabled = false;
    if (state.GetFocusedZone(zone))
        return true;
    // Set before the second lookup, so the flag has a meaning only when the method returns true.
    disabled = true;
    return state.GetFocusedDisabledZone(zone);
}

bool CPainter::GetTakeArea(const CVisualState& state, CTakeArea& area) const {
    CVisualState::SZone zone;
    bool disabled = false;
    if (!GetTakeZone(state, zone, disabled))
        return false;
    area = CTakeArea(GetTakeRow(zone), static_cast<int>(zone.takes.size()));
    const CRect& total = area.GetTotalRect();
    // A row that passes the panel's right side is moved left as a whole: x = 700 and width 400 on
    // a panel of 1000 give a shift of 100.
    const int overflow = total.x + total.width - m_panelSize.x;
    if (overflow > 0)
        area.Offset(-overflow);
    return true;
}

ETakeArea CPainter::GetTakeArea(const CVisualState& state, const wxPoint& point) const {
    CTakeArea area;
    return GetTakeArea(state, area) ? area.GetHit(point) : kTakeNone;
}

int CPainter::GetTakeSubArea(const CVisualState& state, const wxPoint& point) const {
    CTakeArea area;
    return GetTakeArea(state, area) ? area.GetHitSubArea(point) : 2;
}

void CPainter::GetTakeVector(const wxRect& rect, const CVisualState& state,
                             std::vector<ETakeArea>& takes) const {
    takes.clear();
    CTakeArea area;
    if (!GetTakeArea(state, area))
        return;
    for (int i = 0; i < area.GetTakeCnt(); ++i) {
        const ETakeArea take = static_cast<ETakeArea>(i);
        if (!area.GetRect(take).Intersect(rect).IsEmpty())
            takes.push_back(take);
    }
}

void CPainter::GetRootKeyVector(const wxRect& rect, const CVisualState& state, std::vector<int>& keys) const {
    keys.clear();
    for (const CVisualState::SZone& zone : state.GetZones())
        if (!GetHdrRect(zone.first, zone.last).Intersect(rect).IsEmpty())
            keys.push_back(zone.root);
    if (!HasRange())
        return;
    for (int key = m_keyboard.lowestKey; key <= m_keyboard.highestKey; ++key) {
        const SKeyState& keyState = state.GetState(key);
        // A root already added through its zone's header is not added again here.
        if ((keyState.isRoot || keyState.inDisabledZone) && rect.Contains(m_dims[key].p[8]) &&
            std::find(keys.begin(), keys.end(), key) == keys.end())
            keys.push_back(key);
    }
}

bool CPainter::GetFocusedZoneBorder(const CVisualState& state, CZoneBorder& border) const {
    if (!HasRange())
        return false;
    bool leftFound = false;
    for (int key = m_keyboard.lowestKey; key <= m_keyboard.highestKey; ++key) {
        const SKeyState& keyState = state.GetState(key);
        if (!keyState.zoneFocused)
            continue;
        const auto& p = m_dims[key].p;
        if (keyState.leftEdge && !leftFound) {
            leftFound = true;
            // A black key ends above the foot of the panel, so the border runs down its left side
            // and continues along the lower part of the next white key, from that key's points 2
            // and 3. At the end of the range there is no such neighbour and the key's own points
            // serve.
            if (IsBlack(key) && key < m_keyboard.highestKey) {
                const auto& next = m_dims[key + 1].p;
                border.points[0] = p[0];
                border.points[1] = p[3];
                border.points[2] = next[2];
                border.points[3] = next[3];
            } else {
                std::copy(p.begin(), p.begin() + 4, border.points.begin());
            }
        }
        // The scan ends at the first right edge; a zone of one key passes both branches in the
        // same turn. When the method returns false, points 0 to 3 may already have been written.
        if (keyState.rightEdge) {
            if (IsBlack(key) && key > m_keyboard.lowestKey) {
                const auto& previous = m_dims[key - 1].p;
                border.points[4] = previous[4];
                border.points[5] = previous[5];
                border.points[6] = p[4];
                border.points[7] = p[7];
            } else {
                std::copy(p.begin() + 4, p.begin() + 8, border.points.begin() + 4);
            }
            border.CalcFlags(m_flagSize);
            border.otherHeaders.clear();
            for (const CVisualState::SZone& zone : state.GetZones())
                if (!state.GetState(zone.first).zoneFocused)
                    border.otherHeaders.push_back(GetHdrRect(zone.first, zone.last));
            return true;
        }
    }
    return false;
}

} // namespace Kbd
