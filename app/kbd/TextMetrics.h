#pragma once

#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <map>
#include <utility>

class wxDC;

namespace Kbd {

// The fonts and text extents a keyboard repaint needs again and again: sizing a
// font in pixels and measuring text each take far longer than drawing it.
// Extents are kept per font slot and text; everything is forgotten when the
// key size changes or the skin's fonts are replaced.
class CTextMetrics {
public:
    enum ESlot : int { kSlotLabel = 0, kSlotSmall = 1, kSlotNormal = 2 };

    // The small skin font at the given pixel height, for key and count labels.
    const wxFont& GetLabelFont(int pixelHeight);
    // The skin font of the slot (small or normal).
    static const wxFont& GetFont(ESlot slot);
    // The extent of text in the slot's font, which must be the device context's font.
    wxSize GetExtent(wxDC& dc, ESlot slot, const wxString& text);
    void Clear();

private:
    // Forgets everything when the skin's fonts are no longer those measured.
    void CheckSkin();

    wxFont m_small;
    wxFont m_normal;
    wxFont m_label;
    int m_labelHeight = -1;
    std::map<std::pair<int, wxString>, wxSize> m_extents;
};

} // namespace Kbd
