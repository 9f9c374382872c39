/*
 * Keeps one rendering per stroke id in a list ordered by insertion, with a map from the id to the
 * list position and the size last counted. FindOrAdd fills both, OnSynchronize passes project
 * changes to each rendering, and the background renderer is told of every addition, removal and
 * change. m_size stays the sum of the counted sizes. The budget is enforced when a missing
 * rendering is added and when one has been rendered.
 */
#include "app/audio/StrokeCache.h"

#include "app/audio/AStroke.h"
#include "app/audio/MediaCache.h"
#include "app/audio/ThumbCache.h"
#include "app/project/Project.h"
#include "app/project/ProjectOwner.h"
#include "app/project/Sync.h"

#include <vector>

namespace VAudio {

CStrokeCache* CStrokeCache::s_self = nullptr;

CStrokeCache::CStrokeCache(uint64_t budget)
    : m_budget(budget), m_renderer(std::make_unique<CStrokeRenderer>(*this)) {
    s_self = this;
}

CStrokeCache::~CStrokeCache() {
    // Clear still needs the renderer, which it tells of each removal. S_Get answers null before
    // the renderer is torn down.
    Clear();
    s_self = nullptr;
    m_renderer.reset();
}

std::shared_ptr<CAStroke> CStrokeCache::FindOrAdd(const Project::CProject& project,
                                                  const Project::CStroke& stroke) {
    const auto id = static_cast<uint32_t>(stroke.GetId());
    if (const auto found = m_entries.find(id); found != m_entries.end()) {
        // A hit counts the size again but does not move the rendering in the list, so age means
        // time since insertion, not since last use.
        Recount(found->second);
        return *found->second.position;
    }
    // Trimming before the insertion keeps the new rendering from being dropped at once. The total
    // may then pass the budget until the next Trim: with a budget of 100, 90 held and 20 added
    // give 110.
    Trim();
    auto rendering = std::make_shared<CAStroke>(project, &stroke, "StrokeCache");
    SEntry entry{m_renderings.insert(m_renderings.end(), rendering), rendering->GetMemSize()};
    m_size += entry.counted;
    m_entries.emplace(id, entry);
    m_renderer->OnAdd(rendering);
    return rendering;
}

std::shared_ptr<CAStroke> CStrokeCache::ShareAudioStroke(const Project::CStroke& stroke) {
    const Project::CProject* project = Project::IProjectOwner::S_GetProject();
    return project ? FindOrAdd(*project, stroke) : nullptr;
}

void CStrokeCache::OnSynchronize(const Project::CProject& project, const Project::CSync& sync) {
    // Removed strokes are erased from the list while it is walked: walk a copy.
    const List renderings = m_renderings;
    std::vector<std::shared_ptr<CAStroke>> changed;
    for (const std::shared_ptr<CAStroke>& rendering : renderings) {
        // Each rendering gets its own copy of the change set, narrowed to its stroke and the zone
        // that holds it, because the filters alter the set they are applied to.
        Project::CSync mine(sync);
        const auto id = static_cast<int32_t>(rendering->GetId());
        mine.Flt_Focus(Project::EClass::kStroke, id);
        if (mine.IsRemove(Project::EClass::kStroke)) {
            Erase(rendering);
            continue;
        }
        if (const Project::CZone* zone = project.Zone_GetFromStroke(id))
            mine.Flt_Focus(Project::EClass::kZone, zone->GetId());
        else
            mine.Flt_Ignore(Project::EClass::kZone);
        if (rendering->OnSynchronizeEx(project, mine))
            changed.push_back(rendering);
    }
    UpdateCacheSize();
    m_renderer->OnChange(changed);
}

// The pointer is taken by value because Trim passes the list's own front element: the copy keeps
// the rendering alive until the list node is gone. A different rendering with the same id is not
// the cached one, so nothing is removed and the end is returned.
CStrokeCache::List::const_iterator CStrokeCache::Erase(std::shared_ptr<CAStroke> rendering) {
    const auto found = m_entries.find(rendering->GetId());
    if (found == m_entries.end() || *found->second.position != rendering)
        return m_renderings.end();
    const List::iterator position = found->second.position;
    // Subtracts the size last counted, not the present one, since that is what m_size contains.
    m_size -= found->second.counted;
    m_entries.erase(found);
    m_renderer->OnRemove(*rendering);
    return m_renderings.erase(position);
}

// Ends because every listed rendering has its map entry, so each Erase removes one. With a budget
// of 100 and sizes 60, 30 and 20, dropping the 60 leaves 50 and stops.
void CStrokeCache::Trim() {
    while (m_size > m_budget && !m_renderings.empty())
        Erase(m_renderings.front());
}

void CStrokeCache::Clear() {
    for (const std::shared_ptr<CAStroke>& rendering : m_renderings)
        m_renderer->OnRemove(*rendering);
    m_renderings.clear();
    m_entries.clear();
    m_size = 0;
}

void CStrokeCache::UpdateCacheSize() {
    for (auto& item : m_entries)
        Recount(item.second);
}

// The rendering may have left the cache by the time it is reported; then nothing is counted. Trim
// can drop the very rendering just finished if it is the oldest.
void CStrokeCache::OnStrokeRendered(const CAStroke& rendering) {
    if (const auto found = m_entries.find(rendering.GetId()); found != m_entries.end())
        Recount(found->second);
    Trim();
}

// Replaces the entry's old share of the total: with 110 in all, a rendering that grew from 20 to
// 50 makes it 140.
void CStrokeCache::Recount(SEntry& entry) {
    const uint64_t now = (*entry.position)->GetMemSize();
    m_size = m_size - entry.counted + now;
    entry.counted = now;
}

std::shared_ptr<CAStroke> GetStroke(const Project::CProject& project, const Project::CStroke& stroke) {
    if (CStrokeCache* cache = CStrokeCache::S_Get())
        return cache->FindOrAdd(project, stroke);
    // Without a cache each call makes a new rendering, so two callers do not share one.
    return std::make_shared<CAStroke>(project, &stroke, "StrokeCache");
}

std::shared_ptr<CAStroke> GetSharedStroke(const Project::CProject& project, const Project::CStroke& stroke) {
    return GetStroke(project, stroke);
}

// With a cache, this also leaves the shared rendering in it, which may push older ones out.
std::shared_ptr<CAStroke> GetClonedStroke(const Project::CProject& project, const Project::CStroke& stroke,
                                          const char* name) {
    return GetStroke(project, stroke)->Clone(name);
}

std::shared_ptr<CAStroke> GetPrivateStroke(const Project::CProject& project, const Project::CStroke& stroke,
                                           const char* name, const SRenderState& state) {
    std::shared_ptr<CAStroke> rendering = GetClonedStroke(project, stroke, name);
    rendering->DisableCacheGrow();
    // A change set that covers everything brings the clone up to the project even if the project
    // changed after the shared rendering was last synchronised.
    Project::CSync all(Project::ESync::kAll);
    all.Flt_Any(Project::EClass::kStroke);
    rendering->OnSynchronize(project, all);
    rendering->SetRenderState(state);
    return rendering;
}

void ClearCache() {
    if (CStrokeCache* cache = CStrokeCache::S_Get())
        cache->Clear();
    if (CThumbCache* thumbs = CThumbCache::S_Get())
        thumbs->Clear();
    Media_ClearCache();
}

} // namespace VAudio
