#pragma once

#include <wx/event.h>
#include <wx/thread.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace Quarn::Thread {

// Result of one piece of work: 0 is success, any other value is the work's own failure code, which this
// layer passes on unchanged.
enum EResult : int32_t {
    eSuccess = 0,
    // The usual failure: work that failed, or a worker whose thread could not be started.
    eFailure = 2,
};

// Ids of the events a worker posts to its handler.
enum EEventId : int {
    eEventStarted = 201,
    eEventProgress = 202,
    eEventMessage = 203,
    eEventCompleted = 204,
};

class CThreadBase;

// What a worker posts to its handler: the integer is a result or a progress value, the string a message,
// and the worker is the one that posted it. Workers only ever queue these, so they are handled on the
// main thread.
class CWorkerEvent : public wxThreadEvent {
public:
    CWorkerEvent(int id, CThreadBase& worker);

    CThreadBase& GetWorker() const { return *m_worker; }
    wxEvent* Clone() const override { return new CWorkerEvent(*this); }

private:
    CThreadBase* m_worker;
};

wxDECLARE_EVENT(EVT_WORKER, CWorkerEvent);

// One worker thread that runs one piece of work (DoThreadedWork), tells its handler that it started and
// that it completed, and then waits until the main thread asks it to end. It is detached: the toolkit
// frees it once it ends, so nothing may touch it after it was asked to end.
class CThreadBase : public wxThread {
public:
    // How often a finished worker looks whether the toolkit asked it to end (at shut-down); a request of its
    // handler wakes it at once.
    static constexpr unsigned kEndPollMs = 100;

    CThreadBase();

    // Called by the handler that starts this worker; id is the handler's slot number. Not to be confused
    // with the toolkit's GetId(), the operating system's thread id.
    void Init(wxEvtHandler* handler, unsigned id);
    unsigned GetID() const { return m_id; }

    // Asks the work to stop early; the work polls IsCancelled() and decides what that means.
    void Cancel() { m_cancelled = true; }
    bool IsCancelled() const { return m_cancelled; }

    // Queue an event on the handler; without a handler they do nothing.
    void Post_Started();
    void Post_Progress(unsigned value);
    void Post_Message(const wxString& message);
    void Post_Completed(EResult result);

    // True once the main thread asked this worker to end (or the toolkit deletes it at shut-down).
    bool TestDestroy() override;

protected:
    ExitCode Entry() override;
    virtual EResult DoThreadedWork() = 0;

    // Creates the operating-system thread: the one step of starting a worker that can fail for want of
    // resources.
    virtual wxThreadError CreateOSThread() { return Create(); }

private:
    friend class CThreadHandler;

    // Once detached, nothing this worker posts reaches its former handler, which may be gone.
    void Detach();
    // The last thing the main thread may do with this worker: from here on it may end and free itself.
    // The toolkit's Delete() is not used for this since it still touches the thread object after letting
    // go of its lock, when a detached worker may already have freed itself.
    void RequestEnd();

    void Post(int id, int value, const wxString& text);

    std::atomic<bool> m_cancelled{false};
    std::atomic<bool> m_endRequested{false};
    std::mutex m_endLock;
    std::condition_variable m_endWake;
    std::mutex m_handlerLock;
    wxEvtHandler* m_handler = nullptr;
    unsigned m_id = 0;
};

} // namespace Quarn::Thread
