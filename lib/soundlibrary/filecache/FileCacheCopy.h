#pragma once

// The asynchronous copy out of the file cache: one worker thread copies the cached file
// to its target, and the job reports the end to the cache on the main thread.

#include "lib/foundation/thread/ThreadHandler.h"

#include <wx/string.h>

namespace Quarn::FileManager {

class ICopyAsync;

class CCopyThread : public Thread::CThreadBase {
public:
    CCopyThread(const wxString& source, const wxString& destination)
        : m_source(source), m_destination(destination) {}

protected:
    // 0 when the whole file reached the destination, else 2.
    Thread::EResult DoThreadedWork() override;

private:
    const wxString m_source;
    const wxString m_destination;
};

class CCopyAsync : public Thread::CThreadHandler, public Thread::IThreadHandler {
public:
    explicit CCopyAsync(ICopyAsync& owner) : CThreadHandler(Thread::EThreadCnt{1}, *this), m_owner(owner) {}

    // Starts the worker (taking it over); false when it could not run.
    bool Start(CCopyThread* thread);
    bool IsSuccess() const { return m_success; }

    void Thread_OnCompleted(Thread::EResult result, Thread::CThreadBase& worker) override;
    void Thread_OnAllCancelled() override {}

private:
    ICopyAsync& m_owner;
    bool m_success = false;
};

} // namespace Quarn::FileManager
