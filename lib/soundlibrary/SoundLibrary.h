#pragma once

// The service behind the online sound library. It keeps a local copy of the catalogue
// ("tolvane.xml" in the user data folder), refreshes it from the server at start-up,
// answers questions on it, and runs every network transfer on one job thread that works
// through a queue of jobs. Listener, status and progress calls come from that thread;
// message boxes are shown on the main thread, after the fact.

#include "app/core/DialogService.h"
#include "lib/foundation/filesystem/Folder.h"
#include "lib/protocol/filetransfer/FileSpec.h"
#include "lib/soundlibrary/Catalogue.h"
#include "lib/soundlibrary/CatalogueParser.h"
#include "lib/soundlibrary/DownloadLog.h"
#include "lib/soundlibrary/DownloadProgress.h"
#include "lib/soundlibrary/Listeners.h"

#include <wx/event.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <thread>

namespace Quarn::FileManager {
class ICommandEx;
class CLocalFileCollection;
} // namespace Quarn::FileManager
namespace Quarn::ProtocolManager {
class CManager;
}
namespace Quarn::Protocol::FileTransfer {
class CFile;
}

namespace Quarn::SoundLibrary {

class CSoundLibrary {
public:
    // What GetPartitionFromFileName answers for a file no partition takes.
    static constexpr uint32_t kNoPartition = 0xFFFFFFFF;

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
    // user data folder; it starts its job thread, which reads the local copy and then
    // refreshes it.
    static CSoundLibrary& S_Get();
    // Stops the singleton's thread and releases the HTTP library; what program exit does.
    static void S_Destroy();

    explicit CSoundLibrary(const FileSystem::CFolder& userData);
    // As above, with the status bar and a first listener in place before the job thread starts:
    // they hear the start's refresh from its first line.
    CSoundLibrary(const FileSystem::CFolder& userData, IStatusBarDispatcher* statusBar,
                  ISoundLibraryListener* listener);
    ~CSoundLibrary();
    CSoundLibrary(const CSoundLibrary&) = delete;
    CSoundLibrary& operator=(const CSoundLibrary&) = delete;

    // Stops the job thread as destruction does: queued jobs are dropped, a running
    // transfer or parse ends at its next block and the running job does nothing more.
    void StopBackgroundThreads();
    // Queues a refresh; with force the catalogue is downloaded even when the copy is current.
    void Refresh(bool force);
    // Brings the local copy up to date: true only when a download was made and its
    // document was taken into the model. A refused download says why (status field 1
    // and the log).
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
    void AddFilesToInstrumentSniffer(const SCatalogue& catalogue);
    // Parses the local copy into the model; what was wrong with it is shown afterwards, and
    // a copy that is not read says why (status field 1 and the log).
    void ParseXml();

    // One transfer on the calling thread (the job thread): 0, libcurl's code or the HTTP
    // status of 400 and above. A body over byteLimit is refused; why a transfer was
    // refused goes to refusal when it is given.
    int DownloadFile(const wxString& destination, const wxString& url, int64_t byteLimit,
                     wxString* refusal = nullptr);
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
    // Whether the job thread is reading a catalogue document into a model.
    bool IsReadingCatalogue() const { return m_readingCatalogue; }
    ApplicationInfo LatestSoundManagerInfo() const;
    // A zeroed record for an id the catalogue does not name.
    ApplicationInfo InstrumentInstallerInfo(int64_t id) const;

    // The instrument and its file cache (SoundLibraryInstrument.cpp). Until a protocol
    // manager is handed over, every question about them is answered as without an
    // instrument. The instrument questions and the transfer belong to the main thread.
    void SetProtocolManager(ProtocolManager::CManager* manager);
    // The bytes received so far go to bytes (low 32 bits) when the running job is the URL's.
    bool FileIsDownloading(const wxString& url, int32_t* bytes = nullptr) const;
    bool FileIsInDownloadQueue(const wxString& url) const;
    bool FileExistsInCache(const wxString& url) const;
    // The instrument's record of the URL's file, owned by the file manager; null when none.
    const Protocol::FileTransfer::CFile* GetFileOnKeyboard(const wxString& url) const;
    bool FileExistsOnKeyboard(const wxString& url) const;
    bool FileOlderVersionExistsOnKeyboard(const wxString& url) const;
    wxString GetCacheDir() const;
    // Through the temporary folder into the file cache.
    void RequestDownload(const wxString& url, ISoundLibraryListener* listener, PostDownloadHint hint);
    void RequestDownloadToDestination(const wxString& destination, const wxString& url,
                                      ISoundLibraryListener* listener);
    // True when the cached file was handed to the protocol manager or the instrument holds
    // it already.
    bool RequestTransferToKeyboard(const wxString& url, const Dufa::Protocol::FileTransfer::SFileSpec& spec);
    // The file cache's result of adding the file (1 without a protocol manager).
    int AddFileToFileCache(const wxString& path);

