// The deletions suggested for a sample library that lacks room, picked by their deletion
// key from the partition's use graph.
#include "tests/lib/filemanager/repair/SuggestionFixture.h"

namespace RepairTest {
namespace {

using Quarn::FileManager::Util::CSuggestedFileList;

// Three sounds, one program using the first twice over; a need of one byte scores every
// candidate once.
TEST_F(SuggestionTest, TheKeyWeighsUsersSizeLibraryAndBank) {
    Add({{"Cello", 0, 0, kMiB}, {"Lonely", 1, 0, 3 * kMiB}, {"Air Pad", 0, 1, 100}},
        {{"First", 0, 2, {"Cello"}}, {"Second", 1, 0, {"Cello"}}});
    CSuggestedFileList list(m_library.get());
    list.BuildDeletableFiles(&m_cache, Sounds(), {});
    EXPECT_FALSE(list.Populate(Sounds(), {}, 1));
    const struct {
        const char* name;
        uint64_t key;
    } cases[] = {
        // nearest user at bank 0, location 2; 1 MiB; over the need; two unaffected users
        {"Cello", (0xFFFFFFull - 0x201) | 11ull << 24 | 1ull << 32 | 2ull << 33},
        // 3 MiB; not in the library; the last of its bank
        {"Lonely", 10ull << 24 | 1ull << 32 | 1ull << 49 | 1ull << 50},
        // no users: nothing in bits 0 to 23 and 33 to 48
        {"Air Pad", 11ull << 24 | 1ull << 32},
    };
    for (const auto& row : cases)
        EXPECT_EQ(list.GetKey(kSounds, Sound(row.name)), row.key) << row.name;
    EXPECT_EQ(Names(list), std::vector<std::string>{"Air Pad"});
    EXPECT_EQ(list.GetRequiredSize().at(kSounds), 1);
    EXPECT_EQ(list.GetSuggestedSize().at(kSounds), kMiB);
    EXPECT_EQ(list.GetPartitions(), std::set<uint32_t>{kSounds});
    EXPECT_EQ(list.GetState(), 0);
    ASSERT_EQ(list[0].m_references.size(), 0u);
}

// Sounds of one size in bank 0 that no program uses and the catalogue does not know: their
// keys are equal.
std::vector<SSound> EqualSounds(uint32_t count) {
    std::vector<SSound> sounds;
    for (uint32_t i = 0; i < count; ++i)
        sounds.push_back({wxString::Format("Tone %04u", i).ToStdString(), 0, i, kMiB});
    return sounds;
}

TEST_F(SuggestionTest, PicksInKeyOrder) {
    // A is used by X alone, B by X and Y, C by two programs in bank 2, D by three: after A
    // has gone, B has lost a user and comes before C, unless both were taken in one batch.
    const std::vector<SSound> batch = {
        {"A", 0, 0, 4 * kMiB}, {"B", 0, 1, 4 * kMiB}, {"C", 0, 2, 4 * kMiB}, {"D", 0, 3, 4 * kMiB}};
    const std::vector<SProgram> batchUsers = {
        {"X", 0, 0, {"A", "B"}}, {"Y", 0, 1, {"B"}},  {"Z", 2, 0, {"C"}}, {"W", 2, 1, {"C"}},
        {"Q1", 3, 0, {"D"}},     {"Q2", 3, 1, {"D"}}, {"Q3", 3, 2, {"D"}}};
    const struct {
        const char* what;
        std::vector<SSound> sounds;
        std::vector<SProgram> programs;
        std::set<wxString> keep;
        int64_t need;
        std::vector<std::string> picked;
        bool ignoreX = false;
    } cases[] = {
        {"10 MiB sort after each pick", batch, batchUsers, {}, 10485760, {"A", "B", "C"}},
        {"one byte more: two picks per sort", batch, batchUsers, {}, 10485761, {"A", "C", "B"}},
        {"kept files are no candidates", batch, batchUsers, {"A"}, 10485760, {"C", "B", "D"}},
        // Without X, B has one user left and comes before C.
        {"an ignored program does not count", batch, batchUsers, {"A"}, 4 * kMiB, {"B"}, true},
        {"equal keys: the earlier first", {{"E", 0, 0, kMiB}, {"F", 0, 1, kMiB}}, {}, {}, 1, {"E"}},
        // Each takes the next free key above its own; 1000 equal keys fill every probe.
        {"1000 equal keys: the first in order first", EqualSounds(1000), {}, {}, 1, {"Tone 0000"}},
        // The 1001st finds every probe taken: the sort gives up and the candidates keep the
        // partition's order, whose last goes first.
        {"1001 equal keys: the order stays", EqualSounds(1001), {}, {}, 1, {"Tone 1000"}},
        // G has no users but is the only file of its bank; of the others the one whose user
        // sits furthest back goes first.
        {"the last of a bank is kept",
         {{"G", 1, 0, kMiB}, {"H", 0, 0, kMiB}, {"I", 0, 1, kMiB}, {"J", 0, 2, kMiB}},
         {{"P", 0, 0, {"H"}}, {"R", 0, 1, {"I"}}, {"S", 0, 2, {"J"}}},
         {},
         2 * kMiB,
         {"J", "I"}},
        // Cello (in the library) goes first, Mellow next, Bassoon last; Cello is surplus
        // then, and Bassoon takes its place in the list.
        {"a surplus pick is dropped",
         {{"Cello", 0, 0, kMiB}, {"Mellow", 0, 1, 2 * kMiB}, {"Bassoon", 0, 2, 4 * kMiB}},
         {{"P", 0, 0, {"Bassoon"}}},
         {},
         5 * kMiB,
         {"Bassoon", "Mellow"}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        m_cache.GetPartition(kSounds)->FreeFileList();
        m_cache.GetPartition(kPrograms)->FreeFileList();
        Add(row.sounds, row.programs);
        // X under another address: only partition and name count.
        CFile ignored(SFileSpec(kPrograms, 7, 7));
        ignored.SetPartition(kPrograms);
        ignored.GetMetaData().SetName("X");
        std::set<const CFile*> ignore;
        if (row.ignoreX)
            ignore.insert(&ignored);
        CSuggestedFileList list(m_library.get());
        list.BuildDeletableFiles(&m_cache, Sounds(), row.keep);
        EXPECT_FALSE(list.Populate(Sounds(), ignore, row.need));
        EXPECT_EQ(Names(list), row.picked);
        EXPECT_EQ(list.GetState(), 0);
    }
}

TEST_F(SuggestionTest, TooLittleToDeleteIsReportedAndCombined) {
    Add({{"A", 0, 0, kMiB}, {"B", 1, 0, 2 * kMiB}}, {{"X", 0, 0, {"A", "B"}}});
    SetPartition(kSounds, kMiB, 2);
    CSuggestedFileList list(m_library.get());
    list.BuildDeletableFiles(&m_cache, Sounds(), {});
    EXPECT_TRUE(list.Populate(Sounds(), {}, 8 * kMiB));
    EXPECT_EQ(list.size(), 2u);
    EXPECT_EQ(list.GetRequiredSize().at(kSounds), 6 * kMiB);
    EXPECT_EQ(list.GetSuggestedSize().at(kSounds), 3 * kMiB);
    EXPECT_EQ(list.GetState(), 1);
    ASSERT_EQ(list[0].m_references.size(), 1u);
    EXPECT_EQ(list[0].m_references[0].m_name, "X");

    // A second populate starts again from the partition's candidates.
    EXPECT_FALSE(list.Populate(Sounds(), {}, 3 * kMiB));
    EXPECT_EQ(list.size(), 1u);
    CSuggestedFileList combined;
    combined.Combine(list);
    combined.Combine(list);
    EXPECT_EQ(combined.size(), 2u);
    EXPECT_EQ(combined.GetRequiredSize().at(kSounds), 2 * kMiB);

    // A need the free space covers lists no partition.
    list.Clear();
    list.BuildDeletableFiles(&m_cache, Sounds(), {});
    list.Populate(Sounds(), {}, 2 * kMiB);
    EXPECT_TRUE(list.GetPartitions().empty());
}

} // namespace
} // namespace RepairTest
