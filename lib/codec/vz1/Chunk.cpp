#include "lib/codec/vz1/Chunk.h"

#include "lib/codec/vz1/Metric.h"

#include <algorithm>
#include <bit>

namespace Quarn::Codec::VZ1 {

namespace {

int32_t WrappingSub(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

// The widest two's-complement width among the values, at least 2 (a coded block never
// has width 1, which would read as a stop header).
int32_t WidthOf(const int32_t* values, unsigned count) {
    uint32_t magnitudes = 0;
    for (unsigned i = 0; i < count; ++i)
        magnitudes |= static_cast<uint32_t>(values[i] ^ (values[i] >> 31));
    return std::max(2, 1 + static_cast<int32_t>(std::bit_width(magnitudes)));
}

} // namespace

void CChunk::Analyze(const int32_t* samples, unsigned sampleCnt, unsigned channelCnt, SDiffState& state) {
    channelCnt = std::clamp(channelCnt, 1u, SDiffState::kMaxChannelCnt);
    m_sampleCnt = sampleCnt;
    if (m_residuals.size() < size_t{sampleCnt} * kOrderCnt)
        m_residuals.resize(size_t{sampleCnt} * kOrderCnt);

    // Each order is the difference of consecutive samples of the order below, channel by
    // channel; one loop per order keeps every loop simple enough to vectorise.
    int32_t* below = m_residuals.data();
    std::copy_n(samples, sampleCnt, below);
    m_width[0] = WidthOf(below, sampleCnt);
    const unsigned head = std::min(channelCnt, sampleCnt);
    for (int32_t order = 1; order < kOrderCnt; ++order) {
        int32_t* current = below + sampleCnt;
        auto& last = state.m_last[order];
        for (unsigned i = 0; i < head; ++i)
            current[i] = WrappingSub(below[i], last[i]);
        for (unsigned i = head; i < sampleCnt; ++i)
            current[i] = WrappingSub(below[i], below[i - channelCnt]);
        for (unsigned ch = 0; ch < head; ++ch)
            last[ch] = below[(sampleCnt - 1 - ch) / channelCnt * channelCnt + ch];
        m_width[order] = WidthOf(current, sampleCnt);
        below = current;
    }

    m_bestWidth = SMetric::kMaxSrcBitDepth;
    m_bestOrder = 0;
    for (int32_t order = 0; order < kOrderCnt; ++order) {
        if (m_width[order] < m_bestWidth) {
            m_bestWidth = m_width[order];
            m_bestOrder = order;
        }
    }
}

} // namespace Quarn::Codec::VZ1
