/*
 * Limits a double before casting it to int, since an out-of-range cast is undefined behaviour in
 * C++.
 */
#include "Src/Panel/Graph/PlotHost.h"

#include <cmath>

namespace Plot {

int S_ToPixel(double value) {
    constexpr double kLimit = 1e9;
    if (std::isnan(value))
        return 0;
    if (value > kLimit)
        return static_cast<int>(kLimit);
    if (value < -kLimit)
        return static_cast<int>(-kLimit);
    return static_cast<int>(value);
}

} // namespace Plot
