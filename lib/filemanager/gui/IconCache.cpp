#include "lib/filemanager/gui/IconCache.h"

#include "lib/product/Product.h"

namespace Quarn::FileManager::View {

namespace {
CIconCache s_iconCache;
}

CIconCache& CIconCache::Get() {
    return s_iconCache;
}

Art::EIcon CIconCache::GetIcon(uint32_t partition) const {
    if (const auto found = m_icons.find(partition); found != m_icons.end())
        return found->second;
    const Product::CProductBase* model = Product::Get();
    const Product::SPartition* description = model ? model->GetPartition(partition) : nullptr;
    const auto icon = static_cast<Art::EIcon>(description ? description->GetIcon() : Art::kDocument);
    m_icons[partition] = icon;
    return icon;
}

const wxBitmap* CIconCache::GetBitmap(uint32_t partition) const {
    return Art::CArtProvider::S_Get()->GetBitmap32(GetIcon(partition));
}

wxBitmapBundle CIconCache::GetBitmapBundle(uint32_t partition) const {
    return Art::CArtProvider::S_Get()->GetBitmapBundle32(GetIcon(partition));
}

} // namespace Quarn::FileManager::View
