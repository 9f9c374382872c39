/*
 * Checks the progress sink that coding threads report to and the guard that admits one codec
 * session at a time. Blocks reach the sink singly or as sums collected by a worker, and both ways
 * must end in the same density range and histograms. Byte counts give the compression, and a quit
 * request outlives the reset between files.
 */
#include "lib/codec/CodecProgress.h"
#include "lib/codec/CodecSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <thread>
#include <vector>

using namespace Quarn::Codec;

TEST(CodecProgress, DensityRangeAndHistogramsCountOnlyTheirRange) {
    CProgress progress;
    double lowest = 0, highest = 0;
    progress.GetCodingDensity(&lowest, &highest);
    // The lowest density starts at the largest 32-bit unsigned value, so the first block replaces
    // it; the highest starts at 0 for the same reason.
    EXPECT_EQ(lowest, 4294967295.0);
    EXPECT_EQ(highest, 0.0);

    // The fields are density, filter order and bit width. The first two blocks each have one value
    // outside a histogram, yet their densities still count towards the range.
    progress.AddBlockStats({3.0, 2, 16});
    progress.AddBlockStats({2.0, 8, 1});
    progress.AddBlockStats({2.5, 0, 15});
    progress.GetCodingDensity(&lowest, &highest);
    EXPECT_EQ(lowest, 2.0);
    EXPECT_EQ(highest, 3.0);

    unsigned count = 0;
    unsigned widths[CProgress::kHistBitWidthCnt] = {};
    progress.GetHistBitWidth(&count, widths);
    // The count returned is the number of histogram entries, not of blocks. Widths start at 1, so
    // width 1 lands in entry 0, while orders start at 0 and need no shift.
    EXPECT_EQ(count, 15u);
    EXPECT_EQ(widths[0], 1u);
    EXPECT_EQ(widths[14], 1u) << "width 15 is the last entry; width 16 is counted nowhere";
    unsigned orders[CProgress::kHistFltOrderCnt] = {};
    progress.GetHistFltOrder(&count, orders);
    EXPECT_EQ(count, 8u);
    EXPECT_EQ(orders[0], 1u);
    EXPECT_EQ(orders[2], 1u) << "order 8 is counted nowhere";

    progress.Reset();
    progress.GetCodingDensity(&lowest, &highest);
    EXPECT_EQ(lowest, 4294967295.0);
    progress.GetHistBitWidth(&count, widths);
    EXPECT_EQ(widths[0], 0u);
}

TEST(CodecProgress, ByteCountsCompressionAndQuit) {
    CProgress progress;
    // With no bytes consumed the result is 0 instead of a division by zero.
    EXPECT_EQ(progress.GetCompression(), 0.0);
    progress.AddConsumedBytes(400);
    progress.SetProducedBytes(50);
    progress.AddProducedBytes(50);
    // Setting replaces the produced count and adding raises it to 100; 100 of 400 bytes is 25
    // percent.
    EXPECT_EQ(progress.GetCompression(), 25.0);
    EXPECT_FALSE(progress.IsQuit());
    progress.Quit();
    progress.Reset();
    EXPECT_TRUE(progress.IsQuit()) << "a new file never swallows a quit request";
    EXPECT_EQ(progress.GetProducedBytes(), 0);
}

TEST(CodecProgress, WorkersSharingOneSinkLoseNoCount) {
    CProgress progress;
    std::vector<std::thread> workers;
    // The worker number is captured by value because the loop variable changes while threads run;
    // the sink is shared by reference.
    for (int w = 0; w < 4; ++w)
        workers.emplace_back([&progress, w] {
            for (int i = 0; i < 2000; ++i) {
                progress.AddBlockStats({2.0 + w, w, 2 + w});
                progress.AddConsumedBytes(2);
            }
        });
    for (auto& worker : workers)
        worker.join();
    unsigned widths[CProgress::kHistBitWidthCnt] = {};
    progress.GetHistBitWidth(nullptr, widths);
    // Worker w reports width 2 + w, which is entry 1 + w, so the workers fill separate entries and
    // a lost update shows in its own one.
    for (int w = 0; w < 4; ++w)
        EXPECT_EQ(widths[1 + w], 2000u);
    // Four workers add 2 bytes 2000 times each.
    EXPECT_EQ(progress.GetConsumedBytes(), 16000);
}

// Workers sum their blocks first and hand the sums over: the sink ends as if each block had come alone.
TEST(CodecProgress, SumsHandedOverCountAsTheirBlocks) {
    const SBlockStats blocks[] = {{3.0, 2, 16}, {2.0, 8, 1}, {2.5, 0, 15}, {4.5, 7, 3}, {1.5, 2, 3}};
    CProgress single;
    CProgress summed;
    CBlockStatsSum first;
    CBlockStatsSum second;
    for (size_t i = 0; i < std::size(blocks); ++i) {
        single.AddBlockStats(blocks[i]);
        (i < 2 ? first : second).Add(blocks[i]);
    }
    summed.MergeBlockStats(first);
    // An empty sum between two real ones must leave the range alone; a lowest density of 0 taken
    // from it would replace the 1.5 expected below.
    summed.MergeBlockStats(CBlockStatsSum());
    summed.MergeBlockStats(second);

    double lowest[2] = {};
    double highest[2] = {};
    unsigned widths[2][CProgress::kHistBitWidthCnt] = {};
    unsigned orders[2][CProgress::kHistFltOrderCnt] = {};
    const CProgress* sinks[2] = {&single, &summed};
    for (int s = 0; s < 2; ++s) {
        sinks[s]->GetCodingDensity(&lowest[s], &highest[s]);
        sinks[s]->GetHistBitWidth(nullptr, widths[s]);
        sinks[s]->GetHistFltOrder(nullptr, orders[s]);
    }
    EXPECT_EQ(lowest[1], 1.5);
    EXPECT_EQ(highest[1], 4.5);
    EXPECT_EQ(lowest[0], lowest[1]);
    EXPECT_EQ(highest[0], highest[1]);
    EXPECT_TRUE(std::equal(std::begin(widths[0]), std::end(widths[0]), widths[1]));
    EXPECT_TRUE(std::equal(std::begin(orders[0]), std::end(orders[0]), orders[1]));
    // Width 3 occurs twice, both times in the second sum, so merging has to add the entry's full
    // count and not just one.
    EXPECT_EQ(widths[1][2], 2u);
}

// The session lasts as long as the returned pointer owns it, and a refused attempt returns null
// without disturbing the running one.
TEST(CodecSession, OneSessionAtATime) {
    EXPECT_FALSE(CCodecSession::S_IsBusy());
    auto first = CCodecSession::S_TryBegin();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(CCodecSession::S_IsBusy());
    EXPECT_EQ(CCodecSession::S_TryBegin(), nullptr);
    // Ended on another thread than the one that began it, as a job may do.
    std::thread([&first] { first.reset(); }).join();
    EXPECT_FALSE(CCodecSession::S_IsBusy());
    // The session begun here is a temporary and ends with the statement, so none stays open for
    // later tests.
    EXPECT_NE(CCodecSession::S_TryBegin(), nullptr);
}
