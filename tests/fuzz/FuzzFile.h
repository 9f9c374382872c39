#pragma once

// The file readers take a path: each input is written to one scratch file of this
// process, removed when the process ends.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace FuzzFile {

inline const std::string& Path() {
    static const std::string path = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/vesk-fuzz-XXXXXX";
        const int fd = mkstemp(pattern.data());
        if (fd < 0)
            std::abort();
        close(fd);
        std::atexit([] { std::remove(Path().c_str()); });
        return pattern;
    }();
    return path;
}

inline void Write(const uint8_t* data, size_t size) {
    FILE* file = std::fopen(Path().c_str(), "wb");
    if (!file || std::fwrite(data, 1, size, file) != size)
        std::abort();
    std::fclose(file);
}

} // namespace FuzzFile
