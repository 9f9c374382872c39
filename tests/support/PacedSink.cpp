#include "tests/support/PacedSink.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

namespace TestSupport {

CPacedSink::CPacedSink(const std::string& path, bool keepBytes, size_t blockBytes,
                       std::chrono::milliseconds pause)
    : m_keepBytes(keepBytes), m_blockBytes(blockBytes), m_pause(pause) {
    mkfifo(path.c_str(), 0600);
    m_fd = open(path.c_str(), O_RDWR | O_NONBLOCK);
    m_reader = std::thread([this] { Read(); });
}

CPacedSink::~CPacedSink() {
    m_stop = true;
    m_reader.join();
    close(m_fd);
}

std::string CPacedSink::Bytes() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_bytes;
}

void CPacedSink::Read() {
    std::vector<char> block(m_blockBytes);
    while (!m_stop) {
        const ssize_t n = read(m_fd, block.data(), block.size());
        if (n > 0) {
            m_nonSilent += static_cast<size_t>(
                std::count_if(block.begin(), block.begin() + n, [](char c) { return c != 0; }));
            if (m_keepBytes) {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_bytes.append(block.data(), static_cast<size_t>(n));
            }
        }
        std::this_thread::sleep_for(m_pause);
    }
}

} // namespace TestSupport
