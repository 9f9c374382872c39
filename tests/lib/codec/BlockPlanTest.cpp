#include "PlanSupport.h"

#include "lib/codec/BitWidth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace Quarn::Codec;
using namespace Quarn::Codec::VZ1;
using CodecTest::CRecordingProgress;
using CodecTest::SegmentSamples;
using CodecTest::SStroke;

namespace {

struct SBlockShape {
    int32_t linear, order, width, count;
    bool operator==(const SBlockShape&) const = default;
};

std::ostream& operator<<(std::ostream& out, const SBlockShape& b) {
    return out << "{linear " << b.linear << " order " << b.order << " width " << b.width << " count "
               << b.count << "}";
}

std::vector<SBlockShape> Shapes(const CHistory& history) {
    std::vector<SBlockShape> shapes;
    for (const auto& block : history.GetBlocks())
        shapes.push_back({block.m_linearMode, block.m_fltOrder, block.m_bitWidth, block.m_sampleCnt});
    return shapes;
}

// Plans a stroke that does not loop and has no second start: all of it is segment 1.
std::vector<SBlockShape> PlanPlain(const std::vector<int32_t>& samples, SPlanSwitches switches = {}) {
    SStroke stroke(samples, 1, 0);
    CRecordingProgress progress;
    CHistory history(kSharc, progress, 1, 1);
    const auto end = static_cast<int32_t>(samples.size());
    history.SetSegmentEnds(0, end, end);
    EncodeStrokePhase1(*stroke.m_input, history, switches);
    return Shapes(history);
}

std::vector<int32_t> Concat(std::initializer_list<std::vector<int32_t>> parts) {
    std::vector<int32_t> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// count values from first, step apart.
std::vector<int32_t> Ramp(int32_t first, int32_t step, int32_t count) {
    std::vector<int32_t> values;
    for (int32_t i = 0; i < count; ++i)
        values.push_back(first + step * i);
    return values;
}

// Steps of +3 and -4 in turn after the level `from`: first differences of width 3,
// wider second differences, and samples that drift away from zero.
std::vector<int32_t> Zigzag(int32_t from, int32_t count) {
    std::vector<int32_t> values;
    for (int32_t i = 0; i < count; ++i)
        values.push_back(from += i % 2 == 0 ? 3 : -4);
    return values;
}

// The width a run of samples needs at order 0.
int32_t OrderZeroWidth(const std::vector<int32_t>& samples, size_t first, size_t count) {
    int32_t width = 2;
    for (size_t i = first; i < first + count; ++i)
        width = std::max(width, GetBitWidth(samples[i]));
    return width;
}

} // namespace

TEST(BlockPlan, RemainderGoesToTheOpeningChunkWhichCodesLinearly) {
    // 100 frames of a ramp: chunks of 36, 32 and 32; the ramp's second difference is 0
    // past the first chunk, so both regular chunks ask for order 2 at width 2.
    EXPECT_EQ(PlanPlain(Ramp(0, 5, 100)),
              (std::vector<SBlockShape>{{1, 0, GetBitWidth(35 * 5), 36}, {0, 2, 2, 64}}));
}

TEST(BlockPlan, ChunksKeepTheBlockWhileItsOrderHoldsThemAndNoNarrowerCodingExists) {
    // Silence opens; a level of 3 asks for order 0 at width 3; the zigzag is as wide as the
    // block at order 1 but wider at order 0: a new block at order 1, which the next chunk
    // of the same zigzag continues.
    const auto samples = Concat({std::vector<int32_t>(32, 0), std::vector<int32_t>(32, 3), Zigzag(3, 64)});
    EXPECT_EQ(PlanPlain(samples), (std::vector<SBlockShape>{{1, 0, 2, 32}, {0, 0, 3, 32}, {0, 1, 3, 64}}));
    // A chunk that can be coded narrower than the block leaves it, even at the same order.
    const auto quieter =
        Concat({std::vector<int32_t>(32, 0), std::vector<int32_t>(32, 3), std::vector<int32_t>(32, 1)});
    EXPECT_EQ(PlanPlain(quieter), (std::vector<SBlockShape>{{1, 0, 2, 32}, {0, 0, 3, 32}, {0, 0, 2, 32}}));
}

TEST(BlockPlan, SwitchesForceOrderZeroOrFullWidth) {
    const auto samples = Concat({std::vector<int32_t>(32, 0), std::vector<int32_t>(32, 3), Zigzag(3, 64)});
    EXPECT_EQ(PlanPlain(samples, {true, false}),
              (std::vector<SBlockShape>{{1, 0, 2, 32},
                                        {0, 0, 3, 32},
                                        {0, 0, OrderZeroWidth(samples, 64, 32), 32},
                                        {0, 0, OrderZeroWidth(samples, 96, 32), 32}}));
    EXPECT_EQ(PlanPlain(samples, {false, true}),
              (std::vector<SBlockShape>{{1, 0, 2, 32}, {0, 0, 16, 32}, {0, 1, 16, 64}}));
}

TEST(BlockPlan, BlocksNeverExceedTheSampleLimit) {
    // Silence is one coding throughout: blocks grow until one more chunk would pass the limit.
    const auto shapes = PlanPlain(std::vector<int32_t>(32 * 1200, 0));
    ASSERT_GE(shapes.size(), 4u);
    EXPECT_EQ(shapes[0], (SBlockShape{1, 0, 2, 32}));
    EXPECT_EQ(shapes[1], (SBlockShape{0, 0, 2, 16352}));
    EXPECT_EQ(shapes[2], (SBlockShape{0, 0, 2, 16352}));
    EXPECT_EQ(shapes[3], (SBlockShape{0, 0, 2, 32 * 1200 - 32 - 2 * 16352}));
}

TEST(BlockPlan, SegmentsOpenTheirOwnBlocksAndTheLoopIsMarkedOnce) {
    // Stereo Sharc noise: a second start at 70 frames, a loop from 300 to 340 frames.
    std::vector<int32_t> samples(680);
    std::mt19937 random(7);
    for (auto& sample : samples)
        sample = static_cast<int32_t>(random() % 2001) - 1000;
    SStroke stroke(samples, 2, 600);
    CRecordingProgress progress;
    CHistory history(kSharc, progress, 3, 2);
    history.SetSegmentEnds(140, 600, 680);
    EncodeStrokePhase1(*stroke.m_input, history);
    EXPECT_EQ(SegmentSamples(history, kSegmentLoop), 80);
    // The loop is one linear block, which can neither split nor widen to pad its words:
    // the plan is redone with the loop repeated once more, read on inside the loop.
    ASSERT_EQ(history.Expand(), CHistory::kExpand_Replan);
    ASSERT_EQ(history.GetExpansionCnt(), 1);
    stroke.m_input->Seek(0);
    EncodeStrokePhase1(*stroke.m_input, history);

    EXPECT_EQ(SegmentSamples(history, kSegmentStart), 140);
    EXPECT_EQ(SegmentSamples(history, kSegmentSecondStart), 460);
    EXPECT_EQ(SegmentSamples(history, kSegmentLoop), 160);
    const auto& blocks = history.GetBlocks();
    for (int32_t s = kSegmentStart; s <= kSegmentLoop; ++s) {
        const auto& opening = blocks[history.GetSegmentFirstBlock(static_cast<EStrokeSegment>(s))];
        EXPECT_EQ(opening.m_linearMode, 1) << s;
        EXPECT_EQ(opening.m_fltOrder, 0) << s;
    }
    EXPECT_EQ(blocks[history.GetSegmentFirstBlock(kSegmentStart)].m_sampleCnt, 76)
        << "64 plus the remainder 12";
    EXPECT_EQ(blocks[history.GetSegmentFirstBlock(kSegmentLoop)].m_sampleCnt, 96)
        << "64 plus at most 32 extra";
    for (size_t i = 0; i < blocks.size(); ++i) {
        EXPECT_EQ(blocks[i].m_loopMark, static_cast<int32_t>(i) == history.GetSegmentFirstBlock(kSegmentLoop))
            << i;
        EXPECT_EQ(blocks[i].m_channelCnt, 2u);
        EXPECT_EQ(blocks[i].m_wordBits, 32u);
    }
    EXPECT_EQ(history.GetChunkCnt(), 2 + 7 + 2);
    EXPECT_EQ(progress.m_percents.back(), 50.0);
}

TEST(BlockPlan, EmptySegmentsPointAtTheNextBlock) {
    SStroke stroke(std::vector<int32_t>(96, 1), 1, 0);
    CRecordingProgress progress;
    CHistory history(kSharc, progress, 1, 1);
    history.SetSegmentEnds(0, 96, 96);
    EncodeStrokePhase1(*stroke.m_input, history);
    EXPECT_EQ(history.GetSegmentFirstBlock(kSegmentStart), 0);
    EXPECT_EQ(history.GetSegmentFirstBlock(kSegmentSecondStart), 0);
    EXPECT_EQ(history.GetSegmentFirstBlock(kSegmentLoop), static_cast<int32_t>(history.GetBlocks().size()));

    history.SetSegmentEnds(0, 0, 0);
    EncodeStrokePhase1(*stroke.m_input, history);
    EXPECT_TRUE(history.GetBlocks().empty());
    EXPECT_EQ(history.GetSegmentFirstBlock(kSegmentLoop), 0);
}

TEST(BlockPlan, ProgressRisesToHalfAndAQuitStopsAtOnce) {
    class CQuitting : public CRecordingProgress {
    public:
        void OnProgress(double percent) override {
            CRecordingProgress::OnProgress(percent);
            if (percent >= 10.0)
                Quit();
        }
    };
    SStroke stroke(std::vector<int32_t>(32 * 100, 0), 1, 0);
    CQuitting progress;
    CHistory history(kSharc, progress, 1, 1);
    history.SetSegmentEnds(0, 3200, 3200);
    EncodeStrokePhase1(*stroke.m_input, history);
    EXPECT_EQ(history.GetChunkCnt(), 20) << "stopped after the chunk that reached 10 %";
    EXPECT_EQ(history.GetSegmentFirstBlock(kSegmentLoop), -1) << "the plan is left unfinished";
    for (size_t i = 1; i < progress.m_percents.size(); ++i)
        EXPECT_GT(std::floor(progress.m_percents[i]), std::floor(progress.m_percents[i - 1]));

    CRecordingProgress full;
    CHistory complete(kSharc, full, 1, 1);
    complete.SetSegmentEnds(0, 3200, 3200);
    stroke.m_input->Seek(0);
    EncodeStrokePhase1(*stroke.m_input, complete);
    EXPECT_EQ(full.m_percents.size(), 51u) << "each whole percent once, then 50 at the end";
    EXPECT_EQ(full.m_percents.back(), 50.0);
}
