/*
 * Draws one button of the take row and supplies the measurements behind it. TakeDot and
 * TakeLabelLeft divide a button's rectangle between dot and label, and TakeLabelFont uses both to
 * find one font for a whole row. Paint_Take sets pen, brush, font and text colour itself, so it
 * relies on nothing the previous button left in the device context.
 */
#include "app/controls/skin/Colour.h"
#include "app/controls/skin/Skin.h"
#include "app/kbd/Painter.h"

#include <wx/dc.h>

namespace Kbd {

void Paint_Take(wxDC& dc, const wxFont& font, const Quarn::Widget::CRect& rect, int index,
                const CVisualState::STake& take, bool highlighted, bool active, bool inDisabledZone) {
    wxColour box;
    EColor textColour = kColorWidgetText;
    // Focus wins when both flags are set; the hover highlight then only brightens the box instead
    // of replacing its colour.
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

    dc.SetFont(font);
    dc.SetTextForeground(CSkin::GetColor(textColour));
    const wxString label = TakeLabel(index);
    const wxSize extent = dc.GetTextExtent(label);
    dc.DrawText(label, TakeLabelLeft(rect), body.y + (body.height - extent.y) / 2 - 1);

    // The ring has this same colour, so the dot of a take that is off or in a disabled zone merges
    // with it unless the button is active.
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
    dc.DrawEllipse(TakeDot(rect));
}

wxRect TakeDot(const wxRect& rect) {
    const wxRect body = wxRect(rect).Deflate(1);
    // A button 22 high has a body of 20 and t = 6: the dot is 10 across, 5 below the body's top
    // and 5 short of its right side.
    const int t = body.height / 3;
    return wxRect(body.x + body.width - (3 * t - 3), body.y + body.height / 2 - t + 1, 2 * t - 2, 2 * t - 2);
}

int TakeLabelLeft(const wxRect& rect) {
    return rect.x + 5;
}

wxString TakeLabel(int index) {
    return wxString::Format("Sample %d", index + 1);
}

wxFont TakeLabelFont(wxDC& dc, CTextMetrics& text, const wxRect& rect, int count) {
    // Below this the label is no longer read; a larger desktop font than the buttons were drawn for
    // steps down to it at most.
    constexpr int kSmallestPointSize = 6;
    const CTextMetrics::ESlot slot = rect.height > 19 ? CTextMetrics::kSlotNormal : CTextMetrics::kSlotSmall;
    const wxString widest = TakeLabel(count - 1);
    const int room = TakeDot(rect).x - kTakeLabelGap - TakeLabelLeft(rect);
    wxFont font = CTextMetrics::GetFont(slot);
    dc.SetFont(font);
    int width = text.GetExtent(dc, slot, widest).x;
    while (width > room && font.GetPointSize() > kSmallestPointSize) {
        // The reduced font no longer matches the slot, so the label is measured on the device
        // context itself. At the smallest size the loop ends even if the label is still too wide.
        font.SetPointSize(font.GetPointSize() - 1);
        dc.SetFont(font);
        width = dc.GetTextExtent(widest).x;
    }
    return font;
}

} // namespace Kbd
