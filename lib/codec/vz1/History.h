#pragma once

#include "lib/codec/CodecProgress.h"
#include "lib/codec/LargeArray.h"
#include "lib/codec/vz1/BlockCoding.h"
#include "lib/codec/vz1/Metric.h"

#include <array>
#include <cstdint>

namespace Quarn::Codec::VZ1 {

// One planned block.
struct CBlockInfo {
    uint32_t m_wordBits = 0;
    int32_t m_firstChunk = 0; // index of the block's first chunk in the stroke
    int32_t m_linearMode = 0;
    int32_t m_loopMark = 0;
    int32_t m_fltOrder = 0;
    int32_t m_bitWidth = 0;
    int32_t m_sampleCnt = 0;
    uint32_t m_channelCnt = 0;
    uint32_t m_perChannelPacking = 0;
};

// The block plan of one stroke with its per-segment bookkeeping: the analysis fills it,
// Expand checks every segment against the metric's coding density and pads the words of
// a segment up to a multiple of the metric's segment granularity.
class CHistory {
public:
    // Answers of AnalyzeSegment, ExpandOne and Expand.
    enum EExpand : int32_t {
        kExpand_Done = 0,      // the plan (or segment) is complete
        kExpand_TooSparse = 1, // a block is below the lowest coding density
        kExpand_NeedsPad = 2,  // the segment's words are not a multiple of the granularity
        kExpand_Replan = 3,    // the plan must be redone with one more repetition of the loop
    };

    CHistory(const SMetric& metric, CProgress& progress, uint32_t strokeId, uint32_t channelCnt);

    // The ends of the three segments in interleaved samples from the stroke's start:
    // second start, loop begin (or end of a stroke that does not loop), end.
    void SetSegmentEnds(int32_t secondStart, int32_t loopBegin, int32_t end);
    int32_t GetSegmentEnd(EStrokeSegment segment) const { return m_segmentEnd[segment]; }

    // Starts a new plan: no blocks, no chunks consumed.
    void Reset();
    // Makes room for the blocks of a plan of chunkCnt chunks, the most it can have (every block holds a
    // chunk at least), so that planning never moves the blocks; room no block takes is never touched.
    void ReserveBlocks(int64_t chunkCnt);
    // Appends a block starting at the current chunk; it opens its segment and every
    // earlier segment that has no block yet.
    void PushBlock(EStrokeSegment segment, CBlockInfo block);
    // Counts a consumed chunk of the given samples into the last block.
    void AddChunk(int32_t sampleCnt);
    // Gives every segment without blocks the end of the list as its first block.
    void CloseSegments();

    EExpand Expand();
    EExpand AnalyzeSegment(EStrokeSegment segment);
    EExpand ExpandOne(EStrokeSegment segment);

    const CLargeVector<CBlockInfo>& GetBlocks() const { return m_blocks; }
    int32_t GetSegmentFirstBlock(EStrokeSegment segment) const { return m_segmentFirstBlock[segment]; }
    int32_t GetSegmentPad(EStrokeSegment segment) const { return m_segmentPad[segment]; }
    int32_t GetSegmentWords(EStrokeSegment segment) const { return m_segmentWords[segment]; }
    int32_t GetChunkCnt() const { return m_chunkCnt; }
    int32_t GetExpansionCnt() const { return m_expansionCnt; }
    uint32_t GetChannelCnt() const { return m_channelCnt; }
    int32_t GetBaseChunkSamples() const { return m_baseChunkSamples; }
    int32_t GetExtraChunkSamples() const { return m_extraChunkSamples; }
    const SMetric& GetMetric() const { return *m_metric; }
    CProgress& GetProgress() const { return *m_progress; }

private:
    // The blocks of a segment: [first, end).
    int32_t GetSegmentEndBlock(int32_t segment) const;
    double GetDensityFloor() const;

    const SMetric* m_metric;
    CLargeVector<CBlockInfo> m_blocks;
    std::array<int32_t, 3> m_segmentFirstBlock{0, -1, -1};
    std::array<int32_t, 3> m_segmentPad{};
    std::array<int32_t, 3> m_segmentWords{};
    CProgress* m_progress;
    uint32_t m_strokeId;
    uint32_t m_channelCnt;
    int32_t m_chunkCnt = 0;
    int32_t m_baseChunkSamples;
    std::array<int32_t, 3> m_segmentEnd{};
    int32_t m_extraChunkSamples;
    int32_t m_expansionCnt = 0;
};

} // namespace Quarn::Codec::VZ1
