#include "lib/foundation/thread/ThreadBase.h"

#include <chrono>

namespace Quarn::Thread {

wxDEFINE_EVENT(EVT_WORKER, CWorkerEvent);

CWorkerEvent::CWorkerEvent(int id, CThreadBase& worker) : wxThreadEvent(EVT_WORKER, id), m_worker(&worker) {}

CThreadBase::CThreadBase() : wxThread(wxTHREAD_DETACHED) {}

void CThreadBase::Init(wxEvtHandler* handler, unsigned id) {
    std::lock_guard lock(m_handlerLock);
    m_handler = handler;
    m_id = id;
}

void CThreadBase::Detach() {
    std::lock_guard lock(m_handlerLock);
    m_handler = nullptr;
}

void CThreadBase::Post(int id, int value, const wxString& text) {
    CWorkerEvent event(id, *this);
    event.SetInt(value);
    event.SetString(text);
    // Held while queueing so that the handler cannot be detached and destroyed halfway.
    std::lock_guard lock(m_handlerLock);
    if (m_handler) {
        m_handler->AddPendingEvent(event);
    }
}

void CThreadBase::Post_Started() {
    Post(eEventStarted, 0, wxString());
}

void CThreadBase::Post_Progress(unsigned value) {
    Post(eEventProgress, static_cast<int>(value), wxString());
}

void CThreadBase::Post_Message(const wxString& message) {
    Post(eEventMessage, 0, message);
}

void CThreadBase::Post_Completed(EResult result) {
    Post(eEventCompleted, result, wxString());
}

bool CThreadBase::TestDestroy() {
    return m_endRequested || wxThread::TestDestroy();
}

wxThread::ExitCode CThreadBase::Entry() {
    Post_Started();
    EResult result = eFailure;
    try {
        result = DoThreadedWork();
    } catch (...) {
        // An exception must not escape a detached thread (that ends the process); it is a failed work.
    }
    Post_Completed(result);
    // Stay alive until the main thread has handled the completion, which may still read this worker.
    std::unique_lock lock(m_endLock);
    while (!TestDestroy()) {
        m_endWake.wait_for(lock, std::chrono::milliseconds(kEndPollMs));
    }
    return nullptr;
}

// Signalled while the lock is held: the worker cannot see the request, end and free itself before the
// lock is let go, and nothing here touches the worker after that.
void CThreadBase::RequestEnd() {
    const std::lock_guard lock(m_endLock);
    m_endRequested = true;
    m_endWake.notify_one();
}

} // namespace Quarn::Thread
