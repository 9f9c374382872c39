#pragma once

#include <cstdint>

namespace VAudio {
class CAData;
}

namespace Algorithm {

// Zero crossings of the first channel of a rendering, as fractional rendered
// positions, searched within 200 ms of the position. Each search reads into
// its own buffer, so searches may run side by side.

// The last crossing before the position; the position itself when count is 0
// or none lies in the window.
double FindPreviousZeroCrossing(VAudio::CAData& rendering, int32_t position, unsigned count);
// The first crossing from the position on; the position itself when count is
// 0 or none lies in the window.
double FindNextZeroCrossing(VAudio::CAData& rendering, int32_t position, unsigned count);
// The nearer of the two searches; -1 when the position lies after the rendering's end.
double FindClosestZeroCrossing(VAudio::CAData& rendering, int32_t position);

// The mean of the intervals, within 99 cents of the expected period, of a
// chain of up to 49 crossings spaced one expected period apart from start;
// the expected period when the chain is too short or no interval qualifies.
void EstimatePeriod(VAudio::CAData& rendering, double expected, double start, double& period);

} // namespace Algorithm
