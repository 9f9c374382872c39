/*
 * Runs queued jobs one at a time on a job thread and passes their results to listeners, sinks and
 * the main thread. m_mutex guards the queue and the running job; m_callMutex is held across calls
 * to listeners and the status sink, so withdrawing one waits for its call to end. Where both are
 * needed, m_callMutex is taken first, or two threads could deadlock. Boxes and log lines travel as
 * events to m_mainThread.
 */
#include "lib/soundlibrary/SoundLibrary.h"

#include "app/core/DialogService.h"
#include "lib/filemanager/InstrumentList.h"
#include "lib/foundation/filesystem/FileSystemFix.h"
#include "lib/foundation/filesystem/StdPaths.h"
#include "lib/soundlibrary/HttpDownload.h"

#include <wx/app.h>
#include <wx/log.h>

#include <chrono>
#include <memory>

namespace Quarn::SoundLibrary {

namespace {

std::unique_ptr<CSoundLibrary> s_soundLibrary;

wxDEFINE_EVENT(EVT_SOUNDLIBRARY_MESSAGES, wxThreadEvent);
wxDEFINE_EVENT(EVT_SOUNDLIBRARY_LOG, wxThreadEvent);

} // namespace

// Creation is not locked, so the first call has to be over before other threads ask.
CSoundLibrary& CSoundLibrary::S_Get() {
    if (!s_soundLibrary)
        s_soundLibrary = std::make_unique<CSoundLibrary>(FileSystem::CStdPaths::S_Get().GetFolder_UserData());
    return *s_soundLibrary;
}

void CSoundLibrary::S_Destroy() {
    s_soundLibrary.reset();
}

CSoundLibrary::CSoundLibrary(const FileSystem::CFolder& userData)
    : CSoundLibrary(userData, nullptr, nullptr) {}

CSoundLibrary::CSoundLibrary(const FileSystem::CFolder& userData, IStatusBarDispatcher* statusBar,
                             ISoundLibraryListener* listener)
    : m_tempFolder(userData.GetFullPath() + "/DownloadTemp/"),
      m_cataloguePath(userData.GetFullPath() + "/tolvane.xml") {
    // Bound before anything can post an event, including the folder failure below.
    m_mainThread.Bind(EVT_SOUNDLIBRARY_MESSAGES, &CSoundLibrary::OnMessages, this);
    m_mainThread.Bind(EVT_SOUNDLIBRARY_LOG,
                      [](wxThreadEvent& event) { wxLogWarning("%s", event.GetString()); });
    const bool madeTempFolder = [this] {
        wxLogNull quiet; // the box below says it
        return FileSystem::Fix_CreateDir(m_tempFolder);
    }();
    if (!madeTempFolder)
        ShowOnMainThread(
            {{wxString::Format("Error initializing Sound Library. Can not create directory %s", m_tempFolder),
              "Error Initializing Sound Library"}});
    // Made here, so that the list asks for its folder on this thread (the main thread).
    CInstrumentList::S_Get();
    InitHttp();
    SetStatusBar(statusBar);
    if (listener)
        AddListener(listener);
    // Set before the thread exists: its loop would otherwise end at once. The sinks above are in
    // place by then too.
    m_running = true;
    m_thread = std::thread(JobThreadFunction, this);
    // The copy from an earlier run is read first, on the job thread, then refreshed.
    SoundLibraryJob start;
    start.work = [this] {
        ParseXml();
        // A stop during the parse skips the refresh.
        if (m_running)
            RunRefresh(false, true);
    };
    EnqueueJob(start);
}

// The thread is joined first, because a running transfer still uses libcurl.
CSoundLibrary::~CSoundLibrary() {
    StopBackgroundThreads();
    CleanupHttp();
}

// May run twice, explicitly and from the destructor: after the first join the thread is no longer
// joinable. The job thread itself cannot call it, as it would join itself.
void CSoundLibrary::StopBackgroundThreads() {
    {
        // Under the lock, so the idle wait cannot miss the stop.
        std::lock_guard lock(m_mutex);
        m_running = false;
        m_queue.clear();
        m_abortCurlTransfer = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void CSoundLibrary::JobThreadFunction(CSoundLibrary* library) {
    // The toolkit's log of this thread stays off: the jobs report their failures in
    // their own texts, and a log kept for the main thread would outlive the service.
    wxLogNull quiet;
    while (library->m_running) {
        SoundLibraryJob job;
        if (library->DequeueJob(job)) {
            {
                // m_currentJob is a copy, so RemoveListener can clear its listener while the work
                // runs. The work runs without this lock, so other threads can go on queueing.
                std::lock_guard lock(library->m_mutex);
                library->m_currentJob = job;
            }
            job.work();
            std::lock_guard lock(library->m_mutex);
            library->m_currentJob = SoundLibraryJob();
        } else {
            // Idle: look again in a second, so that jobs enqueued together in the meantime
            // start as one batch. Only a stop ends the wait early.
            std::unique_lock lock(library->m_mutex);
            library->m_wake.wait_for(lock, std::chrono::seconds(1),
                                     [library] { return !library->m_running; });
        }
    }
}

// Does not wake the thread: the job is found after the running one or at the next idle look. The
// total counts jobs since the queue was last found empty, so with three queued and two taken it is
// still 3 with 1 pending.
void CSoundLibrary::EnqueueJob(const SoundLibraryJob& job) {
    std::lock_guard lock(m_mutex);
    m_abortCurlTransfer = false;
    if (m_queue.empty())
        m_batchStarting = true;
    m_queue.push_back(job);
    ++m_batchTotal;
}

bool CSoundLibrary::DequeueJob(SoundLibraryJob& job) {
    std::lock_guard lock(m_mutex);
    // A pending abort is used up here and answers false once, even with jobs queued.
    if (m_abortCurlTransfer) {
        m_abortCurlTransfer = false;
        return false;
    }
    // Reached only after the last job has finished, so that job still counts in its batch while it
    // runs.
    if (m_queue.empty()) {
        m_batchTotal = 0;
        return false;
    }
    m_batchStarting = false;
    job = std::move(m_queue.front());
    m_queue.pop_front();
    return true;
}

void CSoundLibrary::GetQueueSize(int& pending, int& batchTotal) const {
    std::lock_guard lock(m_mutex);
    pending = static_cast<int>(m_queue.size());
    batchTotal = m_batchTotal;
}

void CSoundLibrary::AddListener(ISoundLibraryListener* listener) {
    std::lock_guard calls(m_callMutex);
    m_listeners.insert(listener);
}

// The call lock waits for a call in progress on another thread; being recursive, it also lets a
// listener withdraw from inside its own call. Its jobs stay queued and run with nobody told.
void CSoundLibrary::RemoveListener(ISoundLibraryListener* listener) {
    std::lock_guard calls(m_callMutex);
    m_listeners.erase(listener);
    std::lock_guard lock(m_mutex);
    for (SoundLibraryJob& job : m_queue)
        if (job.listener == listener)
            job.listener = nullptr;
    if (m_currentJob.listener == listener)
        m_currentJob.listener = nullptr;
}

void CSoundLibrary::NotifyListeners() {
    // Iterates over a copy, since a listener may add or remove listeners during its call. The lock
    // is taken anew per listener, so one withdrawn in between is caught by the count test and
    // skipped.
    std::set<ISoundLibraryListener*> listeners;
    {
        std::lock_guard calls(m_callMutex);
        listeners = m_listeners;
    }
    for (ISoundLibraryListener* listener : listeners) {
        std::lock_guard calls(m_callMutex);
        if (m_listeners.count(listener))
            listener->OnSoundLibraryUpdated();
    }
}

void CSoundLibrary::CallJobListener(const wxString& url, ISoundLibraryListener::DownloadResult result) {
    std::lock_guard calls(m_callMutex);
    ISoundLibraryListener* listener = nullptr;
    {
        // m_mutex is released before the call, so queueing is not held up by a slow listener.
        // m_callMutex stays held, which keeps RemoveListener from returning while the pointer is
        // in use.
        std::lock_guard lock(m_mutex);
        listener = m_currentJob.listener;
    }
    if (listener)
        listener->OnDownloadResult(url, result);
}

void CSoundLibrary::SetStatusBar(IStatusBarDispatcher* statusBar) {
    std::lock_guard calls(m_callMutex);
    m_statusBar = statusBar;
}

void CSoundLibrary::SetStatusText(const wxString& text, int field) {
    std::lock_guard calls(m_callMutex);
    if (m_statusBar)
        m_statusBar->SetStatusText(text, field);
}

void CSoundLibrary::SetProgressCallback(ISoundLibraryProgress* progress) {
    std::lock_guard calls(m_callMutex);
    m_progress = progress;
}

void CSoundLibrary::ProgressComplete() {
    // The byte totals belong to m_mutex, not to the lock for outside calls.
    std::lock_guard lock(m_mutex);
    m_progressBarHelper.ProgressComplete();
}

void CSoundLibrary::SetCacheLocation(const FileSystem::CFolder& location) {
    const wxString separator(FileSystem::GetPathSeparator());
    std::lock_guard lock(m_mutex);
    // A base folder "base" becomes "base/Data/" where the separator is "/".
    m_cacheFolder = location.GetFullPath() + separator + "Data" + separator;
}

void CSoundLibrary::ShowOnMainThread(const std::vector<SMessage>& messages) {
    auto* event = new wxThreadEvent(EVT_SOUNDLIBRARY_MESSAGES);
    event->SetPayload(messages);
    // wxQueueEvent takes ownership of the event and may be called from any thread; the boxes
    // appear when the main loop handles it.
    wxQueueEvent(&m_mainThread, event);
}

void CSoundLibrary::Report(const wxString& text) {
    SetStatusText(text, 1);
    auto* event = new wxThreadEvent(EVT_SOUNDLIBRARY_LOG);
    // The clone gives the event a text buffer of its own, not shared with this thread.
    event->SetString(text.Clone());
    wxQueueEvent(&m_mainThread, event);
}

void CSoundLibrary::OnMessages(wxThreadEvent& event) {
    // Stays null without a GUI application object; the boxes then have no parent. A false answer
    // from a box drops the messages after it.
    wxWindow* parent = nullptr;
    if (auto* app = dynamic_cast<wxApp*>(wxAppConsole::GetInstance()))
        parent = app->GetTopWindow();
    for (const SMessage& message : event.GetPayload<std::vector<SMessage>>())
        if (!m_loops.Dialogs(parent).MessageBox(message.text, message.caption, wxOK | wxICON_INFORMATION))
            return;
}

} // namespace Quarn::SoundLibrary
