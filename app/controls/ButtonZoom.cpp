/*
 * Paints a button in layers: the body, then an optional magnifier in the left fifth, then the
 * label in the space that remains. DrawIcon builds the magnifier from lines and a circle sized to
 * its area, and the icon kind chooses the sign inside the lens.
 */
#include "app/controls/ButtonZoom.h"

#include "app/controls/Painter.h"

#include <algorithm>

wxIMPLEMENT_DYNAMIC_CLASS(CButtonZoom, CButton);

void CButtonZoom::Draw(IPainter& painter, int width, int height, const SColor& colors) {
    // Width 100 gives the icon 20 and the label 78 starting at x 21; without an icon the label
    // gets the whole inner width.
    const int iconWidth = m_icon != kIconNone ? width / 5 : 0;
    PaintBody(painter, colors.m_body, colors.m_edge, 1, 1, width - 2, height - 2, GetButtonRadius());
    if (m_icon != kIconNone) {
        DrawIcon(painter, wxRect(1, 1, iconWidth, height - 2), colors);
    }
    const int shift = m_icon != kIconNone ? -static_cast<int>(5 * GetScaleFactor()) : 0;
    PaintCenteredText(painter, GetWidgetFont(), wxRect(iconWidth + 1, 1, (width - 2) - iconWidth, height - 2),
                      colors.m_text, GetText(), shift);
}

void CButtonZoom::DrawIcon(IPainter& painter, const wxRect& area, const SColor& colors) const {
    const double scale = GetScaleFactor();
    // The smaller side decides, so the lens stays round and inside its area: 20 by 28 gives r = 6.
    const int r = std::min(area.width / 3, area.height / 3);
    const int cx = (area.x + area.width) / 2 + static_cast<int>(2 * scale);
    const int cy = (area.y + area.height) / 2;
    painter.SetPen(wxPen(colors.m_outline, static_cast<int>(scale), wxPENSTYLE_SOLID));
    const int handle = static_cast<int>(1.2 * r);
    painter.DrawLine(cx, cy, cx + handle, cy + handle);
    painter.DrawEllipse(cx - r, cy - r, 2 * r, 2 * r);
    const int m = r / 2;
    switch (m_icon) {
    case kIconZoomIn:
        painter.DrawLine(cx - m, cy, cx + m, cy);
        painter.DrawLine(cx, cy - m, cx, cy + m);
        break;
    case kIconZoomOut:
        painter.DrawLine(cx - m, cy, cx + m, cy);
        break;
    case kIconFit: {
        // The arms end two scaled pixels inside the lens: r = 6 at scale 1 gives k = 4.
        const int k = static_cast<int>(r - 2 * scale);
        const int a = static_cast<int>(scale);
        painter.DrawLine(cx, cy - k, cx, cy + k);
        painter.DrawLine(cx - k, cy, cx + k, cy);
        // Each pass draws one half of all four arrowheads, mirrored by side.
        for (int side : {-1, 1}) {
            painter.DrawLine(cx + side * a, cy - k + a, cx, cy - k);
            painter.DrawLine(cx + side * a, cy + k - a, cx, cy + k);
            painter.DrawLine(cx - k + a, cy + side * a, cx - k, cy);
            painter.DrawLine(cx + k - a, cy + side * a, cx + k, cy);
        }
        break;
    }
    default:
        break;
    }
}
