// Keeping the cached partitions in step with the commands: their effect is applied when
// they are queued, corrected by each reply, and announced to the listeners.

#include "lib/filemanager/FileManager.h"
#include "lib/filemanager/base/Texts.h"

namespace Quarn::FileManager {

namespace FT = Protocol::FileTransfer;

namespace {

// Files above this size are announced one by one; smaller ones only with their partition.
constexpr uint32_t kLargeFileBytes = 0x20000;

} // namespace

void CFileManager::PartitionCache_Update_PreExec(const Queue::CQueue& entries) {
    for (uint32_t i = 0; const Queue::CEntry* entry = entries.PeekAt(i); ++i) {
        const SFileSpec& spec = entry->GetLocation();
        CPartition& partition = *m_partitions[spec.partition];
        switch (entry->GetType()) {
        case Queue::kDownload: {
            const auto& download = static_cast<const Queue::CDownload&>(*entry);
            CFile placeholder = MakeRecord(*download.GetLocalFile(), spec);
            placeholder.SetFlag(CFile::kQueued);
            partition.PreExec_Download(placeholder, download.GetBlockCnt());
            break;
        }
        case Queue::kDelete:
            partition.PreExec_Delete(spec, static_cast<const Queue::CDelete&>(*entry).GetBlockCnt());
            break;
        case Queue::kErase:
            partition.PreExec_Erase(static_cast<const Queue::CErase&>(*entry).GetBlockCnt());
            break;
        case Queue::kSwap:
            partition.PreExec_Swap(spec, static_cast<const Queue::CTwoSpecs&>(*entry).GetLocation2());
            break;
        case Queue::kMove:
            partition.PreExec_Move(spec, static_cast<const Queue::CTwoSpecs&>(*entry).GetLocation2());
            break;
        case Queue::kRename:
            partition.PreExec_SetName(spec, static_cast<const Queue::CRename&>(*entry).GetName());
            break;
        case Queue::kSetCategory:
            partition.PreExec_SetCategory(spec,
                                          static_cast<const Queue::CSetCategory&>(*entry).GetCategory());
            break;
        default:
            break;
        }
    }
    PartitionCache_Invalidate();
}

void CFileManager::PartitionCache_Update_PostExec(const Queue::CEntry& entry) {
    const SFileSpec& spec = entry.GetLocation();
    CPartition& partition = *m_partitions[spec.partition];
    switch (entry.GetType()) {
    case Queue::kDownload: {
        const auto& download = static_cast<const Queue::CDownload&>(entry);
        const SFileSpec actual =
            download.GetActualLocation() == SFileSpec() ? spec : download.GetActualLocation();
        if (actual != spec)
            partition.ForceFullListing();
        else
            m_queue->EnqueueFirst(std::make_unique<Queue::CFileInfo>(actual));
        CFile* cached = nullptr;
        if (partition.GetFile(spec, &cached) == 0 && cached) {
            cached->SetFlag(CFile::kCompleted);
            NotifyFileState(*cached);
        }
        break;
    }
    case Queue::kConvert:
        m_queue->EnqueueFirst(std::make_unique<Queue::CFileInfo>(spec));
        break;
    case Queue::kFormat:
    case Queue::kGetFocus:
        partition.ForceFullListing();
        break;
    case Queue::kGetDependency: {
        const auto& get = static_cast<const Queue::CGetDependency&>(entry);
        partition.PostExec_SetDeps(spec, get.GetState(), get.GetDeps());
        break;
    }
    case Queue::kSetDependency:
        partition.PostExec_SetDeps(spec, CFile::kDepsValid,
                                   static_cast<const Queue::CSetDependency&>(entry).GetDeps());
        m_queue->EnqueueFirst(std::make_unique<Queue::CFileInfo>(spec));
        break;
    case Queue::kFileInfo: {
        const auto& info = static_cast<const Queue::CFileInfo&>(entry);
        partition.PostExec_SetFileInfo(info.GetResult(), info.DoesExist());
        if (info.GetResult().GetMetaData().GetSize() > kLargeFileBytes)
            PartitionCache_Invalidate(spec.partition);
        break;
    }
    case Queue::kCopy: {
        std::unique_ptr<Queue::CEntry> read =
            std::make_unique<Queue::CFileInfo>(static_cast<const Queue::CTwoSpecs&>(entry).GetLocation2());
        m_queue->EnqueueBeforePartState(read);
        break;
    }
    default:
        break;
    }
}

void CFileManager::PartitionCache_Invalidate(uint32_t partition) {
    const CPartition& cached = *m_partitions[partition];
    m_callbacks->NotifyPartitionInfoCompleted(partition, ICallback::kSuccess, cached.GetFileListConst(),
                                              cached.GetInfo(), "Partition cache update: Download", true);
}

void CFileManager::PartitionCache_Invalidate() {
    if (m_locked)
        return;
    for (uint32_t i = 0; i < m_partitionCnt; ++i)
        if (m_partitions[i]->IsDirty()) {
            m_partitions[i]->SetDirty(false);
            PartitionCache_Invalidate(i);
        }
}

ICallback::EResult CFileManager::PartitionCache_UpdateState_PostExec(const Queue::CEntry& entry,
                                                                     ICallback::EResult result,
                                                                     const CPartInfo& info) {
    CPartition& partition = *m_partitions[entry.GetLocation().partition];
    partition.SetValid(result == ICallback::kSuccess);
    if (partition.IsValid()) {
        partition.SetInfo(info);
        partition.SetInSync(true);
    }
    return result;
}

void CFileManager::NotifyFileState(const CFile& file) {
    if (file.GetMetaData().GetSize() > kLargeFileBytes)
        m_callbacks->NotifyFileState(file.GetSpec().partition, file);
}

void CFileManager::OnPartitionState(FTResult result, const CPartInfo& info, const wxString& text) {
    if (!IsState(kOpPartState) || !m_current)
        return;
    const ICallback::EResult mapped =
        PartitionCache_UpdateState_PostExec(*m_current, TranslateResult(result), info);
    const uint32_t index = m_current->GetLocation().partition;
    const CPartition& partition = *m_partitions[index];
    m_callbacks->NotifyPartitionInfoCompleted(index, mapped, partition.GetFileListConst(),
                                              partition.GetInfo(), text, false);
    Queue_HandleResult(mapped, text);
}

void CFileManager::OnPartitionState(FTResult result, const CFilePtrList& files, const CPartInfo& info,
                                    const wxString& text) {
    if (!IsState(kOpPartStateAndFileList) || !m_current)
        return;
    const uint32_t index = m_current->GetLocation().partition;
    CPartition& partition = *m_partitions[index];
    partition.SetValid(result == FT::kSuccess);
    partition.SetInfo(info);
    partition.SetFileList(files);
    partition.SetInSync(true);
    partition.ResetFullListing();
    const ICallback::EResult mapped = TranslateResult(result);
    m_callbacks->NotifyPartitionInfoCompleted(index, mapped, partition.GetFileListConst(),
                                              partition.GetInfo(), text, false);
    Queue_HandleResult(mapped, text);
}

void CFileManager::OnFileInfoCompleted(FTResult result, const CFile& file, const wxString& text) {
    if (!IsState(kOpFileInfo) || !m_current || m_current->GetType() != Queue::kFileInfo)
        return;
    auto& entry = static_cast<Queue::CFileInfo&>(*m_current);
    entry.SetResult(file);
    entry.SetDoesExist(result != FT::kNoFile);
    Queue_HandleResult(TranslateResult(result), text);
}

} // namespace Quarn::FileManager
