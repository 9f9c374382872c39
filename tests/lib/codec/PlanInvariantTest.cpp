/*
 * Plans synthetic strokes under several metrics, mono and stereo, and checks that the blocks can
 * hold what they would have to code. EncodeStrokePhase1 makes the plan and Expand then pads it by
 * splitting or widening blocks, so the same checks run after both. The reference residuals are
 * computed separately, over the whole coded sequence including loop repetitions, and the blocks
 * are walked alongside them. When Expand asks for a new plan, the input is rewound and planning
 * starts again with the same history, which carries the repetition count.
 */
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

// Higher difference orders shrink the residuals of the smooth sine but enlarge those of noise, and
// the burst and the square add abrupt changes, so the planner faces different choices of order and
// width.
enum class ESignal { Sine, Noise, BurstAfterSilence, Square };

std::vector<int32_t> Make(ESignal signal, int32_t channels, int32_t frames) {
    std::vector<int32_t> samples;
    // The fixed seed gives the same samples on each run, so a failure can be reproduced.
    std::mt19937 random(11);
    for (int32_t f = 0; f < frames; ++f) {
        for (int32_t ch = 0; ch < channels; ++ch) {
            const double t = f + 17.0 * ch;
            switch (signal) {
            case ESignal::Sine:
                // The phase grows with the square of t, so the frequency rises from about 0.01 to
                // 0.028 radians per frame over 9000 frames.
                samples.push_back(
                    static_cast<int32_t>(std::lround(6000.0 * std::sin(t * (0.01 + t * 1e-6)))));
                break;
            case ESignal::Noise:
                samples.push_back(static_cast<int32_t>(random() % 4096) - 2048);
                break;
            case ESignal::BurstAfterSilence:
                samples.push_back(f < frames / 2 ? 0 : static_cast<int32_t>(random() % 20001) - 10000);
                break;
            // The sign flips every 50 frames. Order 1 is therefore zero except for jumps of 14000,
            // twice the amplitude.
            case ESignal::Square:
                samples.push_back((f / 50) % 2 ? 7000 : -7000);
                break;
            }
        }
    }
    return samples;
}

// The residuals of every order over the whole coded sequence, per channel, as the
// decoder's filters undo them: nothing restarts at a chunk or block border.
std::vector<std::vector<int32_t>> AllResiduals(const std::vector<int32_t>& coded, int32_t channels) {
    // Entry k holds the k-th difference, entry 0 the samples themselves. For mono 5, 8, 12, order
    // 1 is 5, 3, 4 and order 2 is 5, -2, 1.
    std::vector<std::vector<int32_t>> orders{coded};
    for (int32_t order = 1; order < CChunk::kOrderCnt; ++order) {
        // This reference into the vector is last used before push_back, which may move the
        // elements.
        const auto& below = orders.back();
        std::vector<int32_t> current(below.size());
        // The first value of each channel subtracts zero, as there is no history yet. The unsigned
        // subtraction wraps where a signed one could overflow.
        for (size_t i = 0; i < below.size(); ++i)
            current[i] =
                static_cast<int32_t>(static_cast<uint32_t>(below[i]) -
                                     static_cast<uint32_t>(i >= size_t(channels) ? below[i - channels] : 0));
        orders.push_back(std::move(current));
    }
    return orders;
}

// The lengths count samples over all channels, in segment order, and the residuals must reach at
// least to the end of the last block.
void ExpectSound(const CHistory& history, const std::vector<std::vector<int32_t>>& residuals,
                 int64_t const (&lengths)[3], const std::string& what) {
    const SMetric& metric = history.GetMetric();
    for (int32_t s = kSegmentStart; s <= kSegmentLoop; ++s)
        EXPECT_EQ(SegmentSamples(history, static_cast<EStrokeSegment>(s)), lengths[s])
            << what << " segment " << s;
    // This position runs on across segments, because the residual history does too.
    size_t at = 0;
    for (const auto& block : history.GetBlocks()) {
        EXPECT_LE(block.m_sampleCnt, metric.m_blockSampleLimit) << what;
        EXPECT_GE(block.m_bitWidth, 2) << what;
        // A linear block holds plain samples, so order 0 is its only order; it is exempt from the
        // whole-chunk rule that applies to the others.
        if (block.m_linearMode)
            EXPECT_EQ(block.m_fltOrder, 0) << what;
        else
            EXPECT_EQ(block.m_sampleCnt % history.GetBaseChunkSamples(), 0) << what;
        int32_t widest = 0;
        // Only the order the block selected has to fit its width; other orders may be wider.
        for (int32_t i = 0; i < block.m_sampleCnt; ++i)
            widest = std::max(widest, GetBitWidth(residuals[block.m_fltOrder][at + i]));
        EXPECT_LE(widest, block.m_bitWidth) << what << " block at " << at;
        at += block.m_sampleCnt;
    }
}

} // namespace

TEST(BlockPlanInvariants, EveryBlockHoldsItsResidualsAndEverySegmentItsSamples) {
    struct {
        const SMetric* metric;
        const char* name;
    } const metrics[] = {
        {&kSharc, "Sharc"}, {&kSharc_v4, "Sharc_v4"}, {&kFreescale, "Freescale"}, {&kVoid, "Void"}};
    for (const auto& [metric, name] : metrics) {
        for (int32_t channels : {1, 2}) {
            for (ESignal signal :
                 {ESignal::Sine, ESignal::Noise, ESignal::BurstAfterSilence, ESignal::Square}) {
                std::string const what = std::string(name) + " channels " + std::to_string(channels) +
                                         " signal " + std::to_string(static_cast<int>(signal));
                const int32_t frames = 9000;
                const auto samples = Make(signal, channels, frames);
                // A second start at 333 frames, a loop from 5000 frames to the end.
                SStroke stroke(samples, channels, 5000 * channels);
                CRecordingProgress progress;
                CHistory history(*metric, progress, 1, static_cast<uint32_t>(channels));
                history.SetSegmentEnds(333 * channels, 5000 * channels, frames * channels);

                for (int attempt = 0; attempt < 4; ++attempt) {
                    stroke.m_input->Seek(0);
                    EncodeStrokePhase1(*stroke.m_input, history);
                    // 4667 is 5000 - 333, and the 4000 loop frames count once more for each
                    // repetition. The lengths are taken before Expand, which raises the count when
                    // it asks for a new plan, so they describe the blocks of this attempt.
                    const int64_t lengths[3] = {333 * channels, 4667 * channels,
                                                4000 * channels * (history.GetExpansionCnt() + 1)};
                    // What the encoder would code: the stroke, read on inside the loop.
                    CSmpInput reader(stroke.m_stream, 16384);
                    const int32_t* run =
                        reader.Get(static_cast<unsigned>(lengths[0] + lengths[1] + lengths[2]));
                    const auto residuals = AllResiduals(
                        std::vector<int32_t>(run, run + lengths[0] + lengths[1] + lengths[2]), channels);
                    ExpectSound(history, residuals, lengths, what + " planned");
                    // Expand changes block sizes and widths but not the samples, so the residuals
                    // computed above stay valid for the second check.
                    CHistory::EExpand const result = history.Expand();
                    ExpectSound(history, residuals, lengths, what + " expanded");
                    if (result != CHistory::kExpand_Replan)
                        break;
                }
            }
        }
    }
}
