/*
 * Checks how CMovePlanner plans drops, moves, copies, swaps and duplicates, on small partitions
 * that exist only as sets of locations. SPartition describes a layout and its Planner() turns that
 * into the bank sizes and callbacks the planner asks about each location. The tests pass lists of
 * locations in, built with Specs, and compare the answers as short strings made by Text. Order
 * matters in those strings, so a plan with the right moves in the wrong order fails.
 */
#include "lib/filemanager/gui/MovePlanner.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using Quarn::FileManager::View::CMovePlanner;
using Quarn::FileManager::View::SFileSpec;
using Quarn::FileManager::View::SpecList;

constexpr uint32_t kPart = 3;

SFileSpec At(uint32_t bank, uint32_t entry) {
    return SFileSpec(kPart, bank, entry);
}

// Writes each location as bank/entry with one space between, so 0/2 and 1/0 give "0/2 1/0". An
// empty list gives "", which the cases use for "no locations".
std::string Text(const SpecList& specs) {
    std::string text;
    for (const SFileSpec& spec : specs)
        text += (text.empty() ? "" : " ") + std::to_string(spec.bank) + "/" + std::to_string(spec.location);
    return text;
}

SpecList Specs(std::initializer_list<std::pair<uint32_t, uint32_t>> entries) {
    SpecList specs;
    for (const auto& [bank, entry] : entries)
        specs.push_back(At(bank, entry));
    return specs;
}

// A partition of banks with the given entry counts; files at the listed locations; with the
// spacer rule, each listed base entry owns the three entries behind it.
struct SPartition {
    // The position in the vector is the bank's number, the value its count of entries.
    std::vector<uint32_t> banks;
    std::set<SFileSpec> files;
    // An empty set also switches the spacer rule off, because Planner() passes !bases.empty() for
    // it.
    std::set<SFileSpec> bases;

    // The planner keeps copies of the layout.
    CMovePlanner Planner() const {
        // The sets are copied into the lambdas because several tests call Planner() on a temporary
        // SPartition, which is gone when the planner is first used; references would dangle.
        auto occupied = [files = files, bases = bases](const SFileSpec& spec) {
            if (files.count(spec))
                return true;
            // The entries behind a base count as taken in its own bank only: a base at 0/12 takes
            // 0/13 to 0/15.
            for (const SFileSpec& base : bases)
                if (base.bank == spec.bank && spec.location > base.location &&
                    spec.location <= base.location + 3)
                    return true;
            return false;
        };
        auto isBase = [bases = bases](const SFileSpec& spec) { return bases.count(spec) > 0; };
        // A spacer is a taken entry that is neither a file nor a base, so a file listed within a
        // group's range stays a file.
        auto isSpacer = [files = files, isBase, occupied](const SFileSpec& spec) {
            return occupied(spec) && !files.count(spec) && !isBase(spec);
        };
        return CMovePlanner(kPart, banks, occupied, !bases.empty(), isBase, isSpacer);
    }
};

TEST(MovePlannerTest, FlatIndexWalksTheBanksInOrder) {
    // Bank 1 starts at index 4 and bank 2 at 4 + 2 = 6, which makes 2/7 index 13. Banks of
    // different sizes expose a calculation that assumes equal ones.
    const CMovePlanner planner = SPartition{{4, 2, 8}, {}, {}}.Planner();
    const std::pair<SFileSpec, uint64_t> cases[] = {{At(0, 0), 0}, {At(0, 3), 3}, {At(1, 0), 4},
                                                    {At(1, 1), 5}, {At(2, 0), 6}, {At(2, 7), 13}};
    for (const auto& [spec, index] : cases) {
        EXPECT_EQ(planner.FileSpec2Index(spec), index) << Text({spec});
        SFileSpec back;
        // The flat index holds no partition, so the way back has to be given one.
        planner.Index2FileSpec(index, kPart, back);
        EXPECT_EQ(back, spec) << index;
    }
}

TEST(MovePlannerTest, DropDestinationsStayInsideTheShownBanksAndThePartition) {
    const CMovePlanner planner = SPartition{{4, 4}, {}, {}}.Planner();
    struct SCase {
        SFileSpec drop;
        size_t count;
        bool allBanks;
        bool fits;
        std::string destinations;
    } cases[] = {
        {At(0, 2), 3, false, false, ""},          // past the end of the one bank shown
        {At(0, 2), 3, true, true, "0/2 0/3 1/0"}, // all banks: on into the next bank
        {At(1, 2), 3, true, false, ""},           // never past the last bank, never back to bank 0
        {At(1, 1), 3, false, true, "1/1 1/2 1/3"},
    };
    for (const SCase& c : cases) {
        SpecList dst;
        EXPECT_EQ(planner.DropDestinations(c.drop, c.count, c.allBanks, dst), c.fits) << Text({c.drop});
        // A refused drop must leave the list empty, without the locations that would still have
        // fitted.
        EXPECT_EQ(Text(dst), c.destinations);
    }
}

