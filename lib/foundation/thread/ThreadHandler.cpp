#include "lib/foundation/thread/ThreadHandler.h"

#include "lib/foundation/thread/Processors.h"

#include <algorithm>

namespace Quarn::Thread {

int ComputeThreadLimit(EThreadCnt count, int processors) {
    const int wanted = count == eThreadCnt_PerProcessor
                           ? processors
                           : static_cast<int>(std::min<uint32_t>(count, kMaxThreads));
    return std::clamp(wanted, 1, kMaxThreads);
}

CThreadHandler::CThreadHandler(EThreadCnt count, IThreadHandler& receiver)
    : m_receiver(receiver), m_limit(ComputeThreadLimit(count, GetUsableProcessorCount())) {
    Bind(EVT_WORKER, &CThreadHandler::OnStarted, this, eEventStarted);
    Bind(EVT_WORKER, &CThreadHandler::OnCompleted, this, eEventCompleted);
}

CThreadHandler::~CThreadHandler() {
    Dispose();
}

EResult CThreadHandler::Start(CThreadBase* worker) {
    if (!worker) {
        return eFailure;
    }
    const auto slot = std::find(m_slots.begin(), m_slots.end(), nullptr);
    if (slot == m_slots.end()) {
        delete worker;
        return eFailure;
    }
    *slot = worker;
    worker->Init(this, static_cast<unsigned>(slot - m_slots.begin()));
    if (worker->CreateOSThread() != wxTHREAD_NO_ERROR) {
        // It never ran, so nobody else will free it.
        *slot = nullptr;
        delete worker;
        return eFailure;
    }
    ++m_running;
    worker->Run();
    return eSuccess;
}

void CThreadHandler::Cancel() {
    m_cancelled = true;
    for (CThreadBase* worker : m_slots) {
        if (worker) {
            worker->Cancel();
        }
    }
}

void CThreadHandler::Remove(CThreadBase* worker) {
    // Found by address, so a worker that is no longer in a slot is never counted twice.
    const auto slot = std::find(m_slots.begin(), m_slots.end(), worker);
    if (worker && slot != m_slots.end()) {
        *slot = nullptr;
        --m_running;
    }
}

void CThreadHandler::Delete(CThreadBase* worker) {
    if (worker) {
        worker->RequestEnd();
    }
}

void CThreadHandler::Init() {
    m_slots.fill(nullptr);
}

void CThreadHandler::Dispose() {
    for (CThreadBase*& worker : m_slots) {
        if (worker) {
            worker->Detach();
            worker->RequestEnd();
            worker = nullptr;
            --m_running;
        }
    }
    // Events already queued name workers that may free themselves any moment now.
    DeletePendingEvents();
}

void CThreadHandler::OnStarted(CWorkerEvent&) {}

void CThreadHandler::OnCompleted(CWorkerEvent& event) {
    CThreadBase& worker = event.GetWorker();
    Remove(&worker);
    const std::weak_ptr<int> alive = m_lifeToken;
    m_receiver.Thread_OnCompleted(static_cast<EResult>(event.GetInt()), worker);
    // The worker waits for this, whatever became of the handler during the call.
    worker.RequestEnd();
    if (alive.expired()) {
        return;
    }
    if (m_cancelled && m_running == 0) {
        m_receiver.Thread_OnAllCancelled();
    }
}

} // namespace Quarn::Thread
