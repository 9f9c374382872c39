/*
 * Keeps the block plan of one stroke and pads each segment's coded words to the metric's
 * granularity. A plan starts with Reset, grows through PushBlock and AddChunk, and must be
 * finished by CloseSegments before Expand reads the segment ranges. Expand measures a segment with
 * AnalyzeSegment and lets ExpandOne use up the missing words by splitting and widening blocks.
 * When that falls short, the altered plan is of no further use and the caller has to plan again.
 */
#include "lib/codec/vz1/History.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace Quarn::Codec::VZ1 {

namespace {

// A split's second half is looked at again in the same pass, its front half only in the next one.
// The limit bounds how often fronts are split further.
constexpr int32_t kSplitPassCnt = 10;

// "%f" without the process locale, so log lines read the same everywhere; a ratio of no samples is
// not a number and reads "nan", whatever its sign bit.
wxString Fixed(double value) {
    if (std::isnan(value))
        return "nan";
    // Large enough for any double: the longest has 309 digits before the point, plus sign, point
    // and six decimals. The text is not null-terminated, so its length is passed on.
    char text[400];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 6);
    return result.ec == std::errc() ? wxString(text, result.ptr - text) : wxString("0.000000");
}

// Coded words of count samples at a width, without the header word.
double WordsFor(double sampleCnt, int32_t bitWidth, uint32_t wordBits) {
    return std::ceil(sampleCnt * bitWidth / wordBits);
}

} // namespace

CHistory::CHistory(const SMetric& metric, CProgress& progress, uint32_t strokeId, uint32_t channelCnt)
    : m_metric(&metric), m_progress(&progress), m_strokeId(strokeId), m_channelCnt(channelCnt),
      m_baseChunkSamples(metric.m_baseChunkFrames * static_cast<int32_t>(channelCnt)),
      m_extraChunkSamples((metric.m_largestChunkFrames - metric.m_baseChunkFrames) *
                          static_cast<int32_t>(channelCnt)) {}

void CHistory::SetSegmentEnds(int32_t secondStart, int32_t loopBegin, int32_t end) {
    m_segmentEnd = {secondStart, loopBegin, end};
}

// The segment ends and the expansion count survive, as they belong to the stroke and not to a
// single plan. The word counts are left stale until AnalyzeSegment overwrites them.
void CHistory::Reset() {
    m_blocks.clear();
    m_segmentFirstBlock = {0, -1, -1};
    m_segmentPad = {};
    m_chunkCnt = 0;
}

void CHistory::ReserveBlocks(int64_t chunkCnt) {
    // A negative count would turn into a huge size in the cast.
    if (chunkCnt > 0)
        m_blocks.reserve(static_cast<size_t>(chunkCnt));
}

void CHistory::PushBlock(EStrokeSegment segment, CBlockInfo block) {
    const auto index = static_cast<int32_t>(m_blocks.size());
    // If the first loop block arrives as block 7 while the middle segment has none, both segments
    // start at 7, which makes the middle one the empty range from 7 to 7.
    for (int32_t s = 0; s <= segment; ++s)
        if (m_segmentFirstBlock[s] < 0)
            m_segmentFirstBlock[s] = index;
    block.m_firstChunk = m_chunkCnt;
    m_blocks.push_back(block);
}

void CHistory::AddChunk(int32_t sampleCnt) {
    // Needs a block pushed beforehand; there is no last block in an empty list.
    m_blocks.back().m_sampleCnt += sampleCnt;
    ++m_chunkCnt;
}

void CHistory::CloseSegments() {
    // A stroke with 7 blocks, all in the first segment, goes from {0, -1, -1} to {0, 7, 7}. Left
    // at -1, the next segment's start would make the first segment look empty, because it serves
    // as that segment's end.
    for (auto& first : m_segmentFirstBlock)
        if (first < 0)
            first = static_cast<int32_t>(m_blocks.size());
}

