#include "tests/support/LoadScaledClock.h"

#include <algorithm>
#include <cstdlib>
#include <sched.h>

namespace TestSupport {

CLoadScaledClock::CLoadScaledClock() : m_last(std::chrono::steady_clock::now()) {}

double CLoadScaledClock::Seconds() {
    const auto now = std::chrono::steady_clock::now();
    m_seconds += std::chrono::duration<double>(now - m_last).count() / std::max(1.0, LoadPerCore());
    m_last = now;
    return m_seconds;
}

double LoadPerCore() {
    // The average moves slowly: read again at most a few times a second, as the waits poll often.
    thread_local std::chrono::steady_clock::time_point s_read;
    thread_local double s_perCore = 1.0;
    const auto now = std::chrono::steady_clock::now();
    if (now - s_read < std::chrono::milliseconds(250))
        return s_perCore;
    s_read = now;
    double load = 0.0;
    cpu_set_t cores;
    CPU_ZERO(&cores);
    const int count = sched_getaffinity(0, sizeof cores, &cores) == 0 ? CPU_COUNT(&cores) : 1;
    s_perCore = getloadavg(&load, 1) == 1 ? load / std::max(1, count) : 1.0;
    return s_perCore;
}

} // namespace TestSupport
