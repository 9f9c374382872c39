#pragma once

#include <cstdint>

namespace VAudio {
class CAStroke;
}

namespace Algorithm {

// How far the tone near a rendered position lies from its root key, in cents
// (positive when the tone is flat), from the mean period of a chain of zero
// crossings starting up to 50 root-key periods before the position.
class CEstimateTuning {
public:
    CEstimateTuning(VAudio::CAStroke& rendering, int32_t position);

    double GetResult() const { return m_result; }

    // The position plus the first lag at which the normalised autocorrelation
    // of the 2,000 frames from the position falls after having risen; the
    // position itself for silence or when it never falls after rising.
    static int32_t S_GetAutoCorrelation(VAudio::CAStroke& rendering, int32_t position);

private:
    double m_result = 0.0;
};

} // namespace Algorithm
