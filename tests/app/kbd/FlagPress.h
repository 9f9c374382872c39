#pragma once

#include "app/kbd/ZoneBorder.h"

// Where a press takes the border of the flag: the place nearest the flag's middle that hits it, as
// the part of a flag drawn over a neighbour's header belongs to that neighbour.
inline wxPoint FlagPress(const Kbd::CZoneBorder& border, Kbd::EFlag flag) {
    const Quarn::Widget::CRect& rect = border.flags[flag].rect;
    const Kbd::EZoneBorder side = flag == Kbd::kFlagLeft ? Kbd::kBorderLeft : Kbd::kBorderRight;
    const wxPoint middle(rect.x + rect.width / 2, rect.y + rect.height / 2);
    for (int away = 0; away <= rect.width; ++away) {
        for (const int x : {middle.x - away, middle.x + away}) {
            if (border.GetHit(wxPoint(x, middle.y)) == side)
                return wxPoint(x, middle.y);
        }
    }
    return middle;
}
