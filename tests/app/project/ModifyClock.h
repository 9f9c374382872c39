#pragma once

#include <wx/time.h>

#include <cstdint>

// Seconds on the clock that modification times are stamped from. std::time() reads a
// coarser clock that may still show the previous second.
inline int64_t ModifyClockSeconds() {
    return wxGetUTCTimeMillis().GetValue() / 1000;
}
