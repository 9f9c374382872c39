#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace Quarn::USB {

// The thread of one open device on which its completions run, one after another in the
// order they were posted.
class CCompletionThread {
public:
    CCompletionThread();
    // Runs what is still posted, then ends.
    ~CCompletionThread();
    CCompletionThread(const CCompletionThread&) = delete;
    CCompletionThread& operator=(const CCompletionThread&) = delete;

    void Post(std::function<void()> completion);
    // Every completion posted so far has run.
    bool IsIdle();

private:
    void Run();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_completions;
    bool m_running = false;
    bool m_stop = false;
    std::thread m_thread;
};

} // namespace Quarn::USB
