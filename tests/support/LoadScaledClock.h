#pragma once

#include <chrono>

namespace TestSupport {

// The clock of a guard against a hang, on a machine that may be loaded: its seconds pass slower by
// the load on each core the test may run on, so that a guard meant to end a hang does not end a
// wait that the load only stretched. On a machine with a core to spare it is the clock.
class CLoadScaledClock {
public:
    CLoadScaledClock();
    // The scaled seconds since the clock was made; each call counts the time since the last one at
    // the load of that moment, so it is called often.
    double Seconds();

private:
    std::chrono::steady_clock::time_point m_last;
    double m_seconds = 0.0;
};

// The processes running or waiting to run (the last minute's average) on each core the test
// process may run on.
double LoadPerCore();

} // namespace TestSupport
