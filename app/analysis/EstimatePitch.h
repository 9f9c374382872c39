#pragma once

#include "app/audio/Types.h"

#include <cstdint>

namespace Algorithm {

// A spectral peak as a frequency interval in Hz.
struct SPeak {
    float lo = 0.0f;
    float hi = 0.0f;
};

// One candidate fundamental interval and the number of earlier candidates it
// overlaps, plus one.
struct SHistogramEntry {
    int count = 0;
    float lo = 0.0f;
    float hi = 0.0f;
};

// The fundamental frequency of a block of mono samples and how periodic the
// block is (0 to 1). A pitch that is not positive means no pitch was found;
// its quality is then 0.
class CEstimatePitchBase {
public:
    double GetPitch() const { return m_pitch; }
    float GetQuality() const { return m_quality; }

    // The analysis block length at the rate: the largest power of two not
    // above 0.4 x rate (0 for a rate that is not positive).
    static int32_t S_GetBlockLength(double rate);
    // The analysis block of the region: a quarter second in, pulled back to
    // end at the region's end, never before frame 0.
    static VAudio::SFrmRange S_GetEstimateRange(double rate, int32_t begin, int32_t end);

    void PitchEstimate(double rate, const float* block, int32_t count);
    // The spectral estimate in Hz (0 when there is none); writes the bin width.
    static double SpectralMap(double rate, const float* block, int32_t count, double& binWidth);
    // Refines the spectral estimate f0 by autocorrelation; stores pitch and quality.
    void ACF(double rate, double f0, const float* block, int32_t count, double binWidth);

protected:
    CEstimatePitchBase() = default;

private:
    double m_pitch = 0.0;
    float m_quality = 0.0f;
};

} // namespace Algorithm
