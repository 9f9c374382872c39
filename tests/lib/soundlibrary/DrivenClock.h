#pragma once

#include "lib/soundlibrary/Settings.h"

#include <atomic>
#include <chrono>
#include <cstdint>

namespace SoundLibraryTest {

// The clock of the transfer bounds, moved only by the test: a bound ends a transfer when
// the test moves the clock past it, and never while the test keeps it still. It has to
// outlive the service whose job thread reads it.
class CDrivenClock {
public:
    void Install() {
        Quarn::SoundLibrary::Timings().now = [this] {
            return Quarn::SoundLibrary::STimings::Clock::time_point(
                std::chrono::milliseconds(m_milliseconds.load()));
        };
    }
    void Advance(std::chrono::milliseconds by) { m_milliseconds += by.count(); }

private:
    std::atomic<int64_t> m_milliseconds{0};
};

} // namespace SoundLibraryTest
