#pragma once

#include "lib/codec/LargeArray.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace Quarn::Codec::VZ1 {

// The state that makes residuals run through a whole stroke: per channel, row k holds the
// last value of the residual of order k - 1 (row 0 is unused). Zero at a stroke's start.
struct SDiffState {
    static constexpr unsigned kMaxChannelCnt = 2;
    std::array<std::array<int32_t, kMaxChannelCnt>, 5> m_last{};
};

// One analysed run of interleaved samples: the residuals of the fixed predictors of
// orders 0 to 4 with the bit width each needs, and the order that needs the fewest bits.
class CChunk {
public:
    static constexpr int32_t kOrderCnt = 5;

    CChunk() = default;
    CChunk(const int32_t* samples, unsigned sampleCnt, unsigned channelCnt, SDiffState& state) {
        Analyze(samples, sampleCnt, channelCnt, state);
    }

    // Analyses the next samples of the stroke, reusing this chunk's storage.
    void Analyze(const int32_t* samples, unsigned sampleCnt, unsigned channelCnt, SDiffState& state);

    unsigned GetSampleCnt() const { return m_sampleCnt; }
    // Order 0 to 4.
    int32_t GetWidth(int32_t order) const { return m_width[order]; }
    const int32_t* GetResiduals(int32_t order) const {
        return m_residuals.data() + std::size_t{m_sampleCnt} * order;
    }
    int32_t GetBestWidth() const { return m_bestWidth; }
    int32_t GetBestOrder() const { return m_bestOrder; }

private:
    CLargeVector<int32_t> m_residuals; // kOrderCnt rows of the sample count
    std::array<int32_t, kOrderCnt> m_width{};
    unsigned m_sampleCnt = 0;
    int32_t m_bestWidth = 0;
    int32_t m_bestOrder = 0;
};

} // namespace Quarn::Codec::VZ1