    // The download log (SoundLibraryLog.cpp).
    void AddToDownloadLog(const wxString& url, SoundTaskStatus status, int64_t size);
    // A record of the same name moves to the end.
    void AddToDownloadLog(const SoundTaskData& record);
    // The done count changes only for a number above 0; a missing record is appended.
    void UpdateDownloadLog(const wxString& url, SoundTaskStatus status, int64_t done);
    // Transfers in progress take their state from the instrument first.
    void GetDownloadLog(std::vector<SoundTaskData>& log);
    void ClearDownloadLog(ClearOperation operation);
    void AddDroppedFilesToDownloadLog(const FileManager::CLocalFileCollection& files);
    // Logs the files of the latest bundle download; answers their number.
    int AddBundleFilesToDownloadLog();
    bool RequestSubstituteFileOnKeyboard(const Dufa::Protocol::FileTransfer::SFileSpec& spec,
                                         const wxString& url);
    // Drops every queued job (logged "Aborted") and stops a running download.
    void CancelPendingJobs();
    // Queues every catalogue file that is not cached.
    void RequestDownloadCompleteLibrary();
    int64_t CalculateTotalSize() const;

    // The newest catalogue version of a sound (SoundLibraryVersions.cpp): 0 found, 1 the
    // hash is not a known sound name, 2 the name is not in the catalogue, 3 no item of it
    // fits the instrument.
    // Points into the catalogue: valid until the next refresh.
    const Instrument* FindSoundInstrument(const wxString& name, bool extension, bool exact) const;
    int GetLatestVersionOfSoundName(wxString& name, uint32_t hash, int64_t device) const;
    int GetLatestVersionOfSoundName(wxString& name, const wxString& sound, int64_t device) const;
    int GetLatestVersionOfSoundHash(uint32_t& newHash, uint32_t hash, int64_t device, wxString& name) const;
    int GetLatestVersionOfSoundHash(uint32_t& newHash, uint32_t hash, int64_t device) const;

    const wxString& GetTempFolder() const { return m_tempFolder; }
    const wxString& GetCataloguePath() const { return m_cataloguePath; }

private:
    struct SMessage {
        wxString text;
        wxString caption;
    };

    // Without a download taken, the local copy is parsed again unless copyRead says it
    // just was.
    void RunRefresh(bool force, bool copyRead);
    // Parses the document at path into parsed, without the lock; a stop ends it at its next
    // block (kUnreadable). Why a document was not parsed goes to refusal.
    EParse ParseCatalogue(const wxString& path, SCatalogue& parsed, ParseErrors& errors,
                          wxString* refusal) const;
    // Puts the parsed model in place (parsed is emptied) and records its file names.
    void TakeCatalogue(SCatalogue& parsed);
    void ShowParseErrors(const ParseErrors& errors);
    // Status field 1 and, on the main thread, the log.
    void Report(const wxString& text);
    void ShowOnMainThread(const std::vector<SMessage>& messages);
    void OnMessages(wxThreadEvent& event);
    // Calls the running job's listener unless it withdrew.
    void CallJobListener(const wxString& url, ISoundLibraryListener::DownloadResult result);
    void OnTransferData(int64_t bytes);
    // Size is the file's stated size (-1 when unknown), which bounds the download.
    void RunDownloadJob(const wxString& destination, const wxString& url, PostDownloadAction action,
                        int64_t size);
    ProtocolManager::CManager* Manager() const { return m_protocolManager.load(); }
    // Whether the supported-devices list names the device for the item's major version.
    bool ItemFits(const wxString& type, const SoundItem& item, int64_t device) const;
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

    // Guarded by m_mutex.
    std::vector<SoundTaskData> m_downloadLog;
    // The bytes the running transfer has received.
    std::atomic<int64_t> m_currentBytes{0};
    std::atomic<ProtocolManager::CManager*> m_protocolManager{nullptr};
    // The partition that took files of an extension when they were dropped; main thread.
    static std::map<wxString, uint32_t> s_extensionPartitionCache;

    std::atomic<bool> m_running{false};
    mutable std::atomic<bool> m_readingCatalogue{false};
    std::atomic<bool> m_abortCurlTransfer{false};
    std::thread m_thread;
    wxEvtHandler m_mainThread;
    // The boxes of its messages are nested loops of the service (main thread only).
    CLoopOwner m_loops;
};

} // namespace Quarn::SoundLibrary
