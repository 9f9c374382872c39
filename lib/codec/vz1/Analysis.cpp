/*
 * Plans how a stroke is divided into blocks before it is coded. EncodeStrokePhase1 walks the three
 * segments in order, reads the input chunk by chunk and passes each chunk to CChunkBuffer::Add,
 * which measures it and either lengthens the history's last block or opens a new one. The buffer
 * remembers the open block's width, order and mode, and its difference state runs through the
 * stroke, so one buffer serves one stroke from front to back.
 */
#include "lib/codec/vz1/Analysis.h"

#include <algorithm>
#include <cmath>

namespace Quarn::Codec::VZ1 {

// The metric is kept by reference and must outlive this object.
CChunkBuffer::CChunkBuffer(const SMetric& metric, uint32_t channelCnt, SPlanSwitches switches)
    : m_metric(metric), m_switches(switches), m_channelCnt(channelCnt) {}

CChunkBuffer::SChoice CChunkBuffer::Best() const {
    if (m_switches.m_linearOnly)
        return {m_switches.m_fullWidth ? SMetric::kMaxTgtBitDepth : m_chunk.GetWidth(0), 0};
    // Full width replaces only the width; the order still comes from the chunk's own measurement.
    return {m_switches.m_fullWidth ? SMetric::kMaxTgtBitDepth : m_chunk.GetBestWidth(),
            m_chunk.GetBestOrder()};
}

CChunkBuffer::SChoice CChunkBuffer::Ask() const {
    // A chunk keeps the current block's order and width while they hold its residuals
    // and no narrower coding exists; otherwise it asks for its own best.
    if (m_switches.m_linearOnly || m_chunk.GetWidth(m_order) > m_width || m_chunk.GetBestWidth() < m_width)
        return Best();
    // With the block at order 2 and width 6, a chunk that needs 6 bits at order 2 and has a best
    // width of 6 stays, even if another order does equally well. A best width of 5 makes it ask
    // for its own choice instead.
    return {m_switches.m_fullWidth ? SMetric::kMaxTgtBitDepth : m_width, m_order};
}

void CChunkBuffer::Open(CHistory& history, EStrokeSegment segment, bool linear, SChoice choice,
                        bool loopMark) {
    CBlockInfo block;
    block.m_wordBits = static_cast<uint32_t>(m_metric.m_wordBits);
    block.m_linearMode = linear;
    block.m_loopMark = loopMark;
    block.m_fltOrder = choice.m_order;
    block.m_bitWidth = choice.m_width;
    block.m_channelCnt = m_channelCnt;
    block.m_perChannelPacking = static_cast<uint32_t>(m_metric.m_perChannelPacking);
    history.PushBlock(segment, block);
    // Add and Ask compare the next chunk with these three, so they must match the block just
    // pushed.
    m_width = choice.m_width;
    m_order = choice.m_order;
    m_linear = linear;
}

void CChunkBuffer::Add(CHistory& history, const int32_t* samples, unsigned sampleCnt, EStrokeSegment segment,
                       bool opensSegment) {
    // This runs for each chunk, whatever block it lands in, because the difference state carries
    // over to the next one.
    m_chunk.Analyze(samples, sampleCnt, m_channelCnt, m_diffState);
    const auto base = static_cast<unsigned>(history.GetBaseChunkSamples());
    const bool regular = sampleCnt == base;
    const SChoice linearChoice{m_chunk.GetWidth(0), 0};

    // The first chunk of a segment is caught here, so the branches below can rely on a last block
    // being there. Such a chunk, like one longer than the base, is coded linear at order 0.
    if (opensSegment) {
        Open(history, segment, true, linearChoice, segment == kSegmentLoop);
    } else if (history.GetBlocks().back().m_sampleCnt + base >
               static_cast<unsigned>(m_metric.m_blockSampleLimit)) {
        if (regular)
            Open(history, segment, false, Best(), false);
        else
            Open(history, segment, true, linearChoice, false);
    } else if (!regular) {
        Open(history, segment, true, linearChoice, false);
    } else {
        const SChoice asked = Ask();
        // Testing m_linear ends a linear block after its single chunk; no branch adds a second one
        // to it.
        if (m_linear || asked.m_order != m_order || asked.m_width != m_width)
            Open(history, segment, false, asked, false);
    }
    history.AddChunk(static_cast<int32_t>(sampleCnt));
}

void EncodeStrokePhase1(CSmpInput& input, CHistory& history, SPlanSwitches switches) {
    history.Reset();
    CProgress& progress = history.GetProgress();
    const int64_t base = history.GetBaseChunkSamples();
    const int64_t extra = history.GetExtraChunkSamples();
    const int64_t secondStart = history.GetSegmentEnd(kSegmentStart);
    const int64_t loopBegin = history.GetSegmentEnd(kSegmentSecondStart);
    const int64_t end = history.GetSegmentEnd(kSegmentLoop);
    // Segment ends that run backwards count as empty. The loop is planned once plus once per
    // expansion: 1000 samples with an expansion count of 2 take 3000 samples from the input.
    const int64_t lengths[3] = {std::max<int64_t>(secondStart, 0),
                                std::max<int64_t>(loopBegin - secondStart, 0),
                                std::max<int64_t>(end - loopBegin, 0) * (history.GetExpansionCnt() + 1)};
    const int64_t total = lengths[0] + lengths[1] + lengths[2];
    if (base > 0)
        history.ReserveBlocks(lengths[0] / base + lengths[1] / base + lengths[2] / base);

    CChunkBuffer buffer(history.GetMetric(), history.GetChannelCnt(), switches);
    int64_t consumed = 0;
    int64_t reported = 0;
    for (int32_t s = kSegmentStart; base > 0 && s <= kSegmentLoop; ++s) {
        const auto segment = static_cast<EStrokeSegment>(s);
        const int64_t chunkCnt = lengths[s] / base;
        // The samples beyond whole chunks go to the segment's first chunks, at most the
        // extra a chunk may hold each; the encoder lays segments out long enough for that.
        int64_t remainder = lengths[s] % base;
        for (int64_t chunk = 0; chunk < chunkCnt; ++chunk) {
            // With 1000 samples, a base of 128 and an extra of 64, there are 7 chunks and 104
            // samples over: the chunks get 192, 168 and then five times 128.
            const int64_t extraHere = std::min(remainder, extra);
            remainder -= extraHere;
            const auto sampleCnt = static_cast<unsigned>(base + extraHere);
            buffer.Add(history, input.Get(sampleCnt), sampleCnt, segment, chunk == 0);
            consumed += sampleCnt;
            const double percent = 50.0 * static_cast<double>(consumed) / static_cast<double>(total);
            // Progress is reported only when the whole percent changes, not for each chunk. This
            // pass fills the first 50 percent.
            if (static_cast<int64_t>(percent) != reported) {
                reported = static_cast<int64_t>(percent);
                progress.OnProgress(percent);
            }
            // Leaving here skips CloseSegments, so the plan must not be used after a quit.
            if (progress.IsQuit())
                return;
        }
    }
    history.CloseSegments();
    progress.OnProgress(50.0);
}

} // namespace Quarn::Codec::VZ1
