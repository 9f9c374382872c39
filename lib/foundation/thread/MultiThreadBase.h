#pragma once

#include "lib/foundation/thread/ThreadHandler.h"

#include <wx/timer.h>

#include <memory>

namespace Quarn::Thread {

// Runs a fixed number of numbered tasks on workers, at most one per processor at once, starting the next
// task whenever one completes. A run reports its end exactly once: MultiThread_OnAllCompleted when every
// task completed and no cancel came first, or else MultiThread_Abort with the cancel's reason, 50 ms after
// the last running worker completed or at the latest the cancel limit after the cancel. Completions that
// arrive after the end are dropped, so what the subclass freed in its abort is never handed to it again.
// Everything here runs on the main thread.
class CMultiThreadBase : public wxTimer, public IThreadHandler {
public:
    static constexpr int kCancelLimitMs = 5000;
    static constexpr int kAbortDelayMs = 50;

    CMultiThreadBase() = default;
    ~CMultiThreadBase() override;

    // Prepares a run of taskCount tasks.
    void Init(unsigned taskCount);
    // Starts tasks while slots are free; false when a worker could not be started (the run then ends
    // through MultiThread_Abort with -1).
    bool StartThreads();
    bool StartNextThread();
    // Starts nothing more, tells the running workers to cancel, and ends the run with this reason once they
    // have completed. A second cancel before the end replaces the reason and restarts the limit; a cancel
    // after the end does nothing.
    void Cancel(int reason);
    bool IsError() const { return m_error; }
    // Stops the timer and lets go of the workers still running (they end and free themselves); the run
    // reports nothing more.
    void Dispose();

    // The most tasks that run at once (0 before Init).
    int GetThreadLimit() const { return m_handler ? m_handler->GetLimit() : 0; }
    // How long a cancelled run waits for its running workers before it ends anyway.
    void SetCancelLimit(int ms) { m_cancelLimitMs = ms; }

    void Thread_OnCompleted(EResult result, CThreadBase& worker) override;
    void Thread_OnAllCancelled() override;

protected:
    void Notify() override;

    // A new worker for the task with this index; the handler owns it from then on.
    virtual CThreadBase* MultiThread_CreateThread(unsigned task) = 0;
    virtual void MultiThread_OnCompleted(CThreadBase& worker) = 0;
    virtual void MultiThread_OnAllCompleted() = 0;
    // A task failed; its failure code is the subclass's to read from the worker. The other tasks go on
    // until the subclass cancels.
    virtual void MultiThread_OnError(CThreadBase& worker) = 0;
    virtual void MultiThread_Abort(int reason) = 0;

private:
    std::unique_ptr<CThreadHandler> m_handler;
    unsigned m_taskCount = 0;
    unsigned m_nextTask = 0;
    unsigned m_completed = 0;
    bool m_error = false;
    int m_reason = 0;
    // The run has reported its end, or was disposed.
    bool m_ended = false;
    int m_cancelLimitMs = kCancelLimitMs;
};

} // namespace Quarn::Thread
