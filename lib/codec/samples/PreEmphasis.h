#pragma once

#include "lib/codec/VeskSmp.h"

#include <vector>

namespace Quarn::Codec {

// The first-order pre-emphasis filter, per channel over interleaved floats:
// y[n] = (x[n] - mu x[n-1]) / (1 - mu), so a constant input keeps its level.
class CPreEmphasis {
public:
    CPreEmphasis(float* buffer, unsigned frameCnt, unsigned channelCnt, double mu);

    // Filters the buffer in place.
    void Flt();

    // The filter's mu for a stroke's emphasis mode; 0 for a mode that filters nothing.
    static double S_GetMu(Dufa::VeskSmp::EEmphasisMode mode);

private:
    float* m_buffer;
    unsigned m_channelCnt;
    unsigned m_frameCnt;
    double m_mu;
    std::vector<double> m_previous; // the unfiltered input before the next frame, per channel
};

} // namespace Quarn::Codec
