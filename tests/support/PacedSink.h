#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>

namespace TestSupport {

// A pipe for the ALSA file device, whose null slave has no clock: a reader thread empties
// it one block at a time with a pause after each read, which paces the stream. Opened for
// reading and writing, the pipe never blocks the device's open and never ends.
class CPacedSink {
public:
    // blockBytes per pause: 19200 bytes every 5 ms is about twenty times real time for 16-bit
    // stereo at 48 kHz. With keepBytes false only the count of non-silent bytes is kept.
    CPacedSink(const std::string& path, bool keepBytes = true, size_t blockBytes = 19200,
               std::chrono::milliseconds pause = std::chrono::milliseconds(5));
    ~CPacedSink();
    CPacedSink(const CPacedSink&) = delete;
    CPacedSink& operator=(const CPacedSink&) = delete;

    // Everything read so far (kept bytes only).
    std::string Bytes();
    // How many of the bytes read so far were not zero.
    size_t NonSilentBytes() const { return m_nonSilent; }

private:
    void Read();

    int m_fd = -1;
    const bool m_keepBytes;
    const size_t m_blockBytes;
    const std::chrono::milliseconds m_pause;
    std::atomic<bool> m_stop{false};
    std::atomic<size_t> m_nonSilent{0};
    std::mutex m_mutex;
    std::string m_bytes;
    std::thread m_reader;
};

} // namespace TestSupport
