#pragma once

#include <sys/resource.h>

#include <csignal>

namespace TestSupport {

// Makes the disk "full" for this process while it lives: a file cannot grow beyond the limit
// (writes past it fail instead of raising SIGXFSZ). The previous limit comes back afterwards.
class CFileSizeLimit {
public:
    explicit CFileSizeLimit(rlim_t bytes) {
        signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_saved);
        rlimit limited = m_saved;
        limited.rlim_cur = bytes;
        m_set = setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }
    ~CFileSizeLimit() { setrlimit(RLIMIT_FSIZE, &m_saved); }
    CFileSizeLimit(const CFileSizeLimit&) = delete;
    CFileSizeLimit& operator=(const CFileSizeLimit&) = delete;

    // Whether the limit took effect.
    bool IsSet() const { return m_set; }

private:
    rlimit m_saved{};
    bool m_set = false;
};

} // namespace TestSupport
