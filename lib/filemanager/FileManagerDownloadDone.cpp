// A download while it runs: the file's row in the cache follows the transfer, a file the
// instrument stored elsewhere takes its new place, and the end completes the entry.

#include "lib/filemanager/FileManager.h"
#include "lib/filemanager/Throttle.h"
#include "lib/filemanager/Util.h"
#include "lib/filemanager/base/Texts.h"

#include <wx/stopwatch.h>

#include <utility>

namespace Quarn::FileManager {

namespace FT = Protocol::FileTransfer;

namespace {

// The largest rate: none measured.
constexpr double kNoRate = Queue::CProgress::kUnknownRate;

} // namespace

Queue::CDownload* CFileManager::CurrentDownload() const {
    return IsState(kOpDownload) && m_current && m_current->GetType() == Queue::kDownload
               ? static_cast<Queue::CDownload*>(m_current.get())
               : nullptr;
}

void CFileManager::OnDownloadStarted() {
    const Queue::CDownload* download = CurrentDownload();
    if (!download)
        return;
    const SFileSpec& spec = download->GetLocation();
    m_callbacks->NotifyStarted(spec.partition, ICallback::kCmdDownload,
                               "Downloading " + download->GetLocalFile()->GetName() + "...");
    if (CFile* cached = GetFile(spec)) {
        cached->SetFlag(CFile::kDownloading);
        cached->SetUserData(0);
        NotifyFileState(*cached);
    }
}

int CFileManager::OnDownloadProgress(double percent, double rate) {
    const Queue::CDownload* download = CurrentDownload();
    if (!download)
        return 0;
    const SFileSpec& spec = download->GetLocation();
    ICallback::SInfo info;
    m_progress->Get(*download, percent, rate, info);
    // The file's row follows at most once a second over the whole program run; every
    // reading still reaches the listeners.
    static wxStopWatch watch;
    static CThrottle rowUpdates(1000);
    if (rowUpdates.IsDue(watch.Time()))
        if (CFile* cached = GetFile(spec)) {
            cached->SetUserData(static_cast<unsigned int>(percent));
            NotifyFileState(*cached);
        }
    return m_callbacks->NotifyProgress(spec.partition, ICallback::kCmdDownload, info) ? 1 : 0;
}

void CFileManager::OnDownloadFileCreateLocationChange(const SFileSpec& requested, const SFileSpec& actual) {
    Queue::CDownload* download = CurrentDownload();
    if (!download || actual.partition != requested.partition || requested.partition >= m_partitionCnt)
        return;
    download->SetActualLocation(actual);
    CPartition& partition = *m_partitions[requested.partition];
    const auto takeActual = [&] {
        partition.PreExec_Move(requested, actual);
        PartitionCache_Invalidate(requested.partition);
    };
    CFile* there = nullptr;
    if (partition.GetFile(actual, &there) != 0) {
        takeActual();
        return;
    }
    // Another queued download was to go where the instrument put this file: it moves to
    // a free location of the same bank.
    Queue::CEntry* queued = there->GetFlag() == CFile::kQueued && m_queue ? m_queue->Find(actual) : nullptr;
    if (queued && queued->GetType() != Queue::kDownload)
        queued = nullptr;
    const uint32_t entryCnt =
        actual.bank < CPartProps::kMaxBanks ? partition.GetProps().banks[actual.bank].GetEntryCnt() : 0;
    for (uint32_t location = 1; queued && location < entryCnt; ++location) {
        const SFileSpec free(actual.partition, actual.bank, location);
        CFile* taken = nullptr;
        if (partition.GetFile(free, &taken) == 0)
            continue;
        partition.PreExec_Move(actual, free);
        queued->SetLocation(free);
        takeActual();
        return;
    }
    partition.SetInSync(false);
    partition.SetDirty(true);
    partition.ForceFullListing();
}

void CFileManager::OnDownloadCompleted(FTResult result, const SFileSpec& spec, double, const wxString& text) {
    Queue::CDownload* download = CurrentDownload();
    if (!download)
        return;
    if (result == FT::kSuccess) {
        download->SetActualLocation(spec);
        CacheAdd(download->GetLocation().partition, download->GetLocalFile());
    }
    HandleOnCompleted(result, ICallback::kCmdDownload, download->GetLocation(), text,
                      download->GetLocalFile()->GetFullPath());
}

void CFileManager::CacheCopy_OnCompleted(bool success) {
    if (!IsState(kOpCacheCopy) || !m_cacheCopy.entry)
        return;
    // One answer per copy: a second one finds nothing in flight.
    const SCacheCopy copy = std::exchange(m_cacheCopy, SCacheCopy());
    const auto complete = [&](FTResult result, const wxString& text) {
        OnUploadCompleted(result, copy.spec, kNoRate, text);
    };
    if (OnUploadProgress(50, kNoRate) != 0) {
        complete(FT::kCancelled, "File cache copy cancelled!");
        return;
    }
    if (!success) {
        complete(FT::kError, "File cache copy error!");
        return;
    }
    if (Util::S_UpdateMetaDataLocation(copy.file, copy.spec.bank, copy.spec.location,
                                       FileStream::EVerify_Deferred) != FileStream::EResult_Success) {
        complete(FT::kError, "File cache meta data update error!");
        return;
    }
    copy.file->Close();
    if (OnUploadProgress(100, kNoRate) != 0) {
        complete(FT::kCancelled, "File cache copy cancelled!");
        return;
    }
    copy.entry->SetMeta(std::make_unique<CFile>(copy.record));
    complete(FT::kSuccess, "File found in cache!");
}

} // namespace Quarn::FileManager
