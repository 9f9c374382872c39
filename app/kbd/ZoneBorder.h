#pragma once

#include "app/kbd/KbdTypes.h"
#include "lib/widget/Geometry.h"

#include <wx/gdicmn.h>

#include <array>
#include <vector>

namespace Kbd {

// The hit geometry of the focused zone's left and right border, filled by the
// painter: the outline of the zone's outer keys and a flag on each side of
// its header.
class CZoneBorder {
public:
    struct SFlag {
        bool shown = true;
        Quarn::Widget::CRect rect;
        wxPoint lineStart{0, 0};
        wxPoint lineEnd{0, 0};
    };

    // How far around a flag a press still hits it; the painter sets a quarter
    // of the white-key width whenever it lays the keys out.
    static int s_kHitDistance;

    // Points 0 to 3: the left edge of the zone's lowest key from top to bottom;
    // points 4 to 7: the right edge of its highest key from bottom to top.
    std::array<wxPoint, 8> points{};
    std::array<SFlag, 2> flags{};
    // The headers of the other zones: a flag drawn over one of them is no hit there, so that a
    // press on a neighbour's header selects that neighbour.
    std::vector<Quarn::Widget::CRect> otherHeaders;

    // Places both flags above the outer top corners (points 0 and 7).
    void CalcFlags(const wxSize& flagSize);
    bool IsHit(const wxPoint& point, EFlag flag) const;
    EZoneBorder GetHit(const wxPoint& point) const;
    int GetFlagTopY() const { return flags[kFlagLeft].rect.y; }
    int GetBodyTopY() const { return points[0].y; }
};

} // namespace Kbd
