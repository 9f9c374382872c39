#include "app/controls/skin/Colour.h"
#include "app/controls/skin/Skin.h"
#include "app/kbd/Painter.h"

#include <wx/dc.h>

namespace Kbd {

void Paint_Take(wxDC& dc, CTextMetrics& text, const Quarn::Widget::CRect& rect, int index,
                const CVisualState::STake& take, bool highlighted, bool active, bool inDisabledZone) {
    wxColour box;
    EColor textColour = kColorWidgetText;
    if (take.flags & (CVisualState::kTakeFocused | CVisualState::kTakeSelected)) {
        box = CSkin::GetColor(take.flags & CVisualState::kTakeFocused ? kColorKbdFocusHeader
                                                                      : kColorKbdSelectHeader);
        if (highlighted)
            box = G_Brighter(box, 1.2);
        textColour = kColorWidgetDisabledText;
    } else if (highlighted) {
        box = CSkin::GetColor(kColorWidgetHoverEdge);
        textColour = kColorWidgetHoverText;
    } else {
        box = CSkin::GetColor(kColorWidgetEdge);
    }

    wxRect body = rect;
    body.Deflate(1);
    dc.SetPen(wxPen(box, 1));
    dc.SetBrush(wxBrush(box));
    dc.DrawRoundedRectangle(body, 2);

    const CTextMetrics::ESlot slot = rect.height > 19 ? CTextMetrics::kSlotNormal : CTextMetrics::kSlotSmall;
    dc.SetFont(CTextMetrics::GetFont(slot));
    dc.SetTextForeground(CSkin::GetColor(textColour));
    const wxString label = wxString::Format("Sample %d", index + 1);
    const wxSize extent = text.GetExtent(dc, slot, label);
    dc.DrawText(label, body.x + 4, body.y + (body.height - extent.y) / 2 - 1);

    wxColour dot = CSkin::GetColor(kColorSurface4);
    if ((take.flags & CVisualState::kTakeEnabled) && !inDisabledZone) {
        dot = CSkin::GetColor(kColorGreyLighter);
        if (active)
            dot = G_Brighter(dot, 1.2);
    } else if (active) {
        dot = CSkin::GetColor(kColorWidgetBody);
    }
    dc.SetPen(wxPen(CSkin::GetColor(kColorSurface4), 3));
    dc.SetBrush(wxBrush(dot));
    const int t = body.height / 3;
    dc.DrawEllipse(body.x + body.width - (3 * t - 3), body.y + body.height / 2 - t + 1, 2 * t - 2, 2 * t - 2);
}

} // namespace Kbd
