#include "lib/foundation/thread/MultiThreadBase.h"

namespace Quarn::Thread {

CMultiThreadBase::~CMultiThreadBase() {
    Dispose();
}

void CMultiThreadBase::Init(unsigned taskCount) {
    Dispose();
    m_taskCount = taskCount;
    m_nextTask = 0;
    m_completed = 0;
    m_ended = false;
    m_handler = std::make_unique<CThreadHandler>(eThreadCnt_PerProcessor, *this);
}

bool CMultiThreadBase::StartThreads() {
    while (StartNextThread()) {
    }
    return !m_error;
}

bool CMultiThreadBase::StartNextThread() {
    m_error = false;
    if (!m_handler || m_nextTask >= m_taskCount || !m_handler->CanStartThread()) {
        return false;
    }
    if (m_handler->Start(MultiThread_CreateThread(m_nextTask)) == eSuccess) {
        ++m_nextTask;
        return true;
    }
    m_error = true;
    Cancel(-1);
    return false;
}

void CMultiThreadBase::Cancel(int reason) {
    if (m_ended) {
        return;
    }
    m_reason = reason;
    if (!m_handler) {
        Thread_OnAllCancelled();
        return;
    }
    m_handler->Cancel();
    StartOnce(m_cancelLimitMs);
}

void CMultiThreadBase::Dispose() {
    m_ended = true;
    Stop();
    // An abort already on its way is dropped with the rest.
    DeletePendingEvents();
    m_handler.reset();
}

void CMultiThreadBase::Thread_OnCompleted(EResult result, CThreadBase& worker) {
    if (m_ended) {
        return;
    }
    ++m_completed;
    if (result != eSuccess) {
        MultiThread_OnError(worker);
        return;
    }
    MultiThread_OnCompleted(worker);
    if (m_ended) {
        return;
    }
    if (m_completed < m_taskCount) {
        StartNextThread();
        return;
    }
    if (m_handler->IsCancelled()) {
        // The cancel came first: its abort alone reports the end, so the run never looks successful.
        return;
    }
    m_ended = true;
    MultiThread_OnAllCompleted();
}

void CMultiThreadBase::Thread_OnAllCancelled() {
    if (IsRunning()) {
        Stop();
        StartOnce(kAbortDelayMs);
    }
}

void CMultiThreadBase::Notify() {
    if (m_ended) {
        return;
    }
    m_ended = true;
    // Reported from the event queue rather than from inside the timer's notification, so the receiver may
    // destroy this runner while handling it.
    CallAfter([this, reason = m_reason] { MultiThread_Abort(reason); });
}

} // namespace Quarn::Thread