TEST(MovePlannerTest, MoveAndCopyNeedFreeDestinationsOtherThanTheSources) {
    const CMovePlanner planner = SPartition{{8}, {At(0, 1), At(0, 2), At(0, 3), At(0, 6)}, {}}.Planner();
    struct SCase {
        SpecList src, dst;
        // Locations 1, 2, 3 and 6 are taken. The first case passes because 2 and 3 are sources
        // themselves and 4 is free; the second fails on 6, which is taken and no source. Lists of
        // unequal length are refused, and two empty lists are accepted.
        bool ok;
    } cases[] = {
        {Specs({{0, 1}, {0, 2}, {0, 3}}), Specs({{0, 2}, {0, 3}, {0, 4}}), true},
        {Specs({{0, 1}, {0, 2}}), Specs({{0, 5}, {0, 6}}), false},
        {Specs({{0, 1}}), Specs({{0, 2}, {0, 3}}), false},
        {{}, {}, true},
        {Specs({{0, 1}, {0, 2}}), Specs({{0, 2}, {0, 1}}), true}, // every destination is a source
    };
    for (const SCase& c : cases) {
        EXPECT_EQ(planner.IsMoveOk(c.src, c.dst), c.ok) << Text(c.src) << " -> " << Text(c.dst);
        EXPECT_EQ(planner.IsCopyOk(c.src, c.dst), c.ok);
    }
}

TEST(MovePlannerTest, MovesAreOrderedSoThatEachDestinationIsFreeWhenItsTurnComes) {
    const CMovePlanner planner =
        SPartition{{8}, {At(0, 1), At(0, 2), At(0, 3), At(0, 6), At(0, 7)}, {}}.Planner();
    struct SCase {
        SpecList src, dst;
        // Pairs in the order they must run. In the first case only 0/4 is free, so 0/3 goes first
        // and each move clears the destination of the next; the other way round, 0/1 would land on
        // the file still at 0/2.
        std::string moves;
        // Files whose destination is their own location end up here. The files of a cycle do not,
        // so an empty list does not prove that everything was planned.
        std::string unmoved;
    } cases[] = {
        {Specs({{0, 1}, {0, 2}, {0, 3}}), Specs({{0, 2}, {0, 3}, {0, 4}}), "0/3>0/4 0/2>0/3 0/1>0/2", ""},
        {Specs({{0, 2}, {0, 1}}), Specs({{0, 1}, {0, 0}}), "0/1>0/0 0/2>0/1", ""},
        // A cycle among occupied locations: nothing can be planned.
        {Specs({{0, 6}, {0, 7}}), Specs({{0, 7}, {0, 6}}), "", ""},
        {Specs({{0, 1}, {0, 6}}), Specs({{0, 1}, {0, 5}}), "0/6>0/5", "0/1"},
    };
    for (const SCase& c : cases) {
        SpecList moveSrc, moveDst, unmoved;
        planner.Move_BuildCommandLists(c.src, c.dst, moveSrc, moveDst, unmoved);
        std::string moves;
        // The two lists run in parallel: entry i of one belongs to entry i of the other.
        for (size_t i = 0; i < moveSrc.size(); ++i)
            moves += (i ? " " : "") + Text({moveSrc[i]}) + ">" + Text({moveDst[i]});
        EXPECT_EQ(moves, c.moves) << Text(c.src) << " -> " << Text(c.dst);
        EXPECT_EQ(Text(unmoved), c.unmoved);
    }
}

