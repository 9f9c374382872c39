#pragma once

namespace Project {

// The value kept within lower..upper. Unlike std::clamp it allows crossed limits: a value
// below lower gives lower, otherwise one above upper gives upper.
inline double ClampNumber(double value, double lower, double upper) {
    if (value < lower)
        return lower;
    if (value > upper)
        return upper;
    return value;
}

} // namespace Project
