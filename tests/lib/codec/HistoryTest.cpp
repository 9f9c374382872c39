#include "PlanSupport.h"

#include <gtest/gtest.h>

using namespace Quarn::Codec::VZ1;
using CodecTest::CRecordingProgress;

namespace {

struct SPlanned {
    EStrokeSegment segment;
    int32_t linear, width, chunks, chunkSamples;
};

// A plan made by hand: each block of whole chunks, the first of each segment opening it.
void Build(CHistory& history, std::initializer_list<SPlanned> blocks) {
    history.Reset();
    for (const auto& planned : blocks) {
        CBlockInfo block;
        block.m_wordBits = static_cast<uint32_t>(history.GetMetric().m_wordBits);
        block.m_linearMode = planned.linear;
        block.m_bitWidth = planned.width;
        block.m_channelCnt = history.GetChannelCnt();
        block.m_perChannelPacking = static_cast<uint32_t>(history.GetMetric().m_perChannelPacking);
        history.PushBlock(planned.segment, block);
        for (int32_t c = 0; c < planned.chunks; ++c)
            history.AddChunk(planned.chunkSamples);
    }
    history.CloseSegments();
}

std::vector<std::pair<int32_t, int32_t>> CountsAndFirstChunks(const CHistory& history) {
    std::vector<std::pair<int32_t, int32_t>> out;
    for (const auto& block : history.GetBlocks())
        out.emplace_back(block.m_sampleCnt, block.m_firstChunk);
    return out;
}

} // namespace

TEST(BlockPlanExpansion, LoopWordsArePaddedBySplittingBlocksAndLogged) {
    // Mono Sharc loop: a linear block (2 + 1 words) and 13 chunks at width 2 (26 + 1
    // words) make 30 words, 2 short of the granularity: two splits add the header words.
    // The empty segments before the loop have no ratio of coded to source bytes.
    CRecordingProgress progress;
    CHistory history(kSharc, progress, 5, 1);
    Build(history, {{kSegmentLoop, 1, 2, 1, 32}, {kSegmentLoop, 0, 2, 13, 32}});
    EXPECT_EQ(history.Expand(), CHistory::kExpand_Done);

    EXPECT_EQ(CountsAndFirstChunks(history),
              (std::vector<std::pair<int32_t, int32_t>>{{32, 0}, {192, 1}, {96, 7}, {128, 10}}));
    EXPECT_EQ(history.GetSegmentWords(kSegmentLoop), 32);
    EXPECT_EQ(history.GetSegmentPad(kSegmentLoop), 0);
    EXPECT_EQ(history.GetExpansionCnt(), 0);
    EXPECT_EQ(history.GetSegmentFirstBlock(kSegmentLoop), 0);

    const std::vector<std::string> expected = {
        "[5] Segment 0 ==========================================\n",
        "[5] CodedRatio (Optimal) nan\n",
        "[5] CodedRatio (True) nan\n",
        "[5] Expand Analyze -> 0\n",
        "[5] Segment 1 ==========================================\n",
        "[5] CodedRatio (Optimal) nan\n",
        "[5] CodedRatio (True) nan\n",
        "[5] Expand Analyze -> 0\n",
        "[5] Segment 2 ==========================================\n",
        "[5] CodedRatio (Optimal) 0.125000\n",
        "[5] CodedRatio (True) 0.133929\n",
        "[5] Expand Analyze -> 2\n",
    };
    EXPECT_EQ(progress.m_log, expected);
    unsigned widths[Quarn::Codec::CProgress::kHistBitWidthCnt] = {};
    progress.GetHistBitWidth(nullptr, widths);
    EXPECT_EQ(widths[1], 2u) << "every analysed block is counted";
}

