#pragma once

// One client's bookkeeping of sound downloads: the URLs it asked for and has not heard of
// yet, the URLs of the current batch that succeeded or failed, and the transfers that wait
// for their file to reach the file cache. Download results arrive on the sound library's
// job thread; the helper's lock makes each list operation whole, and it is never held
// while the client is called. The owner keeps the helper alive while any download it
// asked for is queued or running.

#include "lib/protocol/filetransfer/FileSpec.h"
#include "lib/soundlibrary/Listeners.h"

#include <wx/string.h>

#include <deque>
#include <list>
#include <mutex>
#include <vector>

namespace Quarn::SoundLibrary {
class CSoundLibrary;
}

namespace Quarn::FileManager::Util {

class ITransferHelper {
public:
    // Always with kDownloadOk, on the sound library's job thread.
    virtual void
    TransferHelper_OnDownloadResult(const wxString& url,
                                    SoundLibrary::ISoundLibraryListener::DownloadResult result) = 0;

protected:
    ~ITransferHelper() = default;
};

class CTransferHelper : public SoundLibrary::ISoundLibraryListener {
public:
    struct PendingTransferJob {
        wxString url;
        bool substitute = false;
        Dufa::Protocol::FileTransfer::SFileSpec target;
        wxString partitionName;
        int64_t size = 0;
    };

    // The library defaults to the service singleton.
    explicit CTransferHelper(ITransferHelper& client, SoundLibrary::CSoundLibrary* library = nullptr);

    void AddPendingTransferJob(PendingTransferJob job);
    void RequestDownload(const wxString& url, SoundLibrary::PostDownloadHint hint);
    void RemovePendingDownloadJob(const wxString& url);
    void RemovePendingTransferJob(const wxString& url);
    void RemoveAllPendingTransferJobs();
    // The waiting transfers whose file is cached now, taken out of the waiting ones.
    std::vector<PendingTransferJob> GetFinishedTransfers();
    int64_t GetTotalPendingTransferSize(const wxString& partitionName);
    bool isDownloadSuccess(const wxString& url);
    bool isDownloadFail(const wxString& url);
    // The number of waiting transfers.
    size_t GetDownloadPendingCount();

    void OnSoundLibraryUpdated() override {}
    void OnDownloadResult(const wxString& url, DownloadResult result) override;

private:
    SoundLibrary::CSoundLibrary& Library() const;

    ITransferHelper& m_client;
    SoundLibrary::CSoundLibrary* m_library;
    std::deque<wxString> m_pendingDownloads;
    std::list<wxString> m_succeeded;
    std::list<wxString> m_failed;
    std::deque<PendingTransferJob> m_pendingTransferJobs;
    std::mutex m_lock;
};

} // namespace Quarn::FileManager::Util
