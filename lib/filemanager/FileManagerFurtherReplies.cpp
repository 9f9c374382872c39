// The replies to the operations on files already on the instrument, and the
// instrument's change notices.

#include "lib/filemanager/FileManager.h"
#include "lib/filemanager/base/Texts.h"

#include <limits>

namespace Quarn::FileManager {

namespace {

constexpr uint32_t kLargeFile = 0x20000;

} // namespace

void CFileManager::OnSwapCompleted(FTResult result, const wxString& text) {
    if (!IsState(kOpSwap) || !m_current)
        return;
    const ICallback::EResult translated = TranslateResult(result);
    const wxString message = GetCommandCompletedString(ICallback::kCmdSwap, translated, text);
    const SFileSpec second = static_cast<const Queue::CTwoSpecs&>(*m_current).GetLocation2();
    m_callbacks->NotifyCompleted(m_current->GetLocation().partition, ICallback::kCmdSwap, translated, second,
                                 message, kNoInfo);
    Queue_HandleResult(translated, message);
}

void CFileManager::OnMoveCompleted(FTResult result, const SFileSpec& spec, const wxString& text) {
    if (IsState(kOpMove))
        HandleOnCompleted(result, ICallback::kCmdMove, spec, text, kNoInfo);
}

void CFileManager::OnCopyCompleted(FTResult result, const SFileSpec& spec, const wxString& text) {
    if (IsState(kOpCopy))
        HandleOnCompleted(result, ICallback::kCmdCopy, spec, text, kNoInfo);
}

void CFileManager::OnRenameCompleted(FTResult result, const SFileSpec& spec, const wxString& text) {
    if (IsState(kOpRename))
        HandleOnCompleted(result, ICallback::kCmdRename, spec, text, kNoInfo);
}

void CFileManager::OnSetCategoryCompleted(FTResult result, const wxString& text) {
    if (IsState(kOpSetCategory))
        HandleOnCompleted(result, ICallback::kCmdSetCategory, text);
}

void CFileManager::OnSetDependency(FTResult result, const SFileSpec& spec, const wxString& text) {
    if (IsState(kOpSetDependency))
        HandleOnCompleted(result, ICallback::kCmdSetDependency, spec, text, kNoInfo);
}

void CFileManager::OnGetDependency(FTResult result, const SFileSpec& spec, const std::vector<SDepSpec>& deps,
                                   const wxString& text) {
    if (!IsState(kOpGetDependency) || !m_current || m_current->GetType() != Queue::kGetDependency)
        return;
    auto& entry = static_cast<Queue::CGetDependency&>(*m_current);
    entry.SetState(result == Protocol::FileTransfer::kSuccess ? CFile::kDepsValid : CFile::kDepsFailed);
    entry.SetDeps(deps);
    if (spec.partition < m_partitionCnt)
        m_partitions[spec.partition]->PostExec_SetDeps(spec, entry.GetState(), deps);
    HandleOnCompleted(result, ICallback::kCmdGetDependency, spec, text, kNoInfo);
}

void CFileManager::OnDeleteStarted() {
    if (m_current)
        m_callbacks->NotifyStarted(m_current->GetLocation().partition, ICallback::kCmdDelete, "Deleting...");
}

void CFileManager::OnConvertStarted() {
    if (m_current)
        m_callbacks->NotifyStarted(m_current->GetLocation().partition, ICallback::kCmdConvert,
                                   "Converting...");
}

void CFileManager::OnEraseStarted() {
    if (!m_current)
        return;
    const bool format = m_current->GetType() == Queue::kFormat;
    m_callbacks->NotifyStarted(m_current->GetLocation().partition,
                               format ? ICallback::kCmdFormat : ICallback::kCmdClean,
                               format ? "Formatting..." : "Cleaning...");
    const Queue::CEntry* next = m_queue && !m_queue->IsEmpty() ? &m_queue->Peek() : nullptr;
    if (!next || next->GetType() != Queue::kDownload || next->GetLocation().partition >= m_partitionCnt)
        return;
    CFile* placeholder = nullptr;
    if (m_partitions[next->GetLocation().partition]->GetFile(next->GetLocation(), &placeholder) != 0)
        return;
    placeholder->SetFlag(CFile::kCleaning);
    placeholder->SetUserData(0);
    if (placeholder->GetMetaData().GetSize() > kLargeFile)
        NotifyFileState(*placeholder);
}

int CFileManager::OnEraseProgress(double percent, double rate) {
    return ReportTransferProgress(ICallback::kCmdClean, percent, rate);
}

void CFileManager::OnEraseCompleted(FTResult result, unsigned int toErase, unsigned int erased, double,
                                    const wxString& text) {
    if (!IsState(kOpErase) && !IsState(kOpFormat))
        return;
    if (result == Protocol::FileTransfer::kSuccess && erased > toErase && m_current) {
        const uint32_t partition = m_current->GetLocation().partition;
        const uint32_t left = Queue_OnEraseCompleted(partition, erased - toErase);
        if (left > 0 && partition < m_partitionCnt)
            m_partitions[partition]->PostExec_Erase(left);
    }
    HandleOnCompleted(result, IsState(kOpFormat) ? ICallback::kCmdFormat : ICallback::kCmdClean, text);
}

void CFileManager::OnInvalidatePartition(unsigned int partition) {
    if (m_hook)
        m_hook->OnInvalidate(partition);
}

void CFileManager::OnInvalidateBank(unsigned int partition, unsigned int) {
    if (m_hook)
        m_hook->OnInvalidate(partition);
}

void CFileManager::OnInvalidateFile(unsigned int partition, unsigned int bank, unsigned int location) {
    if (m_hook)
        m_hook->OnInvalidate(SFileSpec(partition, bank, location));
}

} // namespace Quarn::FileManager
