/*
 * Supplies the cache handling that the processing vectors share: both caches are created with the
 * vector, and are never null afterwards. Invalidation covers the pair, except for the B variant,
 * which touches the secondary cache alone.
 */
#include "app/audio/VectorBase.h"

namespace VAudio {

CVectorBase::CVectorBase(CFrameCache::EMode mode, const char*, const char*)
    : m_mode(mode), m_primary(std::make_unique<CFrameCache>()), m_secondary(std::make_unique<CFrameCache>()) {
}

// Copies the cache contents too, so invalidating the copy leaves the other vector's frames alone.
CVectorBase::CVectorBase(const CVectorBase& other)
    : m_mode(other.m_mode), m_primary(std::make_unique<CFrameCache>(*other.m_primary)),
      m_secondary(std::make_unique<CFrameCache>(*other.m_secondary)) {}

unsigned CVectorBase::GetMemSize() const {
    // A frame is two floats, 8 bytes: capacities of 1000 and 500 frames give 12000.
    return 8u * static_cast<unsigned>(m_primary->GetCapacity() + m_secondary->GetCapacity());
}

void CVectorBase::InvalidateKeepRange(const SFrmRange& range) {
    m_primary->InvalidateKeepRange(range);
    m_secondary->InvalidateKeepRange(range);
}

void CVectorBase::InvalidateKeepRangeB(const SFrmRange& range) {
    m_secondary->InvalidateKeepRange(range);
}

void CVectorBase::InvalidateFrmCache() {
    m_primary->Invalidate();
    m_secondary->Invalidate();
}

} // namespace VAudio
