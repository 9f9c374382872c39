#include "lib/usb/CompletionThread.h"

namespace Quarn::USB {

CCompletionThread::CCompletionThread() : m_thread([this] { Run(); }) {}

CCompletionThread::~CCompletionThread() {
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void CCompletionThread::Post(std::function<void()> completion) {
    {
        std::lock_guard lock(m_mutex);
        m_completions.push_back(std::move(completion));
    }
    m_wake.notify_all();
}

bool CCompletionThread::IsIdle() {
    std::lock_guard lock(m_mutex);
    return !m_running && m_completions.empty();
}

void CCompletionThread::Run() {
    std::unique_lock lock(m_mutex);
    while (true) {
        m_wake.wait(lock, [this] { return m_stop || !m_completions.empty(); });
        if (m_completions.empty())
            return;
        auto completion = std::move(m_completions.front());
        m_completions.pop_front();
        m_running = true;
        lock.unlock();
        completion();
        lock.lock();
        m_running = false;
    }
}

} // namespace Quarn::USB
