#include "lib/filemanager/gui/ItemCache.h"

namespace Quarn::FileManager::View {

void CItemCache::ReInit(uint32_t n) {
    if (m_rows.size() < n)
        m_rows = std::vector<SCacheRow>(n);
    Invalidate();
}

void CItemCache::Invalidate() {
    for (SCacheRow& row : m_rows)
        row.valid.fill(false);
}

void CItemCache::Invalidate(uint32_t row) {
    m_rows[row].valid.fill(false);
}

void CItemCache::Set(uint32_t row, uint32_t col, const wxString& text) {
    m_rows[row].texts[col] = text;
    m_rows[row].valid[col] = true;
}

} // namespace Quarn::FileManager::View
