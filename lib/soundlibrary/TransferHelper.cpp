#include "lib/soundlibrary/TransferHelper.h"

#include "lib/soundlibrary/SoundLibrary.h"

#include <algorithm>

namespace Quarn::FileManager::Util {

CTransferHelper::CTransferHelper(ITransferHelper& client, SoundLibrary::CSoundLibrary* library)
    : m_client(client), m_library(library) {}

SoundLibrary::CSoundLibrary& CTransferHelper::Library() const {
    return m_library ? *m_library : SoundLibrary::CSoundLibrary::S_Get();
}

void CTransferHelper::AddPendingTransferJob(PendingTransferJob job) {
    std::lock_guard lock(m_lock);
    m_pendingTransferJobs.push_back(std::move(job));
}

void CTransferHelper::RequestDownload(const wxString& url, SoundLibrary::PostDownloadHint hint) {
    std::lock_guard lock(m_lock);
    if (m_pendingDownloads.empty()) {
        m_succeeded.clear();
        m_failed.clear();
    }
    m_pendingDownloads.push_back(url);
    Library().RequestDownload(url, this, hint);
}

void CTransferHelper::RemovePendingDownloadJob(const wxString& url) {
    std::lock_guard lock(m_lock);
    std::erase(m_pendingDownloads, url);
}

void CTransferHelper::RemovePendingTransferJob(const wxString& url) {
    std::lock_guard lock(m_lock);
    std::erase_if(m_pendingTransferJobs, [&](const PendingTransferJob& job) { return job.url == url; });
}

void CTransferHelper::RemoveAllPendingTransferJobs() {
    std::lock_guard lock(m_lock);
    m_pendingTransferJobs.clear();
}

std::vector<CTransferHelper::PendingTransferJob> CTransferHelper::GetFinishedTransfers() {
    std::lock_guard lock(m_lock);
    std::vector<PendingTransferJob> finished;
    for (const PendingTransferJob& job : m_pendingTransferJobs)
        if (Library().FileExistsInCache(job.url))
            finished.push_back(job);
    std::erase_if(m_pendingTransferJobs, [&](const PendingTransferJob& job) {
        return std::any_of(finished.begin(), finished.end(),
                           [&](const PendingTransferJob& done) { return done.url == job.url; });
    });
    return finished;
}

int64_t CTransferHelper::GetTotalPendingTransferSize(const wxString& partitionName) {
    std::lock_guard lock(m_lock);
    int64_t total = 0;
    for (const PendingTransferJob& job : m_pendingTransferJobs)
        if (job.partitionName == partitionName)
            total += job.size;
    return total;
}

bool CTransferHelper::isDownloadSuccess(const wxString& url) {
    std::lock_guard lock(m_lock);
    return std::find(m_succeeded.begin(), m_succeeded.end(), url) != m_succeeded.end();
}

bool CTransferHelper::isDownloadFail(const wxString& url) {
    std::lock_guard lock(m_lock);
    return std::find(m_failed.begin(), m_failed.end(), url) != m_failed.end();
}

size_t CTransferHelper::GetDownloadPendingCount() {
    std::lock_guard lock(m_lock);
    return m_pendingTransferJobs.size();
}

void CTransferHelper::OnDownloadResult(const wxString& url, DownloadResult result) {
    if (url.empty())
        return;
    RemovePendingDownloadJob(url);
    if (result != kDownloadOk) {
        {
            std::lock_guard lock(m_lock);
            m_failed.push_back(url);
        }
        RemovePendingTransferJob(url);
        return;
    }
    {
        std::lock_guard lock(m_lock);
        m_succeeded.push_back(url);
    }
    m_client.TransferHelper_OnDownloadResult(url, kDownloadOk);
}

} // namespace Quarn::FileManager::Util
