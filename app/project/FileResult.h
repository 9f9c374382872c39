#pragma once

#include <cstdint>

namespace Project {

// Result of every project-file operation; each code has an error and a suggestion text.
enum class EFileResult : int32_t {
    kSuccess = 0,
    kFileExists = 1,
    kFileNotFound = 2,
    kOpenFailed = 3,
    kParseError = 4,
    kWriteError = 5,
    kUnsupportedFormat = 6,
    kUnsupportedVersion = 7,
    kOutOfRange = 8,
    kInvalidParameter = 9,
    kObsoleteBeta = 10,
};

} // namespace Project
