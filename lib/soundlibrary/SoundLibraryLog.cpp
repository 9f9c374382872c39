// The download log, the logging of dropped files, and the operations on the whole library:
// substituting a sound with a cached file, cancelling, caching everything, its total size.
#include "lib/filemanager/LocalFileCollection.h"
#include "lib/filemanager/Rules.h"
#include "lib/filemanager/base/PartitionFlags.h"
#include "lib/product/Product.h"
#include "lib/protocolmanager/Manager.h"
#include "lib/soundlibrary/FileNameFromUrl.h"
#include "lib/soundlibrary/SoundLibrary.h"

namespace Quarn::SoundLibrary {

// Maps a file extension to the index of the partition that accepted such a file. It is shared by
// all instances and filled by AddDroppedFilesToDownloadLog, where a later file with the same
// extension overwrites the entry.
std::map<wxString, uint32_t> CSoundLibrary::s_extensionPartitionCache;

// The lock is taken again in the overload called at the end, as in several methods here, so
// m_mutex has to stay a recursive mutex.
void CSoundLibrary::AddToDownloadLog(const wxString& url, SoundTaskStatus status, int64_t size) {
    std::lock_guard lock(m_mutex);
    SoundTaskData record;
    record.url = url;
    record.name = GetFileRealNameFromLibrary(url, &record.type, &record.bank);
    record.status = status;
    record.size = size;
    AddToDownloadLog(record);
}

// Records are unique by name, not by URL: an older one of the same name is dropped and the new one
// goes to the end, which keeps the latest request last.
void CSoundLibrary::AddToDownloadLog(const SoundTaskData& record) {
    std::lock_guard lock(m_mutex);
    const auto same = std::find_if(m_downloadLog.begin(), m_downloadLog.end(),
                                   [&](const SoundTaskData& held) { return held.name == record.name; });
    if (same != m_downloadLog.end())
        m_downloadLog.erase(same);
    m_downloadLog.push_back(record);
}

// Finds the record by URL and creates it when there is none. In an existing record an amount of 0
// or -1 changes the status only; a new record takes the amount as passed.
void CSoundLibrary::UpdateDownloadLog(const wxString& url, SoundTaskStatus status, int64_t done) {
    std::lock_guard lock(m_mutex);
    for (SoundTaskData& record : m_downloadLog)
        if (record.url == url) {
            record.status = status;
            if (done > 0)
                record.done = done;
            return;
        }
    SoundTaskData record;
    record.url = url;
    record.name = GetFileRealNameFromLibrary(url, &record.type, &record.bank);
    record.status = status;
    record.size = GetFileSizeFromLibrary(url);
    record.done = done;
    m_downloadLog.push_back(record);
}

// Reading the log also refreshes it: records in one of the three instrument states are checked
// against the instrument and changed in place before the copy is made. The others keep what the
// download jobs wrote.
void CSoundLibrary::GetDownloadLog(std::vector<SoundTaskData>& log) {
    std::lock_guard lock(m_mutex);
    for (SoundTaskData& record : m_downloadLog) {
        if (record.status != kSoundTaskQueued && record.status != kSoundTaskErasing &&
            record.status != kSoundTaskTransferToInstrument)
            continue;
        const Protocol::FileTransfer::CFile* file = GetFileOnKeyboard(record.url);
        if (!file) {
            record.status = kSoundTaskTransferError;
            continue;
        }
        record.status = FileFlagToTaskStatus(file->GetFlag());
        // The file's user data is used as a percentage: a size of 2,000,000 with 45 gives 900,000.
        // Multiplying before dividing keeps the fraction, and 64 bits leave room for the product.
        record.done = record.size * static_cast<int64_t>(file->GetUserData()) / 100;
    }
    log = m_downloadLog;
}

// Finished records are those whose status is final, whatever the outcome. An operation other than
// these two changes nothing.
void CSoundLibrary::ClearDownloadLog(ClearOperation operation) {
    std::lock_guard lock(m_mutex);
    if (operation == kClearAll)
        m_downloadLog.clear();
    else if (operation == kClearFinished)
        std::erase_if(m_downloadLog,
                      [](const SoundTaskData& record) { return IsFinalStatus(record.status); });
}

// Does nothing without a connected instrument. Otherwise each file gets a queued record, even when
// neither the library nor a partition knows it; its type and bank then stay empty.
void CSoundLibrary::AddDroppedFilesToDownloadLog(const FileManager::CLocalFileCollection& files) {
    ProtocolManager::CManager* manager = Manager();
    FileManager::CFileManager* fileManager = manager ? manager->GetFileManager() : nullptr;
    if (!fileManager || !manager->IsConnected())
        return;
    for (uint32_t i = 0; i < files.GetCnt(); ++i) {
        const FileManager::CLocalFilePtr file = files.Get(i);
        SoundTaskData record;
        // A dropped file has no web address, so prefix and full name form the key by which later
        // updates and GetFileOnKeyboard find it.
        record.url = kDroppedFileUrlPrefix + file->GetFullName();
        record.size = static_cast<int64_t>(file->GetSizeBytes());
        record.status = kSoundTaskQueued;
        record.name = GetFileRealNameFromLibrary(record.url, &record.type, &record.bank);
        // An empty type means that the library does not list the file, so its name, type and bank
        // come from its own metadata and the partition rules.
        if (record.type.empty()) {
            const FileStream::CMetaData& meta = file->GetMetaData();
            record.name = meta.GetName();
            // The rules check takes a collection, so the file is wrapped alone; one file's
            // extension cannot then decide for another.
            FileManager::CLocalFileCollection single;
            single.Add(file);
            for (uint32_t index = 0; index < fileManager->GetPartitionCnt(); ++index) {
                const FileManager::CPartition* partition = fileManager->GetPartitionConst(index);
                wxString refusal;
                // The first partition in index order that has rules and accepts the extension
                // wins, and the loop ends there.
                if (FileManager::IsNoRules(partition->GetProps()) ||
                    !fileManager->GetRules().IsExtsOk(index, single, refusal))
                    continue;
                record.type = partition->GetName();
                const wxString category =
                    Product::Get()->GetPartition(index)->Category_GetName(meta.GetCategory());
                record.bank = category == "Undefined" ? wxString() : category;
                s_extensionPartitionCache[file->GetExtension().GetString()] = index;
                break;
            }
        }
        AddToDownloadLog(record);
    }
}

// The result is the number of files in the bundle, not of records added: while disconnected it can
// be above 0 although nothing was logged.
int CSoundLibrary::AddBundleFilesToDownloadLog() {
    ProtocolManager::CManager* manager = Manager();
    if (!manager)
        return 0;
    FileManager::CLocalFileCollection files;
    manager->GetFilesFromLatestDownloadBundle(files);
    AddDroppedFilesToDownloadLog(files);
    return static_cast<int>(files.GetCnt());
}

// All refusals come before the log is touched, so false leaves no queued record behind. True means
// that the replacement was handed to the manager, not that it has finished.
bool CSoundLibrary::RequestSubstituteFileOnKeyboard(const Dufa::Protocol::FileTransfer::SFileSpec& spec,
                                                    const wxString& url) {
    ProtocolManager::CManager* manager = Manager();
    wxString path;
    if (!manager || !manager->IsConnected() || !FileExistsInCache(url) ||
        !LocalPathFromUrl(GetCacheDir(), url, path))
        return false;
    const FileManager::CLocalFilePtr file = FileManager::CLocalFile::S_GetPtr(path);
    UpdateDownloadLog(url, kSoundTaskQueued, -1);
    manager->Replace(spec, file);
    return true;
}

// Waiting jobs are marked and removed under one lock, so the queue cannot change between the two
// steps. The progress sink is called only after that lock is free.
void CSoundLibrary::CancelPendingJobs() {
    {
        std::lock_guard lock(m_mutex);
        // A queued catalogue refresh (no URL) is no download and gets no record.
        for (const SoundLibraryJob& job : m_queue)
            if (!job.url.empty())
                UpdateDownloadLog(job.url, kSoundTaskAborted, -1);
        m_queue.clear();
    }
    // The running download is not among the jobs marked above; this flag ends it, and
    // RunDownloadJob then records it as failed, not aborted.
    m_abortCurlTransfer = true;
    SetStatusText("Downloads Cancelled", 0);
    double share = 0;
    {
        std::lock_guard lock(m_mutex);
        // The share last computed: the running transfer's counter belongs to the job thread.
        share = m_progressBarHelper.CachedDowloadProgressFraction();
    }
    std::lock_guard calls(m_callMutex);
    if (m_progress)
        m_progress->OnDownloadProgress(100, share);
}

// Requests each catalogue file that is not in the cache yet. The URLs are copied out first,
// because the catalogue may be replaced by a refresh once the lock is released.
void CSoundLibrary::RequestDownloadCompleteLibrary() {
    std::vector<wxString> urls;
    {
        std::lock_guard lock(m_mutex);
        ForEachFile([&](const Library&, const Bank&, const SoundItem&, const FileData& file) {
            if (!FileExistsInCache(file.url))
                urls.push_back(file.url);
            // Returning false lets the walk go on to the next file.
            return false;
        });
    }
    // Queued with the mutex free: queueing may call the progress sink.
    for (const wxString& url : urls)
        EnqueueDownloadJob(m_tempFolder + fileNameFromUrl(url), url, nullptr, kPostDownloadActionAddToCache,
                           kPostDownloadHintNone);
}

// Adds up the sizes the catalogue states, whether or not a file is cached; an empty catalogue
// gives 0. The lock keeps a refresh from swapping the model during the walk.
int64_t CSoundLibrary::CalculateTotalSize() const {
    std::lock_guard lock(m_mutex);
    int64_t total = 0;
    ForEachFile([&](const Library&, const Bank&, const SoundItem&, const FileData& file) {
        total += file.size;
        return false;
    });
    return total;
}

} // namespace Quarn::SoundLibrary
