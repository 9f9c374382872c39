#pragma once

#include "app/projectmanager/ProjectHost.h"

#include <cstdint>

// One step of a long operation with its slice [start, end] of the progress bar (0 to 100).
struct CWeightedProgress {
    IProjectHost& host;
    int32_t start;
    int32_t end;

    // Done k of n items: start + (k / n * 100) / 100 * (end - start), truncated.
    void Set(int64_t done, int64_t count) const {
        if (count <= 0)
            return;
        const double percent = static_cast<double>(done) / static_cast<double>(count) * 100.0;
        host.SetProgress(start + static_cast<int32_t>(percent / 100.0 * (end - start)));
    }
};
