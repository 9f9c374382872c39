#pragma once

// The service behind the online sound library. It keeps a local copy of the catalogue
// ("tolvane.xml" in the user data folder), refreshes it from the server at start-up,
// answers questions on it, and runs every network transfer on one job thread that works
// through a queue of jobs. Listener, status and progress calls come from that thread;
// message boxes are shown on the main thread, after the fact.

#include "lib/foundation/filesystem/Folder.h"
#include "lib/soundlibrary/Catalogue.h"
#include "lib/soundlibrary/CatalogueParser.h"
#include "lib/soundlibrary/DownloadProgress.h"
#include "lib/soundlibrary/Listeners.h"

#include <wx/event.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <set>
#include <thread>

namespace Quarn::FileManager {
class ICommandEx;
}

namespace Quarn::SoundLibrary {

class CSoundLibrary {
public:
    struct SoundLibraryJob {
        std::function<void()> work;
        // The file's URL for a download job; empty for a refresh.
        wxString url;
        // The file's size in bytes for a download job, -1 when unknown; 0 for a refresh.
        int64_t expectedSize = 0;
        // Told of the job's start and result; null when nobody is, or it withdrew.
        ISoundLibraryListener* listener = nullptr;
    };

    // The singleton, made on the first call (on the main thread, at start-up) over the
    // user data folder; it starts its job thread and queues a catalogue refresh.
    static CSoundLibrary& S_Get();
    // Stops the singleton's thread and releases the HTTP library; what program exit does.
    static void S_Destroy();

    explicit CSoundLibrary(const FileSystem::CFolder& userData);
    ~CSoundLibrary();
    CSoundLibrary(const CSoundLibrary&) = delete;
    CSoundLibrary& operator=(const CSoundLibrary&) = delete;

    // Stops the job thread as destruction does: queued jobs are dropped and a running
    // transfer ends at its next block.
    void StopBackgroundThreads();
    // Queues a refresh; with force the catalogue is downloaded even when the copy is current.
    void Refresh(bool force);
    // Brings the local copy up to date: true only when a download was made and its
    // document was taken.
    bool GetConfigFile(bool force);
    void EnqueueJob(const SoundLibraryJob& job);
    bool DequeueJob(SoundLibraryJob& job);
    // Queued jobs (not the running one) and the jobs of the current batch.
    void GetQueueSize(int& pending, int& batchTotal) const;
    static void JobThreadFunction(CSoundLibrary* library);

    // A listener that is removed is also taken out of its queued and running download
    // jobs; a call to it in progress is waited for, so it may go right afterwards.
    void AddListener(ISoundLibraryListener* listener);
    void RemoveListener(ISoundLibraryListener* listener);
    void NotifyListeners();

    // Setting another sink (or none) waits for a call to the old one in progress.
    void SetStatusBar(IStatusBarDispatcher* statusBar);
    void SetStatusText(const wxString& text, int field);
    void SetProgressCallback(ISoundLibraryProgress* progress);
    void ProgressComplete();

    // The file cache's base folder; its "Data" folder is where cached sounds are looked for.
    void SetCacheLocation(const FileSystem::CFolder& location);
    void AddFilesToInstrumentSniffer();
    // Parses the local copy; what was wrong with it is shown afterwards.
    void ParseXml();

    // One transfer on the calling thread (the job thread): 0, libcurl's code or the HTTP
    // status of 400 and above.
    int DownloadFile(const wxString& destination, const wxString& url);
    void EnqueueDownloadJob(const wxString& destination, const wxString& url, ISoundLibraryListener* listener,
                            PostDownloadAction action, PostDownloadHint hint);

    void GetCategories(const wxString& type, std::vector<Category>& categories) const;
    // Device -2 lists every item; any other lists, per instrument, the last item whose
    // major version the device accepts.
    void GetSounds(int64_t device, const wxString& type, CategoryID filter,
                   std::vector<SoundItem>& sounds) const;
    wxString GetFileUrlFromNameLibrary(const wxString& name) const;
    wxString GetFileUrlFromNameCache(const wxString& name) const;
    wxString GetFileUrlFromName(const wxString& name) const;
    wxString GetFileRealNameFromLibrary(const wxString& url, wxString* type = nullptr,
                                        wxString* bank = nullptr) const;
    // The first partition of the current instrument model for a piano or sample sound
    // file; -1 (all bits set) when none takes it.
    static uint32_t GetPartitionFromFileName(FileManager::ICommandEx* command, wxString name);
    // The catalogue's size, else the cached file's size, else -1.
    int64_t GetFileSizeFromLibrary(const wxString& url) const;
    // Copies, taken under the lock: a refresh may replace the model meanwhile.
    wxString XmlDateString() const;
    ApplicationInfo LatestSoundManagerInfo() const;
    // A zeroed record for an id the catalogue does not name.
    ApplicationInfo InstrumentInstallerInfo(int64_t id) const;

    const wxString& GetTempFolder() const { return m_tempFolder; }
    const wxString& GetCataloguePath() const { return m_cataloguePath; }

private:
    struct SMessage {
        wxString text;
        wxString caption;
    };

    void ShowOnMainThread(const std::vector<SMessage>& messages);
    void OnMessages(wxThreadEvent& event);
    // Calls the running job's listener unless it withdrew.
    void CallJobListener(const wxString& url, ISoundLibraryListener::DownloadResult result);
    void OnTransferData(int64_t bytes);
    void RunDownloadJob(const wxString& destination, const wxString& url);
    // Visits the catalogue's files in order until the visitor answers true.
    bool ForEachFile(const std::function<bool(const Library&, const Bank&, const SoundItem&,
                                              const FileData&)>& visit) const;

    wxString m_tempFolder;
    wxString m_cacheFolder;
    wxString m_cataloguePath;
    SCatalogue m_catalogue;

    // Guards the queue, the current job, the batch counters, the catalogue and the
    // byte totals of the progress.
    mutable std::recursive_mutex m_mutex;
    std::condition_variable_any m_wake;
    std::deque<SoundLibraryJob> m_queue;
    SoundLibraryJob m_currentJob;
    int m_batchTotal = 0;
    bool m_batchStarting = false;
    ProgressBarHelper m_progressBarHelper;

    // Held while a listener or sink is called and while one is set or withdrawn; it
    // also guards the listener set and the sinks. Taken before m_mutex, never after.
    std::recursive_mutex m_callMutex;
    std::set<ISoundLibraryListener*> m_listeners;
    IStatusBarDispatcher* m_statusBar = nullptr;
    ISoundLibraryProgress* m_progress = nullptr;

    std::atomic<bool> m_running{false};
    std::atomic<bool> m_abortCurlTransfer{false};
    std::thread m_thread;
    wxEvtHandler m_mainThread;
};

} // namespace Quarn::SoundLibrary
