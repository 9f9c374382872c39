#pragma once

#include "app/audio/FrameCache.h"
#include "app/audio/Types.h"

#include <cstdint>
#include <memory>

namespace Project {
class CProject;
class CSync;
} // namespace Project

namespace VAudio {

// One processing vector of a stroke rendering's chain. Asked for a frame
// range, it asks its source for what it needs, computes the missing frames
// and keeps them in its primary cache; the secondary cache is filled only by
// vectors that override BeginB and read by the fade vector's loop cross-fade.
class CVectorBase {
public:
    // The owner's and the vector's names are for tracing only and are not kept.
    CVectorBase(CFrameCache::EMode mode, const char* owner, const char* name);
    CVectorBase(const CVectorBase& other);
    CVectorBase& operator=(const CVectorBase&) = delete;
    virtual ~CVectorBase() = default;

    virtual bool IsValid() const = 0;
    virtual double GetSampleRate() const = 0;
    virtual int GetChannelCnt() const = 0;
    virtual unsigned GetMemSize() const;
    // 1 when this vector or one below discarded frames, else 0.
    virtual int OnStateChange(const SRenderState& state) = 0;
    virtual int OnSynchronize(const Project::CProject& project, const Project::CSync& sync,
                              int32_t strokeId) = 0;
    virtual void Prepare(const SFrmRange& range) = 0;
    virtual void Begin(const SFrmRange& range) = 0;
    virtual void BeginB(const SFrmRange& range) {}
    virtual void End() = 0;
    virtual void InvalidateKeepRange(const SFrmRange& range);
    virtual void InvalidateKeepRangeB(const SFrmRange& range);
    virtual void InvalidateFrmCache();
    virtual double Virtual2MediaPos(int32_t frame) const = 0;
    virtual int32_t Media2VirtualPos(double position) const = 0;
    virtual double Virtual2MediaLength(int32_t length) const = 0;
    virtual int32_t Media2VirtualLength(double length) const = 0;

    void SetCacheGrowMode(CFrameCache::EMode mode) { m_mode = mode; }
    CFrameCache::EMode GetCacheGrowMode() const { return m_mode; }
    const CFrameCache& GetPrimary() const { return *m_primary; }
    const CFrameCache& GetSecondary() const { return *m_secondary; }

protected:
    CFrameCache::EMode m_mode;
    std::unique_ptr<CFrameCache> m_primary;
    std::unique_ptr<CFrameCache> m_secondary;
};

// A vector above the resampling vector: validity, rate, channels and the
// position mappings are those of its source.
class CVectorChained : public CVectorBase {
public:
    CVectorChained(CVectorBase& source, CFrameCache::EMode mode, const char* owner, const char* name)
        : CVectorBase(mode, owner, name), m_source(&source) {}
    CVectorChained(const CVectorChained& other, CVectorBase& source)
        : CVectorBase(other), m_source(&source) {}

    bool IsValid() const override { return m_source->IsValid(); }
    double GetSampleRate() const override { return m_source->GetSampleRate(); }
    int GetChannelCnt() const override { return m_source->GetChannelCnt(); }
    void End() override { m_source->End(); }
    double Virtual2MediaPos(int32_t frame) const override { return m_source->Virtual2MediaPos(frame); }
    int32_t Media2VirtualPos(double position) const override { return m_source->Media2VirtualPos(position); }
    double Virtual2MediaLength(int32_t length) const override {
        return m_source->Virtual2MediaLength(length);
    }
    int32_t Media2VirtualLength(double length) const override {
        return m_source->Media2VirtualLength(length);
    }

protected:
    CVectorBase* m_source;
};

} // namespace VAudio
