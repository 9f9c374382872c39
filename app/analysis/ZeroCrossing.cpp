/*
 * Finds where the first channel changes sign and measures a tone's period from the distances
 * between such places. Each directional search reads one window and walks away from the position
 * until Crossing reports a hit; the closest search runs both and picks one result. EstimatePeriod
 * chains closest searches and averages the plausible intervals.
 */
#include "app/analysis/ZeroCrossing.h"

#include "app/audio/AData.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Algorithm {

namespace {

constexpr int32_t kMaxWindow = 20480;
constexpr int kMaxChain = 49;
constexpr double kPeriodLow = 0.9444196733550676;
constexpr double kPeriodHigh = 1.0588513011884666;

int32_t SearchWindow(const VAudio::CAData& rendering) {
    // 48000 Hz gives 9600 frames; the cap takes over above 102400 Hz.
    const auto w = static_cast<int32_t>(0.2 * static_cast<float>(rendering.GetSampleRate()));
    return std::clamp(w, int32_t{0}, kMaxWindow);
}

// Frames the read leaves unwritten stay zero, and Crossing takes a zero as a crossing.
std::vector<float> ReadFirstChannel(VAudio::CAData& rendering, int32_t from, int32_t frames) {
    std::vector<float> samples(static_cast<size_t>(frames), 0.0f);
    rendering.InitBufferRead(VAudio::kReadCh0, from);
    rendering.GetNextBuffer(frames, samples.data());
    rendering.EndBufferRead();
    return samples;
}

// The crossing between the neighbouring values a (at base) and b, if any.
bool Crossing(float a, float b, int32_t base, double& out) {
    if (a * b < 0.0f) {
        // Linear interpolation: 0.2 at frame 10 and -0.6 at frame 11 cross at 10 + 0.2 / 0.8 =
        // 10.25.
        out = base + a / (a - b);
        return true;
    }
    if (a == 0.0f) {
        out = base;
        return true;
    }
    return false;
}

} // namespace

double FindPreviousZeroCrossing(VAudio::CAData& rendering, int32_t position, unsigned count) {
    const int32_t w = SearchWindow(rendering);
    // A window of fewer than two frames holds no pair to compare.
    if (count == 0 || w < 2)
        return position;
    const std::vector<float> x = ReadFirstChannel(rendering, position - w + 1, w);
    double result = position;
    // x[w - 1] is the frame at the position.
    for (int32_t i = -1; i >= -(w - 1); --i)
        if (Crossing(x[w - 1 + i], x[w + i], position + i, result))
            break;
    return result;
}

double FindNextZeroCrossing(VAudio::CAData& rendering, int32_t position, unsigned count) {
    const int32_t w = SearchWindow(rendering);
    if (count == 0 || w < 2)
        return position;
    const std::vector<float> x = ReadFirstChannel(rendering, position, w);
    double result = position;
    for (int32_t i = 0; i <= w - 2; ++i)
        if (Crossing(x[i], x[i + 1], position + i, result))
            break;
    return result;
}

double FindClosestZeroCrossing(VAudio::CAData& rendering, int32_t position) {
    if (position > rendering.GetLength())
        return -1.0;
    // The two searches overlap around the position and may swap sides there: with crossings at
    // 98.5 and 100.25 and position 100, previous is 100.25 and next is 98.5, so 100.25 is
    // returned.
    const double previous = FindPreviousZeroCrossing(rendering, position + 3, 1);
    const double next = FindNextZeroCrossing(rendering, position - 3, 1);
    return std::abs(previous - position) < std::abs(next - position) ? previous : next;
}

void EstimatePeriod(VAudio::CAData& rendering, double expected, double start, double& period) {
    std::vector<double> chain;
    for (double at = start; static_cast<int>(chain.size()) < kMaxChain;) {
        // Stepping on from the crossing just found, not from a multiple of the expected period,
        // keeps a slightly detuned tone from drifting away from the search.
        const double z = FindClosestZeroCrossing(rendering, static_cast<int32_t>(at + expected));
        if (z == -1.0)
            break;
        chain.push_back(z);
        at = z;
    }
    period = expected;
    if (chain.size() < 2)
        return;
    double sum = 0.0;
    int accepted = 0;
    double previous = start;
    for (size_t k = 0; k + 1 < chain.size(); ++k) {
        const double interval = chain[k] - previous;
        previous = chain[k];
        // Keeps skipped or extra crossings out of the mean: with 100 expected, intervals of 101,
        // 98 and 131 give 99.5, because 131 is rejected.
        if (interval >= kPeriodLow * expected && interval <= kPeriodHigh * expected) {
            sum += interval;
            ++accepted;
        }
    }
    if (accepted > 0)
        period = sum / accepted;
}

} // namespace Algorithm
