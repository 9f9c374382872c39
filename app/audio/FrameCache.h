#pragma once

#include "app/audio/Types.h"

#include <atomic>
#include <cstdint>

namespace VAudio {

// The stereo frames a processing vector has produced, for one valid range.
// Copies share the frame array until one of them writes (copy-on-write); the
// share count is atomic because a copy may live on the audio thread, and the
// array is freed by whichever holder drops the last share. A new cache makes
// its zeroed array only when it is first populated: a project's strokes are
// all given renderings when it opens, most of which are never played.
class CFrameCache {
public:
    enum EMode : int32_t {
        kFixed = 0,   // holds exactly the last range populated
        kGrow = 1,    // extends forward instead of recomputing what it holds
        kGrowAlt = 2, // behaves as kGrow
    };

    static constexpr int32_t kInitialCapacity = 8320;
    static constexpr int32_t kGrowLimit = 5952000;

    CFrameCache();
    CFrameCache(const CFrameCache& other);
    CFrameCache& operator=(const CFrameCache&) = delete;
    ~CFrameCache();

    void Invalidate();
    void InvalidateKeepRange(const SFrmRange& r);
    void SetAnchour(int32_t frame) { m_anchor = frame; }

    // Prepares the cache to receive the request; the frames that must be computed.
    void GetPopulateRange(EMode mode, const SFrmRange& request, SFrmRange& populate);
    void _GrowRange(EMode mode, const SFrmRange& request, SFrmRange& grown, SFrmRange& populate) const;
    void _CopyOnWrite(const SFrmRange& range, const SFrmRange& keep);
    bool IncreaseCapacity(const SFrmRange& r);
    bool HasCapacity(const SFrmRange& r) const { return m_capacity >= r.Length(); }
    // Copies the range from another cache that holds it.
    void Populate(const SFrmRange& r, const CFrameCache& source);

    bool Holds(const SFrmRange& r) const { return m_valid.Contains(r); }
    const SFrmRange& GetValidRange() const { return m_valid; }
    int32_t GetCapacity() const { return m_capacity; }
    bool IsShared() const { return m_shares && m_shares->load(std::memory_order_acquire) > 1; }

    // Frame f of the valid range.
    SFrameValue& At(int32_t f) { return m_frames[f - m_valid.m_first]; }
    const SFrameValue& At(int32_t f) const { return m_frames[f - m_valid.m_first]; }

private:
    // Owns a new zeroed array of the capacity, copying the first keep frames of the old one.
    void Replace(int32_t capacity, int32_t keep);
    void ReleaseArray();

    SFrameValue* m_frames = nullptr;
    int32_t m_capacity = 0;
    std::atomic<int32_t>* m_shares = nullptr;
    SFrmRange m_valid;
    int32_t m_anchor = 0;
};

} // namespace VAudio