int32_t CHistory::GetSegmentEndBlock(int32_t segment) const {
    return segment < kSegmentLoop ? m_segmentFirstBlock[segment + 1] : static_cast<int32_t>(m_blocks.size());
}

double CHistory::GetDensityFloor() const {
    return m_channelCnt == 2 ? m_metric->m_lowestDensityStereo : m_metric->m_lowestDensityMono;
}

CHistory::EExpand CHistory::Expand() {
    for (int32_t s = kSegmentStart; s <= kSegmentLoop; ++s) {
        const auto segment = static_cast<EStrokeSegment>(s);
        const EExpand result = AnalyzeSegment(segment);
        if (result == kExpand_TooSparse)
            return kExpand_TooSparse;
        // A segment that may not be expanded keeps its pad, and the plan still counts as done. The
        // same goes on to the next segment when ExpandOne finds room for all missing words.
        if (result == kExpand_NeedsPad && m_metric->m_expansionAllowed[s] &&
            ExpandOne(segment) == kExpand_Replan) {
            ++m_expansionCnt;
            return kExpand_Replan;
        }
    }
    return kExpand_Done;
}

CHistory::EExpand CHistory::AnalyzeSegment(EStrokeSegment segment) {
    const double floor = GetDensityFloor();
    int64_t samples = 0;
    int64_t segmentWords = 0;
    int64_t dataBytes = 0;
    const int64_t first = m_segmentFirstBlock[segment];
    const int64_t end = GetSegmentEndBlock(segment);
    // Summed here and handed over once: several strokes are analysed at the same time.
    CBlockStatsSum stats;
    for (int64_t i = first; i < end; ++i) {
        const CBlockInfo& block = m_blocks[i];
        const double count = block.m_sampleCnt;
        // With per-channel packing each channel is rounded up to whole words on its own. Ten
        // stereo samples at 7 bits in 32-bit words take 2 words per channel, 4 in all, where
        // packing them together would take 3.
        const double words = block.m_linearMode && block.m_channelCnt == 2 && block.m_perChannelPacking
                                 ? WordsFor(count / block.m_channelCnt, block.m_bitWidth, block.m_wordBits) *
                                       block.m_channelCnt
                                 : WordsFor(count, block.m_bitWidth, block.m_wordBits);
        // The header word counts too, so short blocks are less dense: 32 samples at 16 bits in
        // 32-bit words give 32 / 17, about 1.88, and not 2.
        const double density = count / (words + 1);
        stats.Add({density, block.m_fltOrder, block.m_bitWidth});
        // A density equal to the floor passes here, while ExpandOne wants its results strictly
        // above it. On this early return the segment's pad and word count keep their former
        // values.
        if (floor > density) {
            m_progress->MergeBlockStats(stats);
            return kExpand_TooSparse;
        }
        samples += block.m_sampleCnt;
        segmentWords += static_cast<int64_t>(words) + 1;
        dataBytes += static_cast<int64_t>(words) * m_metric->m_bytesPerWord;
    }

    m_progress->MergeBlockStats(stats);

    const int32_t granularity = m_metric->m_segmentGranularity;
    // With a granularity of 512, 1300 words leave a remainder of 276 and need a pad of 236. A
    // granularity of 0 or less turns padding off.
    const int64_t remainder = granularity > 0 ? segmentWords % granularity : 0;
    const int32_t pad = remainder == 0 ? 0 : granularity - static_cast<int32_t>(remainder);

    // An empty segment has no ratio: its lines log a value that is not a number.
    const double rawBytes = 2.0 * static_cast<double>(samples);
    const double noRatio = std::numeric_limits<double>::quiet_NaN();
    const double optimal = samples ? static_cast<double>(dataBytes) / rawBytes : noRatio;
    const double withHeaders =
        samples ? static_cast<double>(dataBytes + (end - first) * m_metric->m_bytesPerWord) / rawBytes
                : noRatio;
    const int id = static_cast<int>(m_strokeId);
    m_progress->OnLog(wxString::Format("[%d] Segment %d ==========================================\n", id,
                                       static_cast<int>(segment)));
    m_progress->OnLog(wxString::Format("[%d] CodedRatio (Optimal) ", id) + Fixed(optimal) + "\n");
    m_progress->OnLog(wxString::Format("[%d] CodedRatio (True) ", id) + Fixed(withHeaders) + "\n");
    m_progress->OnLog(wxString::Format("[%d] Expand Analyze -> %d\n", id, pad));

    m_segmentPad[segment] = pad;
    m_segmentWords[segment] = static_cast<int32_t>(segmentWords);
    return pad != 0 ? kExpand_NeedsPad : kExpand_Done;
}

