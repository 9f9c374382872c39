/*
 * Checks the arithmetic and the searches that decide whether files fit into a partition and where
 * they go. Each test builds a CPartition in memory from LayoutInfo, puts files into it with
 * AddFile or FillBut, and calls the functions of Space directly, so no instrument or disk is
 * involved. The first tests deal in block and entry counts, the later ones in banks and locations,
 * including those that queued commands will free or take.
 */
#include "lib/filemanager/Space.h"

#include <gtest/gtest.h>

#include <set>

using namespace Quarn::FileManager;

namespace {

using Dufa::Protocol::FileTransfer::kNone;
// Used both for the partition and in the file specs, so that they refer to the same partition.
constexpr uint32_t kIndex = 2;
// As a block size this makes one block one megabyte, so block counts can be read straight off the
// messages.
constexpr uint32_t kMiB = 1024 * 1024;

// Gives each bank the same number of entries. Block and file counters are not set here; tests that
// depend on them fill them in before SetInfo.
CPartInfo LayoutInfo(uint32_t banks, uint32_t entries, uint32_t blockSize = 512, uint32_t overhead = 0) {
    CPartInfo info;
    info.index = kIndex;
    info.props.name = "Samp Lib";
    info.props.bankCount = banks;
    info.props.blockSize = blockSize;
    info.props.fileOverhead = overhead;
    for (uint32_t bank = 0; bank < banks; ++bank)
        info.props.banks[bank].SetEntryCnt(entries);
    return info;
}

void AddFile(CPartition& partition, uint32_t bank, uint32_t location, const wxString& name = "File",
             uint32_t size = 0, uint32_t attr = 0) {
    CFile file(SFileSpec(kIndex, bank, location));
    file.GetMetaData().SetName(name);
    file.GetMetaData().SetSize(size);
    file.SetAttrUser(attr);
    partition.AddFile(file);
}

using Location = std::pair<uint32_t, uint32_t>;

// Every location holds a file but the free ones.
void FillBut(CPartition& partition, const std::set<Location>& free) {
    // The bounds come from the partition's own properties, so SetInfo has to be called before
    // this.
    for (uint32_t bank = 0; bank < partition.GetProps().bankCount; ++bank)
        for (uint32_t location = 0; location < partition.GetProps().banks[bank].GetEntryCnt(); ++location)
            if (!free.count({bank, location}))
                AddFile(partition, bank, location, wxString::Format("F%u-%u", bank, location));
}

} // namespace

// Size and overhead are added before rounding up: 1 + 512 bytes in blocks of 512 take 2 blocks,
// and an empty file with 100 bytes of overhead still takes 1. A block size of 0 gives 0 instead of
// a division, and a count beyond 32 bits, such as 2^45, is held at 0xFFFFFFFF.
TEST(Space, BlockCountRoundsUpWithTheOverhead) {
    const struct {
        uint64_t size;
        uint32_t blockSize, overhead, blocks;
    } cases[] = {
        {1, 512, 0, 1},   {1, 512, 512, 2}, {0, 512, 0, 0}, {512, 512, 0, 1},
        {513, 512, 0, 2}, {0, 512, 100, 1}, {1, 0, 0, 0},   {uint64_t(1) << 45, 1, 0, 0xFFFFFFFF},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Space::BlockCnt(LayoutInfo(1, 1, c.blockSize, c.overhead).props, c.size), c.blocks)
            << c.size << " " << c.blockSize << " " << c.overhead;
}

