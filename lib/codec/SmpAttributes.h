#pragma once

#include <cstdint>

namespace Quarn::Codec {

// The audio properties of one stroke's sample stream. Positions count interleaved samples from the start.
struct SSmpAttributes {
    int32_t m_sampleRate = 0;
    int32_t m_channelCnt = 0;
    int32_t m_srcBitDepth = 0;
    int32_t m_secondStart = 0;
    int32_t m_loopBegin = 0;
    // Also the end of the stream.
    int32_t m_loopEnd = 0;
    // The signed sample of largest magnitude before and after pre-emphasis, at the source bit depth.
    int32_t m_srcPeakRef = 0;
    int32_t m_srcPeakTrue = 0;
};

} // namespace Quarn::Codec