CHistory::EExpand CHistory::ExpandOne(EStrokeSegment segment) {
    const double floor = GetDensityFloor();
    const uint32_t wordBits = static_cast<uint32_t>(m_metric->m_wordBits);
    const int32_t pad = m_segmentPad[segment];
    int32_t missing = pad;

    // Splitting a block in two costs one header word. Only blocks of whole chunks split,
    // and only when each half would still meet the coding density.
    for (int32_t pass = 0; pass < kSplitPassCnt && missing > 0; ++pass) {
        for (int32_t i = m_segmentFirstBlock[segment]; i < GetSegmentEndBlock(segment) && missing > 0; ++i) {
            CBlockInfo& block = m_blocks[i];
            const int32_t count = block.m_sampleCnt;
            if (block.m_linearMode || count <= m_baseChunkSamples)
                continue;
            const int32_t half = count / 2;
            if (!(half / (WordsFor(half, block.m_bitWidth, wordBits) + 1) > floor))
                continue;
            // An odd chunk stays with the second half: 5 chunks split into 2 and 3.
            const int32_t chunksGiven = count / m_baseChunkSamples / 2;
            CBlockInfo front = block;
            front.m_sampleCnt = m_baseChunkSamples * chunksGiven;
            // Both changes to the second half must come before the insertion, which moves the
            // blocks and leaves this reference pointing at the wrong one or at freed memory.
            block.m_sampleCnt -= front.m_sampleCnt;
            block.m_firstChunk += chunksGiven;
            m_blocks.insert(m_blocks.begin() + i, front);
            // Later segments move back by one block. This also extends the current segment's
            // range, whose end is the next segment's first block.
            for (int32_t later = segment + 1; later <= kSegmentLoop; ++later)
                ++m_segmentFirstBlock[later];
            --missing;
            // The loop's next step looks at the second half, which may split again.
        }
    }

    // Widening a block by one bit costs one word per base chunk of its samples.
    for (int32_t i = m_segmentFirstBlock[segment]; i < GetSegmentEndBlock(segment) && missing > 0; ++i) {
        CBlockInfo& block = m_blocks[i];
        if (block.m_linearMode)
            continue;
        const double count = block.m_sampleCnt;
        // Divides by frames although the count is in interleaved samples, since one more bit per
        // sample adds as many bits as there are samples. With 32-frame chunks and 32-bit words, 64
        // stereo samples cost 2 words per extra bit; with 5 words missing, the block can gain two
        // bits and leaves 1 for later blocks.
        const int32_t cost = block.m_sampleCnt / m_metric->m_baseChunkFrames;
        while (block.m_bitWidth < SMetric::kMaxTgtBitDepth && cost <= missing &&
               count / (WordsFor(count, block.m_bitWidth + 1, wordBits) + 1) > floor) {
            ++block.m_bitWidth;
            missing -= cost;
        }
    }

    // Counts in just the words really placed. In the example of 1300 words and a pad of 236, full
    // success gives 1536, three times 512.
    m_segmentWords[segment] += pad - missing;
    m_segmentPad[segment] = missing;
    return missing > 0 ? kExpand_Replan : kExpand_Done;
}

} // namespace Quarn::Codec::VZ1
