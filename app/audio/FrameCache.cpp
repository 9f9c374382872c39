/*
 * Keeps one contiguous range of frames in an array that copies of the cache share until one needs
 * to write. GetPopulateRange plans the new range, makes the array large enough and private, and
 * returns the frames the caller must then fill in. Frames are addressed relative to the start of
 * the valid range, so held frames survive only while that start stays the same.
 */
#include "app/audio/FrameCache.h"

#include <algorithm>
#include <cstring>

namespace VAudio {

CFrameCache::CFrameCache() : m_capacity(kInitialCapacity) {}

CFrameCache::CFrameCache(const CFrameCache& other)
    : m_frames(other.m_frames), m_capacity(other.m_capacity), m_shares(other.m_shares),
      m_valid(other.m_valid), m_anchor(other.m_anchor) {
    if (m_shares)
        m_shares->fetch_add(1, std::memory_order_relaxed);
}

CFrameCache::~CFrameCache() {
    ReleaseArray();
}

void CFrameCache::ReleaseArray() {
    if (m_shares && m_shares->fetch_sub(1, std::memory_order_acq_rel) == 1) {
        delete[] m_frames;
        delete m_shares;
    }
}

void CFrameCache::Replace(int32_t capacity, int32_t keep) {
    auto* frames = new SFrameValue[static_cast<size_t>(capacity)]();
    if (keep > 0 && m_frames)
        std::memcpy(frames, m_frames, sizeof(SFrameValue) * static_cast<size_t>(std::min(keep, capacity)));
    ReleaseArray();
    m_frames = frames;
    m_capacity = capacity;
    m_shares = new std::atomic<int32_t>(1);
}

void CFrameCache::Invalidate() {
    m_valid = {m_anchor, m_anchor};
    if (IsShared())
        Replace(kInitialCapacity, 0);
}

void CFrameCache::InvalidateKeepRange(const SFrmRange& r) {
    // Only a prefix can be kept without moving frames: of 100 to 500, a range of 100 to 300 stays,
    // while 200 to 300 invalidates.
    if (r.m_first == m_valid.m_first && r.m_end <= m_valid.m_end)
        m_valid.m_end = r.m_end;
    else
        Invalidate();
}

void CFrameCache::_GrowRange(EMode mode, const SFrmRange& request, SFrmRange& grown,
                             SFrmRange& populate) const {
    if (mode == kGrowAlt)
        mode = kGrow;
    const int32_t limit = mode == kFixed ? m_capacity : kGrowLimit;
    if (request.Length() > limit)
        mode = kGrow;
    const SFrmRange& v = m_valid;
    // With 0 to 1,000 held, a request for 1,200 to 1,500 populates 1,000 to 1,500, so no gap is
    // left. The sum is 64-bit because the two ends may lie far apart.
    if (mode == kGrow && !v.IsEmpty() && request.m_first >= v.m_first && request.m_end > v.m_end &&
        static_cast<int64_t>(request.m_end) - v.m_first <= kGrowLimit) {
        grown = {v.m_first, request.m_end};
        populate = {v.m_end, request.m_end};
        return;
    }
    // A request already held also lands here and is computed anew; Holds tells a caller
    // beforehand.
    grown = populate = request;
}

void CFrameCache::GetPopulateRange(EMode mode, const SFrmRange& request, SFrmRange& populate) {
    SFrmRange grown;
    _GrowRange(mode, request, grown, populate);
    // Growing already yields a private array, so the copy below then does nothing. m_valid changes
    // last because it still describes the frames to keep.
    IncreaseCapacity(grown);
    _CopyOnWrite(grown, grown == populate ? SFrmRange{} : m_valid);
    if (!m_frames)
        Replace(m_capacity, 0);
    m_valid = grown;
}

void CFrameCache::_CopyOnWrite(const SFrmRange& range, const SFrmRange& keep) {
    if (!IsShared())
        return;
    const int32_t length = range.Length();
    Replace(length < 8192 ? kInitialCapacity : length + 128, std::max(0, keep.Length()));
}

bool CFrameCache::IncreaseCapacity(const SFrmRange& r) {
    if (m_capacity >= r.Length())
        return false;
    // At least doubling keeps repeated small extensions from copying each time: 8,320 becomes
    // 16,640 for a length of 9,000.
    Replace(std::max(2 * m_capacity, r.Length()), m_capacity);
    return true;
}

void CFrameCache::Populate(const SFrmRange& r, const CFrameCache& source) {
    if (r.IsEmpty())
        return;
    std::memcpy(&At(r.m_first), &source.At(r.m_first), sizeof(SFrameValue) * static_cast<size_t>(r.Length()));
}

} // namespace VAudio
