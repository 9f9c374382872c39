// The file manager's side of the local file cache: what it offers the cache and what it
// reports of it.
#include "lib/filemanager/FileManager.h"

namespace Quarn::FileManager {

void CFileManager::CacheAdd(uint32_t partition, CLocalFilePtr file) {
    const CPartition& cached = *m_partitions[partition];
    if (m_cacheEnabled && m_cache && cached.IsNamesUnique() && cached.GetProps().crcValid)
        m_cache->Add(file);
}

void CFileManager::CacheAdd(uint32_t partition, const wxString& path) {
    CacheAdd(partition, CLocalFile::S_GetPtr(path));
}

void CFileManager::GetCacheInfo(SCacheInfo* info) const {
    info->enabled = m_cacheEnabled;
    info->location = m_cache ? m_cache->GetLocation().GetFullPath() : wxString();
    info->currentSize = m_cache ? m_cache->GetCurrentSize() : 0;
    info->maxSize = m_cache ? m_cache->GetMaxSize() : 0;
}

bool CFileManager::SetCacheInfo(const SCacheInfo& info) {
    m_cacheEnabled = info.enabled;
    return true;
}

} // namespace Quarn::FileManager