TEST(MovePlannerTest, SwapsOneOccupiedLocationWithAnotherOrASpacerGroupWithOneFile) {
    const SPartition plain{{8}, {At(0, 1), At(0, 2)}, {}};
    EXPECT_TRUE(plain.Planner().IsSwapOk(Specs({{0, 1}}), Specs({{0, 2}})));
    // 0/3 is empty, and a swap needs a file on both sides. The next check refuses two files
    // against two, although all four locations are taken.
    EXPECT_FALSE(plain.Planner().IsSwapOk(Specs({{0, 1}}), Specs({{0, 3}})));
    EXPECT_FALSE(plain.Planner().IsSwapOk(Specs({{0, 1}, {0, 2}}), Specs({{0, 2}, {0, 1}})));

    // A group at 0..3, a single file at 8, free 9..11; a group at 12..15 and a file at 5.
    const SPartition groups{{16}, {At(0, 8), At(0, 5)}, {At(0, 0), At(0, 12)}};
    const CMovePlanner planner = groups.Planner();
    // The group needs four entries at its new place: 8 holds the single file, which moves away,
    // and 9 to 11 are free.
    EXPECT_TRUE(
        planner.IsSwapOk(Specs({{0, 0}, {0, 1}, {0, 2}, {0, 3}}), Specs({{0, 8}, {0, 9}, {0, 10}, {0, 11}})));
    // The file at 5 cannot take the group behind it: 6 and 7 are free but 8 is not.
    EXPECT_FALSE(planner.IsSwapOk(Specs({{0, 5}}), Specs({{0, 12}})));
    // Two single files need no room behind them, so the spacer rule does not stop this swap.
    EXPECT_TRUE(planner.IsSwapOk(Specs({{0, 8}}), Specs({{0, 5}})));
    // The entries behind 14 are taken by the group at 12 or lie outside the bank.
    EXPECT_FALSE(planner.IsSwapOk(Specs({{0, 0}, {0, 1}, {0, 2}, {0, 3}}),
                                  Specs({{0, 14}, {0, 15}, {0, 16}, {0, 17}})));
}

TEST(MovePlannerTest, SpacerPairsAreDroppedBeforePlanning) {
    const SPartition groups{{16}, {}, {At(0, 0)}};
    const CMovePlanner planner = groups.Planner();
    SpecList src = Specs({{0, 0}, {0, 1}, {0, 2}, {0, 3}});
    SpecList dst = Specs({{0, 4}, {0, 5}, {0, 6}, {0, 7}});
    EXPECT_TRUE(planner.IsMoveOk(src, dst));
    // Both lists are changed in place and the number of dropped pairs is returned: 0/1 to 0/3 go
    // together with their destinations, and only the base's pair stays. The move check above
    // therefore has to run first to see the whole group.
    EXPECT_EQ(planner.RemoveSpacerEntries(src, dst), 3u);
    EXPECT_EQ(Text(src), "0/0");
    EXPECT_EQ(Text(dst), "0/4");
}

TEST(MovePlannerTest, DuplicatesFindFreeLocationsFromTheLastSelectedOnWrappingToTheFirstBank) {
    const SPartition partition{{4, 4}, {At(1, 3), At(0, 1), At(1, 1)}, {}};
    const CMovePlanner planner = partition.Planner();
    // 1/3 is the last location, so the search goes on at 0/0 and steps over the file at 0/1.
    EXPECT_EQ(Text(planner.FindFreeLocations(At(1, 3), 2)), "0/0 0/2");
    EXPECT_EQ(Text(planner.FindFreeLocations(At(0, 1), 3)), "0/2 0/3 1/0");
    // Eight locations less three files leave five. The result can be shorter than the count asked
    // for, so its size has to be checked.
    EXPECT_EQ(planner.FindFreeLocations(At(0, 1), 6).size(),
              5u); // one short: the partition is full after that

    const SPartition full{{2}, {At(0, 0), At(0, 1)}, {}};
    EXPECT_TRUE(full.Planner().FindFreeLocations(At(0, 1), 1).empty());
    const SPartition none;
    EXPECT_TRUE(none.Planner().FindFreeLocations(At(0, 0), 1).empty()); // no banks at all
}

TEST(MovePlannerTest, LocationsAreEqualByBankAndEntry) {
    // Partition 9 against partition 3: the partition is left out of the comparison.
    EXPECT_TRUE(CMovePlanner::AreLocationsEqual(Specs({{0, 1}}), {SFileSpec(9, 0, 1)}));
    // An empty first list counts as equal even to a list with a location, so true does not mean
    // equal lengths.
    EXPECT_TRUE(CMovePlanner::AreLocationsEqual({}, Specs({{0, 1}})));
    EXPECT_FALSE(CMovePlanner::AreLocationsEqual(Specs({{0, 1}, {0, 2}}), Specs({{0, 1}})));
    EXPECT_FALSE(CMovePlanner::AreLocationsEqual(Specs({{0, 1}}), Specs({{1, 1}})));
}

} // namespace
