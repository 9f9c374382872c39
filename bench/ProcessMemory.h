#pragma once

// The resident memory of the benchmark's own process, as /proc tells it.
#include <cstdlib>
#include <fstream>
#include <string>

namespace BenchSupport {

// Resets the process's resident high-water mark.
inline void ResetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

// A field of /proc/self/status given in kB (VmRSS, VmHWM), in MiB.
inline double StatusMiB(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field + ":", 0) == 0)
            return std::strtod(line.c_str() + field.size() + 1, nullptr) / 1024.0;
    return 0.0;
}

} // namespace BenchSupport
