/*
 * Tries font sizes downwards, measuring the labels in the font just selected, and stops at the
 * first that fits.
 */
#include "Src/Panel/Keyboard/DisplayFont.h"

#include <wx/font.h>
#include <wx/gdicmn.h>

namespace Kbd {

namespace {

constexpr int kSmallestPixels = 6;

int WidestLabel(wxDC& dc, const std::vector<wxString>& labels) {
    int widest = 0;
    for (const wxString& label : labels)
        widest = std::max(widest, dc.GetTextExtent(label).x);
    return widest;
}

} // namespace

void SelectDisplayFont(wxDC& dc, const std::vector<wxString>& labels, int width) {
    wxFont font = *wxSMALL_FONT;
    int pixels = font.GetPixelSize().y - 2;
    while (true) {
        font.SetPixelSize(wxSize(0, std::max(pixels, kSmallestPixels)));
        dc.SetFont(font);
        // The size is tested first, so the loop ends at six pixels even when a label is still too
        // wide.
        if (pixels <= kSmallestPixels || WidestLabel(dc, labels) <= width)
            return;
        --pixels;
    }
}

} // namespace Kbd
