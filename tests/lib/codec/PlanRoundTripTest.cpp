/*
 * Carries strokes through the full cycle of planning, coding and decoding, and compares the result
 * with the input. Planning repeats until Expand is satisfied; the blocks are then written in
 * order, each as a header followed by its residuals, and a stop header ends the stream. The
 * decoder reads that stream back through a view. On the way, the words written are compared with
 * the plan's own counts, and the decoded loop is checked for exact repetition.
 */
#include "PlanSupport.h"

#include "lib/codec/OdiStream.h"
#include "lib/codec/vz1/BlockCoding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace Quarn::Codec;
using namespace Quarn::Codec::VZ1;
using CodecTest::CRecordingProgress;
using CodecTest::SStroke;

// A plan is only right when the blocks it describes, packed at their widths with the
// residuals of their orders, decode back to the stroke: the residual history must run
// on across blocks exactly as the decoder's filters do.
TEST(BlockPlanRoundTrip, PlannedBlocksDecodeBackToTheStroke) {
    int32_t repeatedLoops = 0;
    for (const SMetric* metric : {&kSharc, &kSharc_v4, &kFreescale}) {
        // The 72-frame loops offer few chunks to split or widen, which is what drives Expand to
        // ask for repetitions.
        for (const auto& [channels, loopFrames] : {std::pair{1, 2000}, {2, 2000}, {1, 72}, {2, 72}}) {
            std::vector<int32_t> samples;
            std::mt19937 random(5);
            const int32_t frames = 6000;
            // The first 700 frames are silent, so the segment border at frame 200 falls within
            // silence. After that, noise from -32 to 31 rides on the sine and keeps the residuals
            // from vanishing.
            for (int32_t f = 0; f < frames; ++f)
                for (int32_t ch = 0; ch < channels; ++ch)
                    samples.push_back(f < 700 ? 0
                                              : static_cast<int32_t>(3000 * std::sin(f * 0.02 + ch)) +
                                                    static_cast<int32_t>(random() % 64) - 32);
            std::string const what = std::to_string(metric->m_wordBits) + " bits, " +
                                     std::to_string(channels) + " ch, loop " + std::to_string(loopFrames);
            const int32_t loopBegin = (frames - loopFrames) * channels;
            SStroke stroke(samples, channels, loopBegin);
            CRecordingProgress progress;
            CHistory history(*metric, progress, 1, static_cast<uint32_t>(channels));
            history.SetSegmentEnds(200 * channels, loopBegin, frames * channels);
            CHistory::EExpand result = CHistory::kExpand_Replan;
            // The result starts as a request for a plan, so the first pass always runs. The limit
            // of 25 ends the loop if padding never succeeds, and the assertion below then fails.
            for (int attempt = 0; attempt < 25 && result == CHistory::kExpand_Replan; ++attempt) {
                stroke.m_input->Seek(0);
                EncodeStrokePhase1(*stroke.m_input, history);
                result = history.Expand();
            }
            ASSERT_EQ(result, CHistory::kExpand_Done) << what;
            repeatedLoops += history.GetExpansionCnt() > 0;

            DOdiStreamMemory coded;
            // One difference state serves the whole stroke. A fresh one per block would restart
            // the residuals where the decoder's filters run on.
            SDiffState writing;
            stroke.m_input->Seek(0);
            std::vector<int32_t> expected;
            // Words written per segment, header words included, as the plan counts them.
            int32_t written[3] = {};
            const auto& blocks = history.GetBlocks();
            for (size_t i = 0; i < blocks.size(); ++i) {
                const CBlockInfo& block = blocks[i];
                const auto count = static_cast<unsigned>(block.m_sampleCnt);
                // Past the stroke's end the input reads on inside the loop, so the expected
                // samples include the repetitions.
                const int32_t* run = stroke.m_input->Get(count);
                expected.insert(expected.end(), run, run + count);
                // The chunk continues from the state left by the block before, so blocks must be
                // taken in plan order with none left out.
                CChunk chunk(run, count, static_cast<unsigned>(channels), writing);
                CBlockHdr(block.m_linearMode, block.m_loopMark, block.m_bitWidth, block.m_fltOrder, count)
                    .Write(*metric, coded);
                // The loop is tested first, because its blocks also lie past the first block of
                // the second start.
                const int32_t segment =
                    static_cast<int32_t>(i) >= history.GetSegmentFirstBlock(kSegmentLoop)          ? 2
                    : static_cast<int32_t>(i) >= history.GetSegmentFirstBlock(kSegmentSecondStart) ? 1
                                                                                                   : 0;
                // The 1 is the header word. With 32-bit words, 32 samples at width 2 take 2 words,
                // so such a block counts 3.
                written[segment] +=
                    1 + static_cast<int32_t>(WriteResiduals(*metric, coded, block.m_bitWidth,
                                                            chunk.GetResiduals(block.m_fltOrder), count,
                                                            static_cast<uint32_t>(channels)));
            }
            for (int32_t s = kSegmentStart; s <= kSegmentLoop; ++s)
                EXPECT_EQ(written[s], history.GetSegmentWords(static_cast<EStrokeSegment>(s)))
                    << what << " " << s;
            // The loop must fill whole units of the granularity; the other segments may keep a
            // pad.
            EXPECT_EQ(written[kSegmentLoop] % metric->m_segmentGranularity, 0) << what;
            // The stop header is written after the counts are checked and belongs to no segment.
            // Without it the reading loop below would have no regular end.
            CBlockHdr::S_Stop(*metric, static_cast<uint32_t>(channels)).Write(*metric, coded);

            Util::DOdiStreamRef view(coded);
            // A single decoder reads all blocks, since its filter history has to carry over from
            // one to the next.
            CBlockDecoder decoder(*metric, static_cast<uint32_t>(channels));
            std::vector<int32_t> decoded;
            int32_t loopMarks = 0;
            for (;;) {
                CBlockHdr hdr;
                hdr.Read(*metric, view);
                if (hdr.IsStop())
                    break;
                // Exactly one block may carry the mark, however often the loop was repeated.
                loopMarks += hdr.GetLoopMark();
                const int32_t* values = decoder.DecodeSamples(hdr, view, view.GetSize());
                // A null result means the block could not be decoded, so the test stops before
                // reading from it.
                ASSERT_NE(values, nullptr) << what;
                decoded.insert(decoded.end(), values, values + hdr.GetSampleCnt());
            }
            EXPECT_EQ(loopMarks, 1) << what;
            EXPECT_EQ(decoded, expected) << what;
            // The loop segment past the stroke's end repeats the loop.
            const size_t loopStart = static_cast<size_t>(loopBegin);
            const size_t loopLength = static_cast<size_t>(loopFrames * channels);
            ASSERT_GE(decoded.size(), loopStart + loopLength);
            // Comparing with the value one loop earlier ties every repetition to the first. For
            // the mono loop of 72 frames, sample 6000 must equal sample 5928.
            for (size_t i = loopStart + loopLength; i < decoded.size(); ++i)
                ASSERT_EQ(decoded[i], decoded[i - loopLength]) << what << " at " << i;
        }
    }
    // Without this the test could pass with no loop ever repeated, leaving that path unexercised.
    EXPECT_GT(repeatedLoops, 0) << "short loops must have been repeated to pad their words";
}
