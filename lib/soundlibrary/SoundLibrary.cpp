#include "lib/soundlibrary/SoundLibrary.h"

#include "app/core/DialogService.h"
#include "lib/filemanager/InstrumentList.h"
#include "lib/foundation/filesystem/FileSystemFix.h"
#include "lib/foundation/filesystem/StdPaths.h"
#include "lib/soundlibrary/FileNameFromUrl.h"
#include "lib/soundlibrary/HttpDownload.h"
#include "lib/soundlibrary/Settings.h"

#include <wx/app.h>
#include <wx/log.h>

#include <chrono>
#include <memory>

namespace Quarn::SoundLibrary {

namespace {

std::unique_ptr<CSoundLibrary> s_soundLibrary;

wxDEFINE_EVENT(EVT_SOUNDLIBRARY_MESSAGES, wxThreadEvent);

// Seconds since the epoch of the file's last change; -1 when there is no file.
int64_t ModificationSeconds(const wxString& path) {
    if (!FileSystem::Fix_DoesFileExist(path))
        return -1;
    const wxDateTime time = FileSystem::Fix_GetModificationTime(path);
    return time.IsValid() ? time.GetValue().GetValue() / 1000 : -1;
}

// The name of a catalogue file as the instrument knows it: without its extension,
// unless fewer than two characters stand before the last dot.
wxString SniffedName(const wxString& url) {
    const wxString name = fileNameFromUrl(url);
    const int dot = name.Find('.', true);
    return dot >= 2 ? name.Left(static_cast<size_t>(dot)) : name;
}

} // namespace

CSoundLibrary& CSoundLibrary::S_Get() {
    if (!s_soundLibrary)
        s_soundLibrary = std::make_unique<CSoundLibrary>(FileSystem::CStdPaths::S_Get().GetFolder_UserData());
    return *s_soundLibrary;
}

void CSoundLibrary::S_Destroy() {
    s_soundLibrary.reset();
}

CSoundLibrary::CSoundLibrary(const FileSystem::CFolder& userData)
    : m_tempFolder(userData.GetFullPath() + "/DownloadTemp/"),
      m_cataloguePath(userData.GetFullPath() + "/tolvane.xml") {
    m_mainThread.Bind(EVT_SOUNDLIBRARY_MESSAGES, &CSoundLibrary::OnMessages, this);
    const bool madeTempFolder = [this] {
        wxLogNull quiet; // the box below says it
        return FileSystem::Fix_CreateDir(m_tempFolder);
    }();
    if (!madeTempFolder)
        ShowOnMainThread(
            {{wxString::Format("Error initializing Sound Library. Can not create directory %s", m_tempFolder),
              "Error Initializing Sound Library"}});
    ParseXml();
    AddFilesToInstrumentSniffer();
    InitHttp();
    m_running = true;
    m_thread = std::thread(JobThreadFunction, this);
    Refresh(false);
}

CSoundLibrary::~CSoundLibrary() {
    StopBackgroundThreads();
    CleanupHttp();
}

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
    if (m_abortCurlTransfer) {
        m_abortCurlTransfer = false;
        return false;
    }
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

void CSoundLibrary::Refresh(bool force) {
    SoundLibraryJob job;
    job.work = [this, force] {
        SetStatusText("Updating Sound Library...", 0);
        const bool updated = GetConfigFile(force);
        ParseXml();
        AddFilesToInstrumentSniffer();
        SetStatusText(updated ? "Sound Library Updated" : "Using Cached Sound Library", 0);
        NotifyListeners();
    };
    EnqueueJob(job);
}

bool CSoundLibrary::GetConfigFile(bool force) {
    const int64_t modified = ModificationSeconds(m_cataloguePath);
    const int64_t now = wxDateTime::Now().GetValue().GetValue() / 1000;
    if (!force && now <= modified)
        return false;
    // The new document lands beside the copy and replaces it only when it reads as a
    // catalogue; a failed, cut or damaged download keeps the copy as it was.
    const wxString downloaded = m_cataloguePath + ".download";
    if (DownloadFile(downloaded, GetCatalogueUrl()) != 0)
        return false;
    SCatalogue check;
    ParseErrors ignored;
    if (ParseCatalogueFile(downloaded, check, ignored) != EParse::kParsed ||
        !FileSystem::Fix_RenameFile(downloaded, m_cataloguePath)) {
        FileSystem::Fix_RemoveFile(downloaded);
        return false;
    }
    return true;
}

void CSoundLibrary::ParseXml() {
    ParseErrors errors;
    {
        std::lock_guard lock(m_mutex);
        ParseCatalogueFile(m_cataloguePath, m_catalogue, errors);
    }
    std::vector<SMessage> messages;
    for (const wxString& error : errors)
        messages.push_back({error, "XML parsing error"});
    if (!messages.empty())
        ShowOnMainThread(messages);
}

void CSoundLibrary::AddFilesToInstrumentSniffer() {
    std::vector<std::pair<CInstrumentList::EMap, wxString>> names;
    {
        std::lock_guard lock(m_mutex);
        for (const Library& library : m_catalogue.libraries) {
            if (library.type != "piano" && library.type != "sample")
                continue;
            const auto map =
                library.type == "piano" ? CInstrumentList::kMapPiano : CInstrumentList::kMapSampLib;
            for (const Bank& bank : library.banks)
                for (const Instrument& instrument : bank.instruments)
                    for (const SoundItem& item : instrument.items)
                        for (const FileData& file : item.files)
                            names.emplace_back(map, SniffedName(file.url));
        }
    }
    CInstrumentList& list = CInstrumentList::S_Get();
    for (const auto& [map, name] : names)
        list.Sniff(map, name);
}

void CSoundLibrary::AddListener(ISoundLibraryListener* listener) {
    std::lock_guard calls(m_callMutex);
    m_listeners.insert(listener);
}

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
    std::lock_guard lock(m_mutex);
    m_progressBarHelper.ProgressComplete();
}

void CSoundLibrary::SetCacheLocation(const FileSystem::CFolder& location) {
    const wxString separator(FileSystem::GetPathSeparator());
    std::lock_guard lock(m_mutex);
    m_cacheFolder = location.GetFullPath() + separator + "Data" + separator;
}

void CSoundLibrary::ShowOnMainThread(const std::vector<SMessage>& messages) {
    auto* event = new wxThreadEvent(EVT_SOUNDLIBRARY_MESSAGES);
    event->SetPayload(messages);
    wxQueueEvent(&m_mainThread, event);
}

void CSoundLibrary::OnMessages(wxThreadEvent& event) {
    wxWindow* parent = nullptr;
    if (auto* app = dynamic_cast<wxApp*>(wxAppConsole::GetInstance()))
        parent = app->GetTopWindow();
    for (const SMessage& message : event.GetPayload<std::vector<SMessage>>())
        GetDialogService().MessageBox(message.text, message.caption, wxOK | wxICON_INFORMATION, parent);
}

} // namespace Quarn::SoundLibrary
