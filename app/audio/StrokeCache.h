#pragma once

#include "app/audio/StrokeRenderer.h"
#include "app/audio/Types.h"

#include <cstdint>
#include <list>
#include <memory>
#include <unordered_map>

namespace Project {
class CProject;
class CStroke;
class CSync;
} // namespace Project

namespace VAudio {

class CAStroke;

// The one shared rendering of every project stroke somebody asked for, kept
// in step with the project after every change set, with the frame caches of
// all of them held within a memory budget by dropping the oldest renderings.
// The size of the frame caches is kept as renderings come and go, and counted
// again for a rendering when it is found, rendered or synchronised.
// Owns the background pre-renderer. One instance; main thread only.
class CStrokeCache : public IStrokeRenderer {
public:
    using List = std::list<std::shared_ptr<CAStroke>>;
    static constexpr uint64_t kBudget = uint64_t{2} << 30;

    explicit CStrokeCache(uint64_t budget = kBudget);
    ~CStrokeCache() override;
    CStrokeCache(const CStrokeCache&) = delete;
    CStrokeCache& operator=(const CStrokeCache&) = delete;

    // The cache, or null when none exists.
    static CStrokeCache* S_Get() { return s_self; }

    // The stroke's shared rendering, made when missing.
    std::shared_ptr<CAStroke> FindOrAdd(const Project::CProject& project, const Project::CStroke& stroke);
    // The same for a stroke of the current project (Project::IProjectOwner); null when no
    // project is current.
    std::shared_ptr<CAStroke> ShareAudioStroke(const Project::CStroke& stroke);
    std::shared_ptr<CAStroke> GetAudioStroke(const Project::CStroke& stroke) {
        return ShareAudioStroke(stroke);
    }
    void OnSynchronize(const Project::CProject& project, const Project::CSync& sync);
    // Drops the rendering from the cache; users holding it keep a working rendering.
    List::const_iterator Erase(std::shared_ptr<CAStroke> rendering);
    // Drops the oldest renderings until the frame caches fit the budget.
    void Trim();
    void Clear();
    // Counts the size of every rendering again.
    void UpdateCacheSize();
    void RenderEnable(bool enable) { m_renderer->Enable(enable); }
    void OnStrokeRendered(const CAStroke& rendering) override;

    size_t GetCount() const { return m_renderings.size(); }
    uint64_t GetSize() const { return m_size; }
    uint64_t GetMaxSize() const { return m_budget; }
    List::const_iterator Begin() const { return m_renderings.begin(); }
    List::const_iterator End() const { return m_renderings.end(); }
    CStrokeRenderer& GetRenderer() { return *m_renderer; }

private:
    struct SEntry {
        List::iterator position;
        uint64_t counted = 0; // the rendering's size when last counted
    };

    // Counts the entry's rendering again.
    void Recount(SEntry& entry);

    static CStrokeCache* s_self;

    List m_renderings;                              // oldest first
    std::unordered_map<uint32_t, SEntry> m_entries; // by stroke id
    uint64_t m_budget;
    uint64_t m_size = 0;
    std::unique_ptr<CStrokeRenderer> m_renderer;
};

// The stroke's shared rendering from the cache (a private one when no cache exists).
std::shared_ptr<CAStroke> GetStroke(const Project::CProject& project, const Project::CStroke& stroke);
std::shared_ptr<CAStroke> GetSharedStroke(const Project::CProject& project, const Project::CStroke& stroke);
// A clone of the shared rendering with a reading position and render state of its own.
std::shared_ptr<CAStroke> GetClonedStroke(const Project::CProject& project, const Project::CStroke& stroke,
                                          const char* name);
// A named clone of the shared rendering, up to date with the project, in the render state; reading it
// never grows the shared caches.
std::shared_ptr<CAStroke> GetPrivateStroke(const Project::CProject& project, const Project::CStroke& stroke,
                                           const char* name, const SRenderState& state);
// Empties the stroke cache and the thumbnail cache (those that exist), then the media cache.
void ClearCache();

} // namespace VAudio
