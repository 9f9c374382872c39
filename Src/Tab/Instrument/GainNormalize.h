#pragma once

#include <optional>
#include <vector>

// The gains that bring every stroke to the average peak of all strokes, and the
// instrument gain that brings that average back up to the loudest peak of the strokes
// that play.
struct SGainNormalize {
    // One per stroke, in the order of the peaks; none for a silent stroke, which keeps its gain.
    std::vector<std::optional<double>> strokeGains;
    double instrumentGain = 1.0;
};

// peaks: the peak magnitude of every stroke, enabled or not; globalPeak: the largest
// peak of the enabled strokes of the enabled zones. Each gain is held to minGain..maxGain.
// None when nothing plays above silence: there is no level to normalise to.
std::optional<SGainNormalize> NormalizeGains(const std::vector<float>& peaks, double globalPeak,
                                             double minGain, double maxGain);