TEST(BlockPlanExpansion, BlocksOfOneChunkAreWidenedInstead) {
    // Stereo Sharc: a linear block (4 + 1 words) and one chunk at width 12 (24 + 1) make
    // 30 words. One more bit of 64 samples costs 2 words.
    CRecordingProgress progress;
    CHistory history(kSharc, progress, 1, 2);
    Build(history, {{kSegmentLoop, 1, 2, 1, 64}, {kSegmentLoop, 0, 12, 1, 64}});
    EXPECT_EQ(history.Expand(), CHistory::kExpand_Done);
    ASSERT_EQ(history.GetBlocks().size(), 2u);
    EXPECT_EQ(history.GetBlocks()[1].m_bitWidth, 13);
    EXPECT_EQ(history.GetSegmentWords(kSegmentLoop), 32);
}

TEST(BlockPlanExpansion, ALoopThatCannotBePaddedAsksForAnotherRepetition) {
    CRecordingProgress progress;
    CHistory history(kSharc, progress, 1, 1);
    // Only a linear block: nothing to split or widen.
    Build(history, {{kSegmentSecondStart, 1, 5, 2, 32}, {kSegmentLoop, 1, 2, 1, 40}});
    EXPECT_EQ(history.Expand(), CHistory::kExpand_Replan);
    EXPECT_EQ(history.GetExpansionCnt(), 1);
    EXPECT_EQ(history.GetSegmentPad(kSegmentLoop), 28);
    EXPECT_EQ(history.GetSegmentWords(kSegmentLoop), 4);
    EXPECT_EQ(history.GetSegmentPad(kSegmentSecondStart), 21)
        << "segment 1 may not be expanded: its pad stays";

    // Halves exactly at the density floor do not split, and one more bit would go below it.
    Build(history, {{kSegmentLoop, 1, 3, 1, 32}, {kSegmentLoop, 0, 14, 2, 32}});
    EXPECT_EQ(history.Expand(), CHistory::kExpand_Replan);
    EXPECT_EQ(history.GetBlocks().size(), 2u);
    EXPECT_EQ(history.GetBlocks()[1].m_bitWidth, 14);
    EXPECT_EQ(history.GetExpansionCnt(), 2);
}

TEST(BlockPlanExpansion, BlocksBelowTheDensityFloorStopTheAnalysis) {
    CRecordingProgress progress;
    CHistory history(kSharc, progress, 1, 1);
    Build(history, {{kSegmentSecondStart, 0, 16, 1, 32}, {kSegmentLoop, 1, 2, 1, 40}});
    EXPECT_EQ(history.Expand(), CHistory::kExpand_TooSparse);
    EXPECT_EQ(history.GetExpansionCnt(), 0);
    EXPECT_EQ(history.AnalyzeSegment(kSegmentSecondStart), CHistory::kExpand_TooSparse);
}

TEST(BlockPlanExpansion, LinearStereoBlocksCountWordsPerChannelWhenTheMetricPacksSo) {
    // 70 samples at width 2: 35 per channel take 3 words each, 6 in all, where sequential
    // packing takes 5.
    CRecordingProgress progress;
    CHistory perChannel(kSharc_v4, progress, 1, 2);
    Build(perChannel, {{kSegmentSecondStart, 1, 2, 1, 70}});
    EXPECT_EQ(perChannel.AnalyzeSegment(kSegmentSecondStart), CHistory::kExpand_NeedsPad);
    EXPECT_EQ(perChannel.GetSegmentWords(kSegmentSecondStart), 7);

    CHistory sequential(kSharc, progress, 1, 2);
    Build(sequential, {{kSegmentSecondStart, 1, 2, 1, 70}});
    sequential.AnalyzeSegment(kSegmentSecondStart);
    EXPECT_EQ(sequential.GetSegmentWords(kSegmentSecondStart), 6);

    // Freescale's granularity is 127 words.
    CHistory freescale(kFreescale, progress, 1, 1);
    Build(freescale, {{kSegmentSecondStart, 1, 3, 1, 24}});
    freescale.AnalyzeSegment(kSegmentSecondStart);
    EXPECT_EQ(freescale.GetSegmentWords(kSegmentSecondStart), 4);
    EXPECT_EQ(freescale.GetSegmentPad(kSegmentSecondStart), 123);
}
