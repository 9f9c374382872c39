/*
 * Works out moves, copies and swaps of rows inside one partition without carrying any of them out.
 * Locations are turned into flat indexes and back, so that a run of rows can continue across
 * banks. The caller first obtains destinations, then tests whether the operation is allowed, and
 * for a move finally asks for the order of the single steps. The planner keeps no record of
 * occupancy but asks the supplied test each time, so its answers follow the state at the moment of
 * the call.
 */
#include "lib/filemanager/gui/MovePlanner.h"

#include <algorithm>
#include <numeric>

namespace Quarn::FileManager::View {

namespace {

bool IsListed(const SpecList& list, const SFileSpec& spec) {
    return std::find(list.begin(), list.end(), spec) != list.end();
}

} // namespace

CMovePlanner::CMovePlanner(uint32_t partition, std::vector<uint32_t> entryCnts, Test occupied,
                           bool spacerRule, Test isBaseEntry, Test isSpacerEntry)
    : m_partition(partition), m_entryCnts(std::move(entryCnts)), m_occupied(std::move(occupied)),
      m_spacerRule(spacerRule), m_isBaseEntry(std::move(isBaseEntry)),
      m_isSpacerEntry(std::move(isSpacerEntry)) {}

// With banks of 10, 5 and 8 entries, bank 1 location 3 gives 13. A bank number past the end counts
// all banks, here 23, plus the location.
uint64_t CMovePlanner::FileSpec2Index(const SFileSpec& spec) const {
    const size_t banks = std::min<size_t>(spec.bank, m_entryCnts.size());
    return std::accumulate(m_entryCnts.begin(), m_entryCnts.begin() + static_cast<ptrdiff_t>(banks),
                           uint64_t{0}) +
           spec.location;
}

// The reverse walk: 13 is not below 10, so 3 is left for bank 1. An index past the end, such as
// 23, stops with the bank equal to the bank count, which DropDestinations takes as outside.
void CMovePlanner::Index2FileSpec(uint64_t index, uint32_t partition, SFileSpec& spec) const {
    uint32_t bank = 0;
    while (bank < m_entryCnts.size() && index >= m_entryCnts[bank])
        index -= m_entryCnts[bank++];
    spec = SFileSpec(partition, bank, static_cast<uint32_t>(index));
}

bool CMovePlanner::DropDestinations(const SFileSpec& drop, size_t count, bool allBanks, SpecList& dst) const {
    dst.clear();
    const uint64_t first = FileSpec2Index(drop);
    for (size_t i = 0; i < count; ++i) {
        SFileSpec spec;
        Index2FileSpec(first + i, drop.partition, spec);
        // From bank 0 location 8 of 10, the third row falls into bank 1 and is refused unless all
        // banks are shown. A refusal empties dst, so no partial list is left.
        if (spec.bank >= m_entryCnts.size() || (!allBanks && !dst.empty() && spec.bank != dst.front().bank)) {
            dst.clear();
            return false;
        }
        dst.push_back(spec);
    }
    return true;
}

// An occupied destination is accepted if it is also a source, since its file is to leave. Two
// files trading places therefore pass here, although Move_BuildCommandLists finds no order for
// them.
bool CMovePlanner::IsMoveOk(const SpecList& src, const SpecList& dst) const {
    if (src.size() != dst.size())
        return false;
    return std::none_of(dst.begin(), dst.end(),
                        [&](const SFileSpec& spec) { return !IsListed(src, spec) && m_occupied(spec); });
}

bool CMovePlanner::IsInsideBank(const SFileSpec& spec) const {
    return spec.bank < m_entryCnts.size() && spec.location < m_entryCnts[spec.bank];
}

bool CMovePlanner::AreNextThreeFree(const SFileSpec& spec) const {
    for (uint32_t step = 1; step <= 3; ++step) {
        const SFileSpec next(m_partition, spec.bank, spec.location + step);
        if (!IsInsideBank(next) || m_occupied(next))
            return false;
    }
    return true;
}

bool CMovePlanner::IsSwapOk_BaseEntryInDst(const SFileSpec& src, const SFileSpec& dst) const {
    // The destination's group moves behind the source, which must have room for it.
    return !IsBase(dst) || AreNextThreeFree(src);
}

// The source must be one complete group, a base followed by three spacers. Only the room behind
// the first destination is tested, not whether that location itself is occupied.
bool CMovePlanner::IsSwapOk_BaseEntryInSrc(const SpecList& src, const SpecList& dst) const {
    if (src.size() != 4 || !IsBase(src[0]))
        return false;
    if (!std::all_of(src.begin() + 1, src.end(), [&](const SFileSpec& spec) { return IsSpacer(spec); }))
        return false;
    return AreNextThreeFree(dst[0]);
}

bool CMovePlanner::IsSwapOk(const SpecList& src, const SpecList& dst) const {
    if (src.size() != dst.size() || src.empty())
        return false;
    if (src.size() == 1) {
        if (!m_occupied(src[0]) || !m_occupied(dst[0]))
            return false;
        return !m_spacerRule || IsSwapOk_BaseEntryInDst(src[0], dst[0]);
    }
    // Several rows can be swapped only as a spacer group; without the spacer rule a swap takes
    // exactly one pair.
    return m_spacerRule && IsSwapOk_BaseEntryInSrc(src, dst);
}

size_t CMovePlanner::RemoveSpacerEntries(SpecList& src, SpecList& dst) const {
    size_t removed = 0;
    for (size_t i = 0; i < src.size() && i < dst.size();) {
        // A base dropped on a spacer is kept. After an erase the index stays, because the next
        // pair has moved into its place.
        if (IsSpacer(src[i]) || (IsSpacer(dst[i]) && !IsBase(src[i]))) {
            src.erase(src.begin() + static_cast<ptrdiff_t>(i));
            dst.erase(dst.begin() + static_cast<ptrdiff_t>(i));
            ++removed;
        } else {
            ++i;
        }
    }
    return removed;
}

// Moves that are possible run first, and each frees its source for another pair. For 1 to 2 and 2
// to 3 with only 3 free, the first pass emits 2 to 3, which empties 2, and the second emits 1 to
// 2. As many passes as pairs are enough, even if each pass frees just one.
void CMovePlanner::Move_BuildCommandLists(const SpecList& src, const SpecList& dst, SpecList& moveSrc,
                                          SpecList& moveDst, SpecList& unmoved) const {
    struct SWork {
        SFileSpec spec;
        bool free;
    };
    const size_t count = std::min(src.size(), dst.size());
    std::vector<SWork> work;
    for (size_t i = 0; i < count; ++i)
        work.push_back({dst[i], !m_occupied(dst[i])});
    for (size_t pass = 0; pass < count; ++pass) {
        for (size_t i = 0; i < count; ++i) {
            if (!work[i].free)
                continue;
            moveSrc.push_back(src[i]);
            moveDst.push_back(dst[i]);
            // Cleared so that a later pass does not emit the same move again.
            work[i].free = false;
            const auto emptied = std::find_if(work.begin(), work.end(),
                                              [&](const SWork& entry) { return entry.spec == src[i]; });
            if (emptied != work.end())
                emptied->free = true;
        }
    }
    // A file dropped on its own location keeps it occupied, so the loop above emits no move for
    // it; it is reported here instead.
    for (size_t i = 0; i < count; ++i)
        if (src[i] == dst[i])
            unmoved.push_back(src[i]);
}

// With banks of 3 and 2 entries and a start at bank 1 location 1, the search goes on through bank
// 0, then bank 1 location 0, and ends on reaching the start again.
SpecList CMovePlanner::FindFreeLocations(const SFileSpec& start, size_t count) const {
    SpecList found;
    const uint64_t total = std::accumulate(m_entryCnts.begin(), m_entryCnts.end(), uint64_t{0});
    SFileSpec at(m_partition, start.bank, start.location);
    // Every location is visited once at most, also when the start lies outside the banks.
    for (uint64_t step = 0; step <= total && found.size() < count; ++step) {
        if (step > 0 && at.bank == start.bank && at.location == start.location)
            break;
        if (IsInsideBank(at) && !m_occupied(at))
            found.push_back(at);
        ++at.location;
        if (at.bank >= m_entryCnts.size() || at.location >= m_entryCnts[at.bank]) {
            at.location = 0;
            at.bank = at.bank + 1 < m_entryCnts.size() ? at.bank + 1 : 0;
        }
    }
    return found;
}

// Partitions are not compared, and second may be longer: only its leading part has to agree with
// first.
bool CMovePlanner::AreLocationsEqual(const SpecList& first, const SpecList& second) {
    if (second.size() < first.size())
        return false;
    for (size_t i = 0; i < first.size(); ++i)
        if (first[i].bank != second[i].bank || first[i].location != second[i].location)
            return false;
    return true;
}

} // namespace Quarn::FileManager::View
