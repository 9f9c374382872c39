#pragma once

#include "lib/foundation/thread/ThreadBase.h"

#include <wx/event.h>

#include <array>
#include <cstdint>
#include <memory>

namespace Quarn::Thread {

// How many workers a handler may run at once; 0 means one per processor.
enum EThreadCnt : uint32_t {
    eThreadCnt_PerProcessor = 0,
};

// Never more workers than this run at once for one handler.
constexpr int kMaxThreads = 128;

// The number of workers a handler asked for count runs at once on a machine that reports the given number
// of processors (-1 when it reports none).
int ComputeThreadLimit(EThreadCnt count, int processors);

// Receives, on the main thread, what the workers of a handler report.
class IThreadHandler {
public:
    virtual ~IThreadHandler() = default;

    // A worker completed its work with this result. The worker's slot is already free, so the receiver may
    // start the next worker from here; the worker is asked to end right after this call.
    virtual void Thread_OnCompleted(EResult result, CThreadBase& worker) = 0;
    // The last running worker of a cancelled handler completed.
    virtual void Thread_OnAllCancelled() = 0;
};

// Owns up to 128 running workers on the main thread: starts them, receives their events and reports to its
// receiver. Workers are never waited for: each is asked to end and frees itself.
class CThreadHandler : public wxEvtHandler {
public:
    CThreadHandler(EThreadCnt count, IThreadHandler& receiver);
    ~CThreadHandler() override;

    // Answers eSuccess when the worker runs, or eFailure when it could not (no free slot, or its thread could
    // not be created); a worker that did not run has been freed. Start a worker only while CanStartThread().
    EResult Start(CThreadBase* worker);

    bool CanStartThread() const { return m_running < m_limit && !m_cancelled; }
    bool IsWorking() const { return m_running != 0; }
    bool IsCancelled() const { return m_cancelled; }
    int GetLimit() const { return m_limit; }

    // Final: a cancelled handler starts nothing more. Every running worker is told to cancel.
    void Cancel();

    // Frees the worker's slot and lowers the running count, without asking it to end.
    void Remove(CThreadBase* worker);
    // Asks the worker to end, leaving the slots as they are.
    void Delete(CThreadBase* worker);
    // Empties every slot, leaving the running count as it is.
    void Init();
    // Lets go of every running worker: each is asked to end and nothing it reports arrives any more.
    void Dispose();

private:
    void OnStarted(CWorkerEvent& event);
    void OnCompleted(CWorkerEvent& event);

    IThreadHandler& m_receiver;
    int m_running = 0;
    bool m_cancelled = false;
    std::array<CThreadBase*, kMaxThreads> m_slots{};
    int m_limit;
    // Lets a completion notice whether the receiver destroyed this handler during its call.
    std::shared_ptr<int> m_lifeToken = std::make_shared<int>(0);
};

} // namespace Quarn::Thread
