/*
 * Turns widths and levels into whole pixels, with y growing downwards from the top edge.
 */
#include "app/kbd/KeyScale.h"

#include <cmath>

namespace Kbd {

std::vector<SSegment> DivideEvenly(int x0, int x1, int count) {
    std::vector<SSegment> segments;
    if (count <= 0)
        return segments;
    segments.reserve(static_cast<size_t>(count));
    const int width = x1 - x0;
    const int whole = width / count;
    // The fraction of the step counted in units of 1/count, so that it adds up exactly.
    const int fraction = width % count;
    int accumulated = 0;
    int xs = x0;
    for (int i = 0; i < count; ++i) {
        accumulated += fraction;
        int xe = xs + whole;
        // Ten pixels for 4 keys give whole 2 and fraction 2, so the widths run 2, 3, 2, 3.
        if (accumulated >= count) {
            ++xe;
            accumulated -= count;
        }
        segments.push_back({xs, xe});
        xs = xe;
    }
    return segments;
}

int GainToY(double gain, int rangeDb, int height) {
    // The gain must be above 0, as its logarithm is infinite there. With a range of 12 and height
    // 100, gain 0.5 lands at 75.
    return static_cast<int>(-20.0 * std::log10(gain) / rangeDb * (height * 0.5) + height / 2);
}

int MapLevelToY(double levelDb, int height) {
    if (levelDb > kMapTopDb)
        return 1;
    if (levelDb < kMapBottomDb)
        return height;
    // For 0 dB and height 340 this is 340 - 200 = 140.
    return height - static_cast<int>((levelDb - kMapBottomDb) * height / (kMapTopDb - kMapBottomDb) + 0.5);
}

std::array<int, 6> MapLevelLines(int height) {
    std::array<int, 6> lines{};
    for (size_t i = 0; i < lines.size(); ++i)
        lines[i] = MapLevelToY(12.0 - 6.0 * static_cast<double>(i), height);
    return lines;
}

std::optional<double> MapLevel(double peak, double globalPeak, double strokeGain, double globalGain) {
    // The negated comparisons also catch NaN peaks, which a plain <= 0 test would let through.
    if (!(peak > 0.0) || !(globalPeak > 0.0))
        return std::nullopt;
    return 20.0 * std::log10(peak * (1.0 / globalPeak) * strokeGain * globalGain);
}

} // namespace Kbd
