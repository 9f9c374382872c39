#include "app/kbd/ZoneBorder.h"

#include <algorithm>

namespace Kbd {

int CZoneBorder::s_kHitDistance = 5;

void CZoneBorder::CalcFlags(const wxSize& flagSize) {
    for (int i : {kFlagLeft, kFlagRight}) {
        const wxPoint anchor = i == kFlagLeft ? points[0] : points[7];
        SFlag& flag = flags[i];
        flag.shown = true;
        flag.rect = Quarn::Widget::CRect(i == kFlagLeft ? anchor.x - flagSize.x + 1 : anchor.x,
                                         std::max(0, anchor.y - flagSize.y), flagSize.x, flagSize.y);
        flag.lineStart = anchor;
        flag.lineEnd = anchor;
    }
    if (points[3] == points[4]) {
        points[3] = points[2];
        points[4] = points[5];
    }
}

bool CZoneBorder::IsHit(const wxPoint& point, EFlag which) const {
    if (std::any_of(otherHeaders.begin(), otherHeaders.end(),
                    [&](const Quarn::Widget::CRect& header) { return header.Contains(point); }))
        return false;
    const int d = s_kHitDistance;
    const SFlag& flag = flags[which];
    // Grown on every side, into the zone's own header too: beside a neighbour's header that part
    // is where the border is taken.
    const Quarn::Widget::CRect grown(flag.rect.x - d, flag.rect.y - d, flag.rect.width + 2 * d,
                                     flag.rect.height + 2 * d);
    if (grown.Contains(point))
        return true;
    return flag.lineEnd.y > flag.lineStart.y &&
           Quarn::Widget::CRect(flag.lineStart.x, flag.lineStart.y, 2 * d, flag.lineEnd.y - flag.lineStart.y)
               .Contains(point);
}

EZoneBorder CZoneBorder::GetHit(const wxPoint& point) const {
    const bool left = IsHit(point, kFlagLeft);
    const bool right = IsHit(point, kFlagRight);
    // Over a zone narrower than the two grown flags, the nearer border.
    if (left && right)
        return point.x - points[0].x <= points[7].x - point.x ? kBorderLeft : kBorderRight;
    return left ? kBorderLeft : right ? kBorderRight : kBorderNone;
}

} // namespace Kbd
