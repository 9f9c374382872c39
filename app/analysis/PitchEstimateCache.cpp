/*
 * Keeps pitch estimates in a list of strokes sorted by id, each with its own list sorted by range
 * begin. A lookup finds the stroke by binary search and then tests its ranges for a mutual half
 * overlap. Add runs the same lookup first, so near-duplicates are not stored. The free functions
 * act on the one shared instance.
 */
#include "app/analysis/PitchEstimateCache.h"

#include <algorithm>

namespace Algorithm {

namespace {

bool Matches(const VAudio::SFrmRange& query, const VAudio::SFrmRange& stored) {
    if (stored.m_end < std::min(query.m_first, query.m_end) ||
        stored.m_first >= std::max(query.m_first, query.m_end))
        return false;
    // Query 0 to 100 against stored 40 to 140 overlaps by 60, which reaches half of both lengths
    // and matches; stored 60 to 160 overlaps by 40 and does not.
    const int32_t overlap = std::clamp(query.m_end, stored.m_first, stored.m_end) -
                            std::clamp(query.m_first, stored.m_first, stored.m_end);
    return overlap >= query.Length() / 2 && overlap >= stored.Length() / 2;
}

} // namespace

CPitchEstimateCache& CPitchEstimateCache::S_Get() {
    static CPitchEstimateCache cache;
    return cache;
}

// The pointer goes into m_entries, so it must not be kept across Add, Remove or Clear.
const CPitchEstimateCache::SStrokeEntry* CPitchEstimateCache::Find(int strokeId) const {
    const auto it = std::lower_bound(m_entries.begin(), m_entries.end(), strokeId,
                                     [](const SStrokeEntry& e, int id) { return e.strokeId < id; });
    return it != m_entries.end() && it->strokeId == strokeId ? &*it : nullptr;
}

bool CPitchEstimateCache::Get(int strokeId, const VAudio::SFrmRange& range, SPitchEstimate& out) const {
    const SStrokeEntry* entry = Find(strokeId);
    if (!entry)
        return false;
    const auto& list = entry->estimates;
    // The search starts at the first estimate that begins at or after the range and then wraps to
    // the earlier ones; the first match wins, not the largest overlap.
    const auto from = std::find_if(list.begin(), list.end(),
                                   [&](const auto& e) { return e->range.m_first >= range.m_first; });
    auto test = [&](const auto& e) {
        if (!Matches(range, e->range))
            return false;
        out = *e;
        return true;
    };
    return std::any_of(from, list.end(), test) || std::any_of(list.begin(), from, test);
}

void CPitchEstimateCache::Add(int strokeId, const SPitchEstimate& estimate) {
    SPitchEstimate existing;
    if (Get(strokeId, estimate.range, existing))
        return;
    auto it = std::lower_bound(m_entries.begin(), m_entries.end(), strokeId,
                               [](const SStrokeEntry& e, int id) { return e.strokeId < id; });
    // Inserting at the lower bound keeps the ids sorted, which the binary search in Find relies
    // on.
    if (it == m_entries.end() || it->strokeId != strokeId)
        it = m_entries.insert(it, SStrokeEntry{strokeId, {}});
    auto& list = it->estimates;
    list.push_back(std::make_unique<SPitchEstimate>(estimate));
    std::stable_sort(list.begin(), list.end(),
                     [](const auto& a, const auto& b) { return a->range.m_first < b->range.m_first; });
}

void CPitchEstimateCache::Remove(int strokeId) {
    std::erase_if(m_entries, [&](const SStrokeEntry& e) { return e.strokeId == strokeId; });
}

void CPitchEstimateCache::Clear() {
    m_entries.clear();
}

void ClearCache() {
    CPitchEstimateCache::S_Get().Clear();
}

void ClearCache(int strokeId) {
    CPitchEstimateCache::S_Get().Remove(strokeId);
}

} // namespace Algorithm
