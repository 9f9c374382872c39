#pragma once

#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

namespace TestSupport {

// The sample rate of the test tones, and a tone of 3 s at that rate.
inline constexpr double kToneRate = 44100.0;
inline constexpr int kToneFrames = 132300;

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
