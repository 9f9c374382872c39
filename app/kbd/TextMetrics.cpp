/*
 * Caches the label font and measured text sizes between repaints. Both lookups first run
 * CheckSkin, which drops the cache once the skin's fonts differ from the remembered copies.
 */
#include "app/kbd/TextMetrics.h"

#include "app/controls/skin/Skin.h"

#include <wx/dc.h>

namespace Kbd {

const wxFont& CTextMetrics::GetFont(ESlot slot) {
    return CSkin::GetFont(slot == kSlotNormal ? kFontNormal : kFontSmall);
}

void CTextMetrics::CheckSkin() {
    if (m_small == GetFont(kSlotSmall) && m_normal == GetFont(kSlotNormal))
        return;
    Clear();
    m_small = GetFont(kSlotSmall);
    m_normal = GetFont(kSlotNormal);
}

const wxFont& CTextMetrics::GetLabelFont(int pixelHeight) {
    CheckSkin();
    // Clear leaves the font invalid, so it is also rebuilt after a skin change at an unchanged
    // height.
    if (pixelHeight != m_labelHeight || !m_label.IsOk()) {
        m_label = m_small;
        m_label.SetPixelSize(wxSize(0, pixelHeight));
        m_labelHeight = pixelHeight;
        // Only label extents depend on the pixel height; those of the small and normal slots stay
        // valid.
        std::erase_if(m_extents, [](const auto& entry) { return entry.first.first == kSlotLabel; });
    }
    return m_label;
}

wxSize CTextMetrics::GetExtent(wxDC& dc, ESlot slot, const wxString& text) {
    CheckSkin();
    auto known = m_extents.find({slot, text});
    if (known == m_extents.end())
        known = m_extents.emplace(std::make_pair(int{slot}, text), dc.GetTextExtent(text)).first;
    return known->second;
}

void CTextMetrics::Clear() {
    m_extents.clear();
    m_label = wxFont();
    m_labelHeight = -1;
}

} // namespace Kbd
