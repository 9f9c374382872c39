/*
 * Checks the texts, tooltips and percentage shares that CUsageTexts makes from a partition's data,
 * and the free bytes counted by GetFreeBytes. The constructor's flags choose the short or long
 * form, whether deleted blocks are told as free, and whether slots are counted in place of memory.
 * Most tests fill a CPartInfo, by hand or through Blocks, and compare the exact wording, so a
 * changed space or full stop fails them. Partitions with nothing to measure recur throughout,
 * since they must give dashes and zero shares.
 */
#include "lib/filemanager/gui/PartitionUsage.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Quarn::FileManager::View::CUsageTexts;
using Quarn::FileManager::View::SUsage;
using Quarn::Protocol::FileTransfer::CPartInfo;

// Counts are in blocks and blockSize is in bytes, so 256 blocks of the default size make 1 MiB. A
// blockSize of 0 gives a partition without any memory, whatever its counts.
CPartInfo Blocks(unsigned used, unsigned deleted, unsigned free, unsigned blockSize = 4096) {
    CPartInfo info;
    info.index = 0;
    info.props.name = "Samp Lib";
    info.props.blockSize = blockSize;
    info.otherBlocks1 = used;
    info.deletedBlocks = deleted;
    info.freeBlocks = free;
    return info;
}

TEST(UsageTextsTest, MemoryTextsInEveryForm) {
    struct SCase {
        // With deletedAsFree, deleted blocks join the free ones: 256 + 512 blocks read as 3.0 MB,
        // and the tooltip names the deleted part. Without it the three amounts stand apart and the
        // tooltip repeats the text.
        bool compact, deletedAsFree;
        CPartInfo info;
        const char* text;
        const char* tooltip;
    } cases[] = {
        // 256 + 256 + 512 blocks of 4 KiB: 4 MiB in all.
        {true, true, Blocks(256, 256, 512), "1.0 MB used, 3.0 MB free",
         "1.0 MB used, 3.0 MB free (of which 1.0 MB deleted)"},
        {false, true, Blocks(256, 256, 512), "Samp Lib partition: 1.0 MB used, 3.0 MB available.",
         "Samp Lib partition: 1.0 MB used, 3.0 MB available (of which 1.0 MB deleted)."},
        {false, false, Blocks(256, 256, 512), "Samp Lib partition: 1.0 MB used, 1.0 MB deleted, 2.0 MB free.",
         "Samp Lib partition: 1.0 MB used, 1.0 MB deleted, 2.0 MB free."},
        // Below one MiB the unit is KB.
        {true, true, Blocks(10, 0, 20), "40.0 KB used, 80.0 KB free",
         "40.0 KB used, 80.0 KB free (of which 0.0 KB deleted)"},
        // A partition without blocks has no data.
        {true, true, Blocks(0, 0, 0), "-- KB used, -- KB free", "-- KB used, -- KB free"},
        {false, true, Blocks(0, 0, 0), "Partition: -- KB used, -- KB available.",
         "Partition: -- KB used, -- KB available."},
        {false, false, Blocks(0, 0, 0, 0), "Partition: -- KB used, -- KB deleted, -- KB free.",
         "Partition: -- KB used, -- KB deleted, -- KB free."},
    };
    for (const SCase& c : cases) {
        // The file count, 3 here, appears in none of the memory texts. Without data the long form
        // begins with "Partition:" even though a name was given.
        const SUsage usage = CUsageTexts(c.compact, c.deletedAsFree, false, "Samp Lib").Usage(c.info, 3);
        EXPECT_EQ(usage.text, c.text);
        EXPECT_EQ(usage.tooltip, c.tooltip);
    }
}

TEST(UsageTextsTest, MemorySharesAndNoSharesWithoutBlocks) {
    const SUsage usage = CUsageTexts(true, true, false, "Samp Lib").Usage(Blocks(50, 20, 30), 0);
    EXPECT_NEAR(usage.used, 50.0, 1e-4);
    // The shares keep deleted and free apart although deletedAsFree is set; that flag joins them
    // in the text only.
    EXPECT_NEAR(usage.deleted, 20.0, 1e-4);
    EXPECT_NEAR(usage.free, 30.0, 1e-4);

    // No blocks, no blocks of no size, and blocks of no size: each totals zero bytes, where a
    // plain division would give 0/0.
    for (const CPartInfo& empty : {Blocks(0, 0, 0), Blocks(0, 0, 0, 0), Blocks(5, 5, 5, 0)}) {
        const SUsage none = CUsageTexts(true, true, false, "Samp Lib").Usage(empty, 0);
        for (double share : {none.used, none.deleted, none.free}) {
            // The comparison with zero would fail on NaN too; this check names the cause.
            EXPECT_FALSE(std::isnan(share));
            EXPECT_EQ(share, 0.0);
        }
    }
}

TEST(UsageTextsTest, SlotCountTextsAndShares) {
    CPartInfo info;
    // Two banks of 64 entries give the 128 in the texts.
    info.props.bankCount = 2;
    info.props.banks[0].SetEntryCnt(64);
    info.props.banks[1].SetEntryCnt(64);
    const SUsage compact = CUsageTexts(true, true, true, "Program").Usage(info, 3);
    EXPECT_EQ(compact.text, "3 / 128 used");
    EXPECT_EQ(compact.tooltip, "3 / 128 used");
    EXPECT_EQ(compact.used, 2.0); // 300 / 128 in whole numbers
    // Free is what the rounded-down used share leaves of 100, so the bar's shares still add up.
    EXPECT_EQ(compact.free, 98.0);
    EXPECT_EQ(compact.deleted, 0.0);
    EXPECT_EQ(CUsageTexts(false, true, true, "Program").Usage(info, 3).text,
              "Program partition: 3/128 used.");

    // No locations: no data, never a division by zero.
    for (unsigned banks : {0u, 2u}) {
        CPartInfo empty;
        empty.props.bankCount = banks;
        const SUsage none = CUsageTexts(true, true, true, "Program").Usage(empty, 0);
        EXPECT_EQ(none.text, "-- / -- used");
        EXPECT_EQ(none.used + none.free + none.deleted, 0.0);
        EXPECT_EQ(CUsageTexts(false, true, true, "Program").Usage(empty, 0).text, "Partition: --/-- used.");
    }
}

TEST(UsageTextsTest, TextsWithoutAPartitionState) {
    // Without a partition state the unit is MB, while a known partition with zero blocks reads KB.
    EXPECT_EQ(CUsageTexts(true, true, false, "Partition").NoData(), "-- MB used, -- MB free");
    EXPECT_EQ(CUsageTexts(false, false, true, "Partition").NoData(), "Partition: --/-- used.");
    EXPECT_EQ(CUsageTexts(false, false, false, "Partition").GetUsageString(0.0f, 0.0f, 0.0f, "MB", false),
              "Partition: -- MB used, -- MB deleted, -- MB free.");
}

TEST(UsageTextsTest, FreeBytesCountFreeAndDeletedBlocksIn64Bits) {
    // (5 + 10) * 4096 = 61440.
    EXPECT_EQ(Quarn::FileManager::View::GetFreeBytes(Blocks(0, 5, 10)), 61440u);
    // 1,048,576 blocks of 4 KiB free and 1 deleted: past 4 GiB, never wrapped.
    EXPECT_EQ(Quarn::FileManager::View::GetFreeBytes(Blocks(0, 1, 1048576)), 4294967296ull + 4096);
}

} // namespace
