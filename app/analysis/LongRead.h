#pragma once

#include <cstdint>
#include <functional>
#include <utility>

namespace Algorithm {

// The reads of an analysis through a file of any length, on the main thread: after every
// kFramesPerTurn frames they ask whether to go on, and whoever answers (an import's progress) lets
// the window have its turn first and answers false once the user cancelled. Stopped once, the
// reads stay stopped. Without anybody to ask they never stop.
class CLongRead {
public:
    // Nearly three seconds of a 48 kHz file, read and checked in a few milliseconds.
    static constexpr int64_t kFramesPerTurn = int64_t{1} << 17;

    CLongRead() = default;
    explicit CLongRead(std::function<bool()> goOn) : m_goOn(std::move(goOn)) {}

    // Counts frames just read; false once the answer was to stop.
    bool Read(int64_t frames) {
        m_frames += frames;
        if (m_goOn && !m_stopped && m_frames >= kFramesPerTurn) {
            m_frames -= kFramesPerTurn;
            m_stopped = !m_goOn();
        }
        return !m_stopped;
    }
    bool Stopped() const { return m_stopped; }

private:
    std::function<bool()> m_goOn;
    int64_t m_frames = 0;
    bool m_stopped = false;
};

} // namespace Algorithm
