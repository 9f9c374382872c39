#include "tests/support/PacedSink.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

namespace TestSupport {

namespace {

// The bytes of the block that are not zero, eight at a time: the sink reads a sound device's
// whole stream, which byte by byte cost the window tests that play a few per cent of their
// processor time in the sanitizer builds.
size_t NonZeroBytes(const char* data, size_t size) {
    constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
    constexpr uint64_t kHigh = 0x8080808080808080ULL;
    size_t count = 0;
    size_t at = 0;
    for (; at + 8 <= size; at += 8) {
        uint64_t word;
        std::memcpy(&word, data + at, 8);
        // A byte's top bit ends up set exactly when the byte is not zero.
        count += static_cast<size_t>(std::popcount((((word & kLow7) + kLow7) | word) & kHigh));
    }
    for (; at < size; ++at)
        count += data[at] != 0;
    return count;
}

} // namespace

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
            m_nonSilent += NonZeroBytes(block.data(), static_cast<size_t>(n));
            if (m_keepBytes) {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_bytes.append(block.data(), static_cast<size_t>(n));
            }
        }
        std::this_thread::sleep_for(m_pause);
    }
}

} // namespace TestSupport
