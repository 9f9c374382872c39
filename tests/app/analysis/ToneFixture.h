#pragma once

#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

namespace TestSupport {

// A sum of sines given as {frequency in Hz, amplitude} pairs.
inline std::vector<float> Tone(int frames, double rate,
                               const std::vector<std::pair<double, double>>& partials) {
    std::vector<float> samples(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        double v = 0.0;
        for (const auto& [frequency, amplitude] : partials)
            v += amplitude * std::sin(2.0 * std::numbers::pi * frequency * i / rate);
        samples[static_cast<size_t>(i)] = static_cast<float>(v);
    }
    return samples;
}

} // namespace TestSupport
