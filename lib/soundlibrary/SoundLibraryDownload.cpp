// The download jobs of the sound library and their progress reports.
#include "lib/foundation/filesystem/FileSystemFix.h"
#include "lib/soundlibrary/FileNameFromUrl.h"
#include "lib/soundlibrary/HttpDownload.h"
#include "lib/soundlibrary/Settings.h"
#include "lib/soundlibrary/SoundLibrary.h"

#include <algorithm>

namespace Quarn::SoundLibrary {

namespace {

// A sound file may come larger than the catalogue says by this share, and at least by
// kMinSizeMargin: the catalogue states whole kilobytes and may lag behind the server.
constexpr int64_t kSizeMarginDivisor = 10;
constexpr int64_t kMinSizeMargin = int64_t(1) << 20;

// The most bytes a sound file of the stated size may have; one without a stated size is
// bounded as the largest sound the instrument can hold.
int64_t SoundByteLimit(int64_t statedSize) {
    // A stated size of 50,000,000 gets a tenth on top and gives 55,000,000; for 2,000,000 the
    // tenth is only 200,000, so the minimum margin wins and the limit is 3,048,576. Zero or a
    // negative size counts as not stated, and the margin is then added to the fallback size too.
    const int64_t size = statedSize > 0 ? statedSize : GetUnsizedSoundBytes();
    return size + std::max(size / kSizeMarginDivisor, kMinSizeMargin);
}

} // namespace

// Runs on behalf of both the catalogue refresh and the sound jobs; 0 means success to both. The
// refusal pointer may be null; otherwise it is overwritten on success as well as on failure.
int CSoundLibrary::DownloadFile(const wxString& destination, const wxString& url, int64_t byteLimit,
                                wxString* refusal) {
    STransfer transfer{m_abortCurlTransfer, m_progressBarHelper.Counter(),
                       [this](int64_t bytes) { OnTransferData(bytes); }, byteLimit, wxString()};
    const int result = DownloadToFile(destination, url, transfer);
    if (refusal)
        *refusal = transfer.refusal;
    return result;
}

// Figures are gathered under m_mutex, and the sink is called after that lock is released, under
// m_callMutex alone. Keep the two locks apart: a slow sink would otherwise hold up whoever needs
// the queue or the log.
void CSoundLibrary::OnTransferData(int64_t bytes) {
    int64_t filePercent = 0;
    int pending = 0;
    int batchTotal = 0;
    double share = 0;
    m_currentBytes = bytes;
    {
        std::lock_guard lock(m_mutex);
        // A job without a positive expected size gets no log update here and counts as 0 percent;
        // the test also guards the division below.
        if (m_currentJob.expectedSize > 0) {
            UpdateDownloadLog(m_currentJob.url, kSoundTaskDownloading, bytes);
            filePercent = bytes * 100 / m_currentJob.expectedSize;
        }
        pending = static_cast<int>(m_queue.size());
        batchTotal = m_batchTotal;
        share = m_progressBarHelper.CalculateDowloadProgressFraction();
    }
    std::lock_guard calls(m_callMutex);
    if (!m_progress || batchTotal <= 0)
        return;
    // The running job is counted as not yet done, hence the -1. With a batch of 3 and 1 still
    // pending, this gives (3 - 1 - 1) * 100 / 3 = 33 in whole numbers; a file at 50 percent then
    // adds 50 / 3, so the sink gets about 49.7.
    const double batchPercent = static_cast<double>((batchTotal - pending - 1) * 100 / batchTotal);
    m_progress->OnDownloadProgress(static_cast<double>(filePercent) / batchTotal + batchPercent, share);
}

void CSoundLibrary::EnqueueDownloadJob(const wxString& destination, const wxString& url,
                                       ISoundLibraryListener* listener, PostDownloadAction action,
                                       PostDownloadHint hint) {
    bool batchStarts = false;
    bool queueEmpty = false;
    const int64_t size = GetFileSizeFromLibrary(url);
    {
        std::lock_guard lock(m_mutex);
        queueEmpty = m_queue.empty();
        // A running catalogue refresh has no URL, so it does not count as a download and a new
        // batch can start beside it.
        batchStarts = m_batchStarting || (queueEmpty && m_currentJob.url.empty());
        if (size > 0)
            m_progressBarHelper.AddDownloadData(size, hint);
    }
    if (batchStarts) {
        std::lock_guard calls(m_callMutex);
        if (m_progress)
            m_progress->OnDownloadProgress(0, 0);
    }
    // Field 1 holds the error of an earlier download; it is cleared once nothing is waiting.
    if (queueEmpty)
        SetStatusText(wxString(), 1);
    // The record must exist before the job is queued. Added later, it could replace one the job
    // thread had already updated and set the status back to waiting.
    AddToDownloadLog(url, kSoundTaskWaitingForDownload, size);
    SoundLibraryJob job;
    job.url = url;
    job.expectedSize = size;
    job.listener = listener;
    job.work = [this, destination, url, action, size] { RunDownloadJob(destination, url, action, size); };
    EnqueueJob(job);
}

void CSoundLibrary::RunDownloadJob(const wxString& destination, const wxString& url,
                                   PostDownloadAction action, int64_t size) {
    const wxString name = fileNameFromUrl(url);
    int pending = 0;
    int batchTotal = 0;
    GetQueueSize(pending, batchTotal);
    SetStatusText(
        wxString::Format("Downloading file %s. %d/%d left in queue.", name, pending + 1, batchTotal), 0);
    // The call at the start carries an empty URL, the one at the end the file's own, so a listener
    // can tell them apart.
    CallJobListener(wxString(), ISoundLibraryListener::kDownloadOk);
    m_currentBytes = 0;
    UpdateDownloadLog(url, kSoundTaskDownloading, 0);
    wxString refusal;
    const int result = DownloadFile(destination, url, SoundByteLimit(size), &refusal);
    if (!m_running) {
        // The service stops: the file goes no further.
        if (result == 0 && action == kPostDownloadActionAddToCache)
            FileSystem::Fix_RemoveFile(destination);
        return;
    }
    int added = 0;
    // The temporary file goes whether or not the cache took it. With any other action the
    // destination is the requester's own file and stays.
    if (result == 0 && action == kPostDownloadActionAddToCache) {
        added = AddFileToFileCache(destination);
        FileSystem::Fix_RemoveFile(destination);
    }
    if (m_abortCurlTransfer) {
        UpdateDownloadLog(url, kSoundTaskDownloadFailed, 0);
        return;
    }
    // At most one of the two is nonzero, since the cache step runs only after a successful
    // download. The refusal text belongs to the download, so a cache error gets its own message.
    if (result != 0 || added != 0) {
        UpdateDownloadLog(url, kSoundTaskDownloadFailed, 0);
        const wxString failed = wxString::Format("Failed to download file %s. Error = %d", name, result);
        if (added == 0 && !refusal.empty())
            Report(failed + ": " + refusal);
        else if (added == 0)
            SetStatusText(failed, 1);
        else if (added == 4)
            SetStatusText(wxString::Format("Error: %s is corrupt", name), 1);
        else
            SetStatusText(wxString::Format("Error: Failed to add %s to local cache. Error = %d", name, added),
                          1);
    } else {
        // The 0 does not reset the progress of an existing record, because UpdateDownloadLog
        // stores only positive amounts there.
        UpdateDownloadLog(url, kSoundTaskDownloadDone, 0);
        SetStatusText(wxString::Format("Downloading file %s complete", name), 0);
    }
    GetQueueSize(pending, batchTotal);
    if (pending == 0) {
        double share = 0;
        {
            std::lock_guard lock(m_mutex);
            share = m_progressBarHelper.CachedDowloadProgressFraction();
        }
        {
            std::lock_guard calls(m_callMutex);
            if (m_progress)
                m_progress->OnDownloadProgress(100, share);
        }
        // After a failure field 0 would still say that the file is downloading; after a success
        // the "complete" text stays.
        if (result != 0 || added != 0)
            SetStatusText(wxString(), 0);
    }
    // A file that did not reach the cache is a failed download: whoever waits for it to be
    // cached would wait forever.
    CallJobListener(url, result != 0 || added != 0 ? ISoundLibraryListener::kDownloadFailed
                                                   : ISoundLibraryListener::kDownloadOk);
}

} // namespace Quarn::SoundLibrary
