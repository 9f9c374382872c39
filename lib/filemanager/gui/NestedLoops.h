#pragma once

// The nested event loops a view or a pane runs: a box, a dialog, the progress of an unzip.
// An unplug handled inside one disposes of the Manager page's views; a view is then
// destroyed only once no loop of it or of its panes runs, and the code after a loop goes
// no further once its window has been disposed of.

namespace Quarn::FileManager::View {

class CNestedLoops {
public:
    // Counts one loop while it lives.
    class CLoop {
    public:
        explicit CLoop(CNestedLoops& loops) : m_loops(loops) { ++m_loops.m_running; }
        ~CLoop() { --m_loops.m_running; }
        CLoop(const CLoop&) = delete;
        CLoop& operator=(const CLoop&) = delete;

    private:
        CNestedLoops& m_loops;
    };

    bool IsRunning() const { return m_running > 0; }
    void Dispose() { m_disposed = true; }
    bool IsDisposed() const { return m_disposed; }

private:
    int m_running = 0;
    bool m_disposed = false;
};

} // namespace Quarn::FileManager::View
