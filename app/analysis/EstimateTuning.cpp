/*
 * Compares the measured period of a rendered tone with the period its root key calls for and
 * expresses the ratio in cents. A separate static helper looks for the first repeat by
 * autocorrelation.
 */
#include "app/analysis/EstimateTuning.h"

#include "app/analysis/ZeroCrossing.h"
#include "app/audio/AStroke.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Algorithm {

namespace {

constexpr double kLeadPeriods = 50.0;
constexpr int32_t kWindow = 1000;

} // namespace

CEstimateTuning::CEstimateTuning(VAudio::CAStroke& rendering, int32_t position) {
    const double root = rendering.GetRootKeyFreq();
    if (!(root > 0.0))
        return;
    const double expected = rendering.GetSampleRate() / root;
    // At 48000 Hz and a 440 Hz root the expected period is 109.09 frames, so position 20000 gives
    // 14545 here; a mean period of 110 then yields about +14.4 cents.
    const auto from = static_cast<int32_t>(std::max(expected, position - kLeadPeriods * expected));
    double period = expected;
    EstimatePeriod(rendering, expected, FindClosestZeroCrossing(rendering, from), period);
    m_result = 1200.0 * std::log2(period / expected);
}

int32_t CEstimateTuning::S_GetAutoCorrelation(VAudio::CAStroke& rendering, int32_t position) {
    std::vector<float> x(2 * static_cast<size_t>(kWindow), 0.0f);
    rendering.InitBufferRead(VAudio::kReadCh0, position);
    rendering.GetNextBuffer(2 * kWindow, x.data());
    rendering.EndBufferRead();
    auto correlation = [&](int32_t lag) {
        double sum = 0.0;
        for (int32_t i = 0; i < kWindow; ++i)
            sum += static_cast<double>(x[static_cast<size_t>(i)]) * x[static_cast<size_t>(i + lag)];
        return sum;
    };
    const double r0 = correlation(0);
    if (!(r0 > 0.0))
        return position;
    bool rising = false;
    double previous = 1.0;
    // previous starts at 1, the normalised value of lag 0, so the initial fall is passed over.
    // Values of 0.6, 0.2, 0.5, 0.9 and 0.8 at lags 1 to 5 return position + 5. Keeping lag below
    // kWindow keeps i + lag inside the 2000 samples.
    for (int32_t lag = 1; lag < kWindow; ++lag) {
        const double r = correlation(lag) / r0;
        if (r > previous)
            rising = true;
        else if (rising && r < previous)
            return position + lag;
        previous = r;
    }
    return position;
}

} // namespace Algorithm
