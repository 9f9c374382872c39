#pragma once

#include <array>
#include <optional>
#include <vector>

// The scales of the displays drawn under the keys: the per-key gain graph and
// the map view of zone levels.
namespace Kbd {

// One key's share of a width divided evenly among keys.
struct SSegment {
    int xs = 0;
    int xe = 0;
    bool operator==(const SSegment&) const = default;
};

// Divides x0..x1 evenly among count keys. Each key gets the whole part of the
// step, and one pixel more each time the accumulated fraction reaches one, so
// that the segments tile x0..x1 without gaps and the last ends at x1.
std::vector<SSegment> DivideEvenly(int x0, int x1, int count);

// The gain graph: y of a linear gain on a scale where +range dB is the top
// edge, 0 dB the middle and -range dB the bottom edge of a height h.
int GainToY(double gain, int rangeDb, int height);

// The map view shows -20 to +14 dB.
inline constexpr double kMapTopDb = 14.0;
inline constexpr double kMapBottomDb = -20.0;
// y of a level: 1 above the scale, the height below it.
int MapLevelToY(double levelDb, int height);
// y of the +12, +6, 0, -6, -12 and -18 dB lines.
std::array<int, 6> MapLevelLines(int height);
inline constexpr std::array<const char*, 6> kMapLevelLabels = {"+12 dB", "+6 dB",  "0 dB",
                                                               "-6 dB",  "-12 dB", "-18 dB"};
// A sample's level in dB relative to the loudest sample of the instrument; none
// when either peak is 0 (a silent sample, or no enabled stroke), which has no level.
std::optional<double> MapLevel(double peak, double globalPeak, double strokeGain, double globalGain);

} // namespace Kbd
