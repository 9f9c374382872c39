#pragma once

// What rows dropped onto rows of the same partition mean: where they go, whether a move,
// a copy or a swap may be made there, and in which order the single moves must run so
// that each destination is empty when its turn comes; and where a duplicate of the
// selected files finds free locations. Plain functions over the partition's bank layout
// and the locations that hold a file.

#include "lib/protocol/filetransfer/FileSpec.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace Quarn::FileManager::View {

using Dufa::Protocol::FileTransfer::SFileSpec;
using SpecList = std::vector<SFileSpec>;

class CMovePlanner {
public:
    using Test = std::function<bool(const SFileSpec&)>;

    // entryCnts: the number of entries of each bank, in bank order. occupied: whether a
    // location holds a file. With the spacer rule each file takes a base entry and the
    // three spacer entries behind it, which the two tests tell apart.
    CMovePlanner(uint32_t partition, std::vector<uint32_t> entryCnts, Test occupied, bool spacerRule = false,
                 Test isBaseEntry = {}, Test isSpacerEntry = {});

    // The locations before the given one, all banks counted in order.
    uint64_t FileSpec2Index(const SFileSpec& spec) const;
    // The location of a flat index inside the partition.
    void Index2FileSpec(uint64_t index, uint32_t partition, SFileSpec& spec) const;

    // One destination per source, from the drop location on; false when one would leave the
    // partition, or, unless all banks are shown, the bank of the first destination.
    bool DropDestinations(const SFileSpec& drop, size_t count, bool allBanks, SpecList& dst) const;

    bool IsMoveOk(const SpecList& src, const SpecList& dst) const;
    bool IsCopyOk(const SpecList& src, const SpecList& dst) const { return IsMoveOk(src, dst); }
    bool IsSwapOk(const SpecList& src, const SpecList& dst) const;
    // Drops the pairs that would tear a spacer group apart; answers how many.
    size_t RemoveSpacerEntries(SpecList& src, SpecList& dst) const;
    // The moves in an order in which each destination is free when it runs; pairs whose
    // destination never becomes free (a cycle of occupied locations) are left out.
    void Move_BuildCommandLists(const SpecList& src, const SpecList& dst, SpecList& moveSrc,
                                SpecList& moveDst, SpecList& unmoved) const;
    // count free locations from start on (start included), wrapping past the last bank to
    // the first; fewer when the partition has no more.
    SpecList FindFreeLocations(const SFileSpec& start, size_t count) const;

    static bool AreLocationsEqual(const SpecList& first, const SpecList& second);

private:
    bool IsInsideBank(const SFileSpec& spec) const;
    // The three entries behind spec lie in its bank and are free.
    bool AreNextThreeFree(const SFileSpec& spec) const;
    bool IsSwapOk_BaseEntryInDst(const SFileSpec& src, const SFileSpec& dst) const;
    bool IsSwapOk_BaseEntryInSrc(const SpecList& src, const SpecList& dst) const;
    bool IsBase(const SFileSpec& spec) const { return m_isBaseEntry && m_isBaseEntry(spec); }
    bool IsSpacer(const SFileSpec& spec) const { return m_isSpacerEntry && m_isSpacerEntry(spec); }

    uint32_t m_partition;
    std::vector<uint32_t> m_entryCnts;
    Test m_occupied;
    bool m_spacerRule;
    Test m_isBaseEntry;
    Test m_isSpacerEntry;
};

} // namespace Quarn::FileManager::View
