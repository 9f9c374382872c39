#pragma once

// Lets something happen at most once per interval of a clock that keeps running: the
// first time is due once more than the interval has passed since the clock's start.

#include <cstdint>

namespace Quarn::FileManager {

class CThrottle {
public:
    explicit CThrottle(int64_t intervalMs) : m_interval(intervalMs) {}

    // True, and the time noted, when more than the interval passed since the last time.
    bool IsDue(int64_t nowMs) {
        if (nowMs - m_last <= m_interval)
            return false;
        m_last = nowMs;
        return true;
    }

private:
    int64_t m_interval;
    int64_t m_last = 0;
};

} // namespace Quarn::FileManager
