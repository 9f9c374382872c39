#pragma once

#include <wx/timer.h>

#include <algorithm>
#include <chrono>

namespace BenchSupport {

// Writes down the longest time between two of its ticks, which only a handled event loop runs.
class CLoopWatch : public wxTimer {
public:
    using Clock = std::chrono::steady_clock;

    CLoopWatch() { Start(2); }
    void Notify() override {
        const auto now = Clock::now();
        longest = std::max(longest, now - last);
        last = now;
    }
    void Reset() {
        last = Clock::now();
        longest = Clock::duration::zero();
    }
    double LongestMs() const { return std::chrono::duration<double, std::milli>(longest).count(); }

    Clock::time_point last = Clock::now();
    Clock::duration longest{};
};

} // namespace BenchSupport
