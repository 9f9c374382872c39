/*
 * Writes a numbered signal into a named pipe, block by block at a steady pace, from a thread of
 * its own. Pausing is a handshake: the caller sets a flag, and the writer confirms it between two
 * blocks. One mutex guards the flags and the frame count, and one condition variable wakes both
 * sides.
 */
#include "tests/support/PacedSource.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace TestSupport {

namespace {

constexpr int kSampleBytes = 3;

// Lowest byte first, low 24 bits only: 258 becomes 02 01 00, and -1 becomes FF FF FF.
void PutSample(std::vector<unsigned char>& bytes, size_t at, int32_t value) {
    for (int b = 0; b < kSampleBytes; ++b)
        bytes[at + size_t(b)] = static_cast<unsigned char>(uint32_t(value) >> (8 * b));
}

} // namespace

CPacedSource::CPacedSource(const std::string& path, int channels) : m_channels(channels) {
    mkfifo(path.c_str(), 0600);
    // Open for both directions, the pipe needs no reader to open and raises no SIGPIPE when one
    // leaves.
    m_fd = open(path.c_str(), O_RDWR | O_NONBLOCK);
    // The kernel may round the size up, so it is read back. 4096 bytes hold 682 whole stereo
    // frames of 6 bytes.
    const int pipeBytes = fcntl(m_fd, F_SETPIPE_SZ, 4096) > 0 ? fcntl(m_fd, F_GETPIPE_SZ) : 65536;
    m_pipeFrames = pipeBytes / (kSampleBytes * m_channels);
    m_writer = std::thread([this] { Write(); });
}

CPacedSource::~CPacedSource() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
        m_pauseAsked = false;
    }
    m_changed.notify_all();
    m_writer.join();
    close(m_fd);
}

// A block still waiting for room goes in first, so the count returned covers whole blocks and
// stands until Resume.
int64_t CPacedSource::Pause() {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_pauseAsked = true;
    m_changed.wait(lock, [this] { return m_paused; });
    return m_written;
}

void CPacedSource::Resume() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_pauseAsked = false;
    }
    m_changed.notify_all();
}

void CPacedSource::Write() {
    const size_t frameBytes = size_t(kSampleBytes * m_channels);
    std::vector<unsigned char> block(frameBytes * kBlockFrames);
    auto next = std::chrono::steady_clock::now();
    int64_t frame = 0;
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            if (m_pauseAsked) {
                m_paused = true;
                m_changed.notify_all();
                m_changed.wait(lock, [this] { return !m_pauseAsked || m_stop; });
                m_paused = false;
                // Starts the schedule afresh; otherwise the writer would rush out blocks to make
                // up for the pause.
                next = std::chrono::steady_clock::now();
            }
            if (m_stop)
                return;
        }
        for (size_t i = 0; i < kBlockFrames; ++i) {
            // Numbers start at 1, so no frame looks like silence: frame 5 in stereo is 5 and -5.
            const auto n = static_cast<int32_t>(++frame);
            for (int ch = 0; ch < m_channels; ++ch)
                PutSample(block, i * frameBytes + size_t(ch * kSampleBytes), ch == 0 ? n : -n);
        }
        // One block is less than the pipe's atomic size: it goes in whole, once there is room.
        // The wait for room gives way to the end, which may come after the device has gone.
        while (write(m_fd, block.data(), block.size()) != ssize_t(block.size())) {
            pollfd room{m_fd, POLLOUT, 0};
            poll(&room, 1, 10);
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_stop)
                return;
        }
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_written = frame;
        }
        // Counted from the last due time, not from now, so the time spent writing does not add up
        // as drift.
        next += kBlockTime;
        std::this_thread::sleep_until(next);
    }
}

} // namespace TestSupport
