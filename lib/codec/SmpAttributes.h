#pragma once

#include <cstdint>

namespace Quarn::Codec {

// The audio properties of one stroke's sample stream. Positions count interleaved
// samples (frames times channels) from the stroke's start, which is always 0.
struct SSmpAttributes {
    int32_t m_sampleRate = 0;  // Hz
    int32_t m_channelCnt = 0;  // 1 or 2
    int32_t m_srcBitDepth = 0; // bits per sample of the integer samples
    int32_t m_secondStart = 0;
    int32_t m_loopBegin = 0;
    int32_t m_loopEnd = 0;     // also the end of the stream
    int32_t m_srcPeakRef = 0;  // signed extreme before pre-emphasis, at the source bit depth
    int32_t m_srcPeakTrue = 0; // the same after pre-emphasis
};

} // namespace Quarn::Codec
