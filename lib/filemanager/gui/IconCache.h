#pragma once

// The icon of each partition, as the instrument model gives it when first asked; kept
// for the whole run.

#include "lib/widget/art/ArtProvider.h"

#include <cstdint>
#include <map>

namespace Quarn::FileManager::View {

class CIconCache {
public:
    static CIconCache& Get();

    Art::EIcon GetIcon(uint32_t partition) const;
    const wxBitmap* GetBitmap(uint32_t partition) const;
    wxBitmapBundle GetBitmapBundle(uint32_t partition) const;
    void Reset() { m_icons.clear(); }

private:
    mutable std::map<uint32_t, Art::EIcon> m_icons;
};

} // namespace Quarn::FileManager::View
