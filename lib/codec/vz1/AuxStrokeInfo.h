#pragma once

#include <atomic>
#include <cstdint>

namespace Quarn::Codec::VZ1 {

// Where a stroke's coded data lies and how it is scaled. The four positions are word offsets from the
// first block header while encoding, absolute word addresses in the payload after reading a stroke section.
struct SAuxStrokeInfo {
    int32_t m_start = 0;
    int32_t m_secondStart = 0;
    int32_t m_loopBegin = 0;
    int32_t m_end = 0;
    int32_t m_refPeak = 0;
    int32_t m_gainShift = 0;
    int32_t m_gainMantissa = 0;
    int32_t m_encodeShift = 0;
    int32_t m_extra = 0;

    // The file-wide normalisation the encoder sets before it writes a file's stroke sections.
    static std::atomic<bool> s_isGlobalNormalize;
    static std::atomic<int32_t> s_globalPeak14;
};

} // namespace Quarn::Codec::VZ1