// Where erasing is supported, deleted blocks count as room: 12 required against 10 free means
// erasing 2. In the last case 10 free + 5 deleted + 1 freed is exactly 16, so 6 blocks must be
// erased. Without erasing, the 5 deleted blocks do not help, but 3 freed ones do, since 10 + 3
// covers 12. When nothing is used, deleting files could not help, so the result is "too small" and
// not "full".
TEST(Space, RequiredEraseBlocks) {
    const struct {
        uint32_t used, free, deleted, freed, required;
        bool eraseNeeded;
        Quarn::FileManager::ICommand::EResult result;
        uint32_t erase;
        const char* message;
    } cases[] = {
        {100, 10, 5, 0, 12, true, ICommand::kSuccess, 2, ""},
        {100, 10, 5, 0, 12, false, ICommand::kFileSystemFull, 0,
         "You tried to download 12.0 MB of files, but the Samp Lib partition only has 10.0 MB of free space."
         "\n\nPlease delete some files (at least 2.0MB) and try again."},
        {0, 10, 5, 0, 12, false, ICommand::kFileSystemTooSmall, 0,
         "You tried to download 12.0 MB of files, but the Samp Lib partition can only contain a maximum of "
         "10.0 MB.\n\nPlease try again with files of smaller size."},
        {100, 10, 5, 0, 10, true, ICommand::kSuccess, 0, ""},
        {100, 10, 5, 3, 12, false, ICommand::kSuccess, 0, ""},
        {100, 10, 5, 1, 16, true, ICommand::kSuccess, 6, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        CPartInfo info = LayoutInfo(1, 8, kMiB);
        info.otherBlocks1 = c.used;
        info.freeBlocks = c.free;
        info.deletedBlocks = c.deleted;
        info.props.eraseSupported = c.eraseNeeded;
        CPartition partition;
        partition.SetInfo(info);
        // Preset to a value no case expects, so the call must write the count on failure as well.
        uint32_t erase = 99;
        wxString message;
        EXPECT_EQ(Space::RequiredEraseBlockCnt(partition, c.required, c.freed, erase, message), c.result);
        EXPECT_EQ(erase, c.erase);
        EXPECT_EQ(message, c.message);
    }
}

// The partition has 2 x 2 entries and 512-byte blocks; the new file needs 4 blocks and Old holds
// 3. Replacing Old works with 1 free block and all entries taken, because 1 + 3 = 4 and its entry
// is reused. If names may repeat, Old stays, so an entry and 3 blocks are missing. Seven files on
// four entries still report 1 missing entry, not a difference.
TEST(Space, FileFitCountsAReplacedFileAsFree) {
    const struct {
        const char* what;
        uint32_t files, free, deleted;
        bool namesUnique;
        const char* name;
        ICommand::EReplace replace;
        ICommand::EResult result;
        SFileFitDeficit deficit;
    } cases[] = {
        {"fits", 1, 4, 0, true, "New", ICommand::kReplaceNever, ICommand::kSuccess, {0, 0, 0}},
        {"deleted blocks count",
         1,
         2,
         2,
         true,
         "New",
         ICommand::kReplaceNever,
         ICommand::kSuccess,
         {0, 0, 0}},
        {"too big",
         1,
         1,
         0,
         true,
         "New",
         ICommand::kReplaceNever,
         ICommand::kFileSystemFull,
         {0, 3, 2 * 512 + 7}},
        {"exists", 1, 4, 0, true, "Old", ICommand::kReplaceNever, ICommand::kFileExists, {0, 0, 0}},
        {"replaced", 4, 1, 0, true, "Old", ICommand::kReplaceAlways, ICommand::kSuccess, {0, 0, 0}},
        {"same name, names may repeat",
         4,
         1,
         0,
         false,
         "Old",
         ICommand::kReplaceNever,
         ICommand::kFileSystemFull,
         {1, 3, 2 * 512 + 7}},
        {"no entry", 4, 9, 0, true, "New", ICommand::kReplaceNever, ICommand::kFileSystemFull, {1, 0, 0}},
        {"more files than entries",
         7,
         9,
         0,
         true,
         "New",
         ICommand::kReplaceNever,
         ICommand::kFileSystemFull,
         {1, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CPartInfo info = LayoutInfo(2, 2);
        info.fileCount = c.files;
        info.freeBlocks = c.free;
        info.deletedBlocks = c.deleted;
        // The 7 reappears in the expected missing bytes, 2 * 512 + 7 = 1031 for 3 missing blocks.
        info.props.spare = 7;
        // The flag has the opposite sense: when set, names may repeat.
        info.props.flags[7] = !c.namesUnique;
        CPartition partition;
        partition.SetInfo(info);
        AddFile(partition, 0, 0, "Old", 3 * 512);
        // Nonzero at the start, so that the expected zeros have to be written by the call.
        SFileFitDeficit deficit{9, 9, 9};
        EXPECT_EQ(Space::DoesFileFit(partition, 4 * 512, c.name, c.replace, deficit), c.result);
        EXPECT_EQ(deficit.noFreeEntry, c.deficit.noFreeEntry);
        EXPECT_EQ(deficit.missingBlocks, c.deficit.missingBlocks);
        EXPECT_EQ(deficit.missingBytes, c.deficit.missingBytes);
    }
}

// From start 2/5 the wrap mode tries the rest of bank 2, then bank 2 from its first location, then
// bank 3, then the banks from 0. The same-location mode looks at location 5 of later banks before
// it settles for another location. A dedicated bank limits the search to bank 2, still with the
// wrap inside it. `first` is the lowest location allowed, so with 1 a free 0/0 is not found.
TEST(Space, FirstAvailableLocationScansInOrder) {
    const struct {
        const char* what;
        std::set<Location> free;
        Location start;
        EBankMode mode;
        uint32_t first;
        bool dedicated;
        bool found;
        Location at;
    } cases[] = {
        {"later in the bank", {{2, 1}, {2, 6}}, {2, 5}, kBankModeWrap, 0, false, true, {2, 6}},
        {"same bank from the first", {{2, 1}, {3, 0}}, {2, 5}, kBankModeWrap, 0, false, true, {2, 1}},
        {"then later banks", {{3, 0}, {0, 0}}, {2, 5}, kBankModeWrap, 0, false, true, {3, 0}},
        {"then from bank 0", {{0, 0}}, {2, 5}, kBankModeWrap, 0, false, true, {0, 0}},
        {"same location in later banks",
         {{2, 1}, {3, 5}},
         {2, 5},
         kBankModeSameLocation,
         0,
         false,
         true,
         {3, 5}},
        {"second pass from bank 0", {{3, 1}}, {2, 5}, kBankModeSameLocation, 0, false, true, {3, 1}},
        {"nothing free", {}, {2, 5}, kBankModeWrap, 0, false, false, {0, 0}},
        {"no start", {{1, 7}}, {kNone, kNone}, kBankModeWrap, 0, false, true, {1, 7}},
        {"first location 1", {{0, 0}, {0, 1}}, {kNone, kNone}, kBankModeWrap, 1, false, true, {0, 1}},
        {"no second pass from the start", {{0, 0}}, {kNone, kNone}, kBankModeWrap, 1, false, false, {0, 0}},
        {"dedicated bank stays", {{3, 0}}, {2, 5}, kBankModeWrap, 0, true, false, {0, 0}},
        {"dedicated bank wraps", {{2, 0}, {0, 0}}, {2, 5}, kBankModeWrap, 0, true, true, {2, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CPartition partition;
        partition.SetInfo(LayoutInfo(4, 8));
        partition.SetDedicatedBanks(c.dedicated);
        FillBut(partition, c.free);
        uint32_t bank = 0, location = 0;
        ASSERT_EQ(Space::FirstAvailableLocation(partition, c.first, bank, location, c.start.first,
                                                c.start.second, {}, c.mode),
                  c.found);
        // `at` has no meaning in the cases that find nothing.
        if (c.found) {
            EXPECT_EQ(Location(bank, location), c.at);
        }
    }
}

// Locations 6 and 7 are free at the start. The queued delete opens 3 and the queued move claims 6.
// The answer is 3 and not 1, so the source of a queued move does not count as free.
TEST(Space, PlannedDeletesFreeAndPlannedDownloadsTake) {
    CPartition partition;
    partition.SetInfo(LayoutInfo(1, 8));
    FillBut(partition, {{0, 6}, {0, 7}});
    Queue::CQueue deletes, downloads;
    deletes.Enqueue(std::make_unique<Queue::CDelete>(SFileSpec(kIndex, 0, 3), 1));
    downloads.Enqueue(std::make_unique<Queue::CMove>(SFileSpec(kIndex, 0, 1), SFileSpec(kIndex, 0, 6)));
    uint32_t bank = 0, location = 0;
    ASSERT_TRUE(Space::FirstAvailableLocation(partition, 0, bank, location, kNone, kNone,
                                              {&downloads, &deletes, nullptr}, kBankModeWrap));
    EXPECT_EQ(location, 3u);

    // Now 3 is claimed again by a download and 7 by the reserved list, which leaves nothing.
    downloads.Enqueue(std::make_unique<Queue::CDownload>(SFileSpec(kIndex, 0, 3), 1,
                                                         Quarn::FileManager::CLocalFile::S_GetPtr("/x")));
    const std::vector<SFileSpec> reserved{SFileSpec(kIndex, 0, 7)};
    EXPECT_FALSE(Space::FirstAvailableLocation(partition, 0, bank, location, kNone, kNone,
                                               {&downloads, &deletes, &reserved}, kBankModeWrap));
}

// A file with attribute 4 occupies its own location and the three after it. The files at 0, 4 and
// 8 therefore reserve 1-3, 5-7 and 9-11, nine in all; Plain at 3 has attribute 0 and adds none.
TEST(Space, FourConsecutiveLocations) {
    CPartition partition;
    partition.SetInfo(LayoutInfo(2, 16));
    for (uint32_t location : {0u, 4u, 8u})
        AddFile(partition, 1, location, wxString::Format("Four %u", location), 10, 4);
    AddFile(partition, 1, 3, "Plain", 10, 0);
    std::vector<SFileSpec> reserved = Space::FourLocationReserved(partition, kIndex);
    EXPECT_EQ(reserved.size(), 9u);
    // `planned` points at the same vector that the search appends to, so a run found by one call
    // is taken for the next.
    const Space::SPlanned planned{nullptr, nullptr, &reserved};
    uint32_t location = 0;
    // Bank 1 has just 12 to 15 left, and all four are added to `reserved`.
    ASSERT_TRUE(Space::FourConsecutiveLocations(partition, 0, location, 1, kNone, planned, reserved));
    EXPECT_EQ(location, 12u);
    EXPECT_EQ(reserved.back(), SFileSpec(kIndex, 1, 15));
    // The run just reserved is taken now; bank 1 has no other.
    EXPECT_FALSE(Space::FourConsecutiveLocations(partition, 0, location, 1, 0, planned, reserved));

    // A run found after wrapping past the end of the bank.
    std::vector<SFileSpec> none;
    CPartition wrapped;
    wrapped.SetInfo(LayoutInfo(1, 8));
    AddFile(wrapped, 0, 4);
    AddFile(wrapped, 0, 5);
    // Starting at 6, locations 6 and 7 are too few, and a run does not continue across the end of
    // the bank, so 0 to 3 is chosen.
    ASSERT_TRUE(Space::FourConsecutiveLocations(wrapped, 0, location, 0, 6, {nullptr, nullptr, &none}, none));
    EXPECT_EQ(location, 0u);
    // Bank 7 does not exist in this one-bank partition, which counts as not found.
    EXPECT_FALSE(Space::FourConsecutiveLocations(wrapped, 0, location, 7, 0, {}, none));
}

// Each pair holds the position in the request list and the entry it was given, in order of
// placement. Preferences that can be met go first, then the others fill the lowest free entries:
// of two requests for 5 the first gets it and the second gets 0.
TEST(Space, BankEntriesKeepPreferredEntriesInsideTheBank) {
    using Placed = std::vector<std::pair<size_t, uint32_t>>;
    EXPECT_EQ(Space::PlaceBankEntries(8, {5, 5, kNone}), (Placed{{0, 5}, {1, 0}, {2, 1}}));
    // An entry beyond the bank is placed like an undefined one, never queued as it is.
    EXPECT_EQ(Space::PlaceBankEntries(8, {20, 0, 1}), (Placed{{1, 0}, {2, 1}, {0, 2}}));
    // Requests beyond the bank's size are left out of the result, so the third one has no pair.
    EXPECT_EQ(Space::PlaceBankEntries(2, {kNone, kNone, kNone}), (Placed{{0, 0}, {1, 1}}));
    EXPECT_TRUE(Space::PlaceBankEntries(0, {0}).empty());
}
