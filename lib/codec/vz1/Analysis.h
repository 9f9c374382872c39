#pragma once

#include "lib/codec/samples/SmpInput.h"
#include "lib/codec/vz1/Chunk.h"
#include "lib/codec/vz1/History.h"

namespace Quarn::Codec::VZ1 {

// The encoder's switches that change how chunks choose their blocks.
struct SPlanSwitches {
    bool m_linearOnly = false; // every chunk asks for order 0 at its order-0 width
    bool m_fullWidth = false;  // every chunk asks for the full target width
};

// The analysis state of one stroke: the chunk being placed, the block it may join and
// the residual history that runs through the whole stroke.
class CChunkBuffer {
public:
    CChunkBuffer(const SMetric& metric, uint32_t channelCnt, SPlanSwitches switches);

    // Analyses the next chunk of samples and adds it to the plan, continuing the current
    // block or opening a new one; the first chunk of a segment always opens one.
    void Add(CHistory& history, const int32_t* samples, unsigned sampleCnt, EStrokeSegment segment,
             bool opensSegment);

private:
    struct SChoice {
        int32_t m_width;
        int32_t m_order;
    };
    SChoice Best() const;
    SChoice Ask() const;
    void Open(CHistory& history, EStrokeSegment segment, bool linear, SChoice choice, bool loopMark);

    const SMetric& m_metric;
    SPlanSwitches m_switches;
    uint32_t m_channelCnt;
    int32_t m_width = -1;
    int32_t m_order = 0;
    bool m_linear = false;
    SDiffState m_diffState;
    CChunk m_chunk;
};

// Plans the blocks of one stroke (the analysis pass) from the input positioned at the
// stroke's start, over the segment ends and loop repetitions the history holds. A quit
// request of the progress stops it at once and leaves the plan unfinished.
void EncodeStrokePhase1(CSmpInput& input, CHistory& history, SPlanSwitches switches = {});

} // namespace Quarn::Codec::VZ1
