#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

namespace TestSupport {

// A pipe for the capture side of the ALSA file device (its "infile"), whose null slave has no
// clock: a writer thread puts numbered frames into it at a device's pace, which paces the
// capture. Frame n, counted from 1, holds n in its first channel and -n in the others as packed
// 24-bit samples, so that silence the device gives while the pipe is empty is no frame. The pipe
// holds one page, a few milliseconds of sound. Opened for reading and writing, it never blocks
// the device's open and never ends.
class CPacedSource {
public:
    static constexpr int kBlockFrames = 480;
    static constexpr auto kBlockTime = std::chrono::milliseconds(10);

    CPacedSource(const std::string& path, int channels);
    ~CPacedSource();
    CPacedSource(const CPacedSource&) = delete;
    CPacedSource& operator=(const CPacedSource&) = delete;

    // Stops the writer after the block it writes; the frames written until then.
    int64_t Pause();
    void Resume();
    // How many frames the pipe can hold.
    int64_t PipeFrames() const { return m_pipeFrames; }

private:
    void Write();

    const int m_channels;
    int m_fd = -1;
    int64_t m_pipeFrames = 0;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_pauseAsked = false;
    bool m_paused = false;
    bool m_stop = false;
    int64_t m_written = 0;
    std::thread m_writer;
};

} // namespace TestSupport
