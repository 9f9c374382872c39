// The queue engine: merging commands into the running queue, sending its entries one
// at a time, ending them on their replies, and unwinding after failures.

#include "lib/filemanager/FileManager.h"
#include "lib/filemanager/UtilNames.h"
#include "lib/filemanager/base/PartitionFlags.h"
#include "lib/filemanager/base/Texts.h"
#include "lib/foundation/filestream/DODIFileStream.h"
#include "lib/protocol/filetransfer/FileTransfer.h"
#include "lib/protocol/usb/PortUSB.h"

#include <wx/filefn.h>
#include <wx/filename.h>

namespace Quarn::FileManager {

using Protocol::FileTransfer::CFileTransfer;
namespace FT = Protocol::FileTransfer;

CFileManager::CQueueStarter::CQueueStarter(CFileManager& manager)
    : mode(manager.Queue_GetMode()), result(kSuccess) {
    manager.ClearDetailedError();
    if (mode == kQueueNew && manager.m_state != kOpIdle) {
        result = kNotReady;
        manager.m_detailedError = kErrorBusy;
    }
}

EQueueMode CFileManager::Queue_GetMode() const {
    return m_queue && (m_state != kOpIdle || m_locked) ? kQueueAppend : kQueueNew;
}

bool CFileManager::Queue_IsDownloading() const {
    return m_queue && m_queue->IsDownloading();
}

ICommand::EResult CFileManager::Queue_Command(CQueueStarter& starter) {
    if (starter.result == kSuccess) {
        PartitionCache_Update_PreExec(starter.queue);
        if (!starter.queue.IsEmpty())
            Queue_Start(starter.queue, starter.mode);
    }
    return starter.result;
}

void CFileManager::Queue_Create() {
    m_current.reset();
    m_queue = std::make_unique<Queue::CQueue>(m_progress.get());
}

void CFileManager::Queue_Delete() {
    m_abort = false;
    m_current.reset();
    m_queue.reset();
}

void CFileManager::Queue_DeleteCurrentEntry() {
    m_current.reset();
}

void CFileManager::Queue_Start(Queue::CQueue& entries, EQueueMode mode) {
    if (mode == kQueueNew) {
        Queue_Delete();
        Queue_Create();
    }
    if (entries.IsDownloading())
        m_queue->SetDownloading(true);
    while (!entries.IsEmpty()) {
        std::unique_ptr<Queue::CEntry> entry = entries.Dequeue();
        if (m_queue->EnqueueBeforePartState(entry))
            continue;
        const uint32_t partition = entry->GetLocation().partition;
        entries.EnqueueFirst(std::move(entry));
        // Opens the partition's bracket group: a state read before its End, else Begin
        // and End; the next passes place the state read and then the entry.
        std::unique_ptr<Queue::CEntry> partState = std::make_unique<Queue::CPartState>(partition);
        if (m_queue->EnqueueBeforeEnd(partState))
            continue;
        m_queue->Enqueue(std::make_unique<Queue::CBegin>(partition));
        m_queue->Enqueue(std::make_unique<Queue::CEnd>(partition));
    }
    if (mode == kQueueNew)
        Queue_Process();
}

void CFileManager::ReportQueueDone() {
    ICallback::SInfo info;
    info.percentFile = 100.0;
    info.percentQueue = 100.0;
    info.isTimeKnown = false;
    info.remainingSeconds = 0;
    info.rateKBps = 0;
    m_callbacks->NotifyProgress(m_queue->GetLastEntryPartition(), ICallback::kCmdQueue, info);
}

void CFileManager::ReturnToIdle() {
    m_state = kOpIdle;
    m_callbacks->NotifyState(ICallback::kStateReady, GetStateString(ICallback::kStateReady));
}

void CFileManager::Queue_Process() {
    if (m_abort) {
        m_abort = false;
        m_current.reset();
        Queue_Cleanup();
        return;
    }
    if (m_locked)
        return;
    if (!m_queue) {
        m_state = kOpIdle;
        return;
    }
    if (!m_queue->IsFirstEntry() && !m_progress->IsBlockBased()) {
        ICallback::SInfo info;
        const uint32_t partition = m_queue->GetLastEntryPartition();
        m_progress->Get(partition, info);
        if (m_callbacks->NotifyProgress(partition, ICallback::kCmdQueue, info) &&
            !m_queue->IsErrorCleanup()) {
            m_current.reset();
            HandleError("Cancelled", "Operation was cancelled by user", true);
            return;
        }
    }
    m_current.reset();
    if (m_queue->IsEmpty()) {
        m_state = kOpIdle;
        if (!m_queue->IsFirstEntry())
            ReportQueueDone();
        Queue_Delete();
        ReturnToIdle();
        return;
    }
    if (m_queue->IsFirstEntry())
        m_callbacks->NotifyState(m_queue->IsDownloading() ? ICallback::kStateBusyDownload
                                                          : ICallback::kStateBusy,
                                 GetStateString(ICallback::kStateBusy));
    m_current = m_queue->Dequeue();
    Dispatch();
}

bool CFileManager::IsRefused(FTResult sent, const char* format) {
    if (sent == FT::kSuccess)
        return false;
    const wxString text = wxString::Format(format, CFileTransfer::GetFileTransferErrorString(sent));
    OnError(text, text);
    return true;
}

void CFileManager::Dispatch() {
    Queue::CEntry& entry = *m_current;
    const SFileSpec& spec = entry.GetLocation();
    const uint32_t partition = spec.partition;
    FTResult sent = FT::kSuccess;
    const char* refusal = nullptr;
    switch (entry.GetType()) {
    case Queue::kBegin:
    case Queue::kEnd: {
        const bool begin = entry.GetType() == Queue::kBegin;
        m_state = begin ? kOpQueuedBegin : kOpQueuedEnd;
        if ((begin ? SendBeginAsync(partition) : SendEndAsync(partition)) != kSuccess) {
            const wxString text =
                wxString::Format(begin ? "Unable to execute Begin: %s" : "Unable to execute End: %s",
                                 GetCommandErrorString(kNotReady));
            OnError(text, text);
        }
        return;
    }
    case Queue::kPartState:
        if (!m_partitions[partition]->IsFullListingForced()) {
            m_state = kOpPartState;
            sent = m_client->GetPartitionStateOnlyAsync(partition);
            refusal = "Unable to execute PartStateOnly: %s";
            break;
        }
        [[fallthrough]];
    case Queue::kPartStateAndFileList:
        m_state = kOpPartStateAndFileList;
        sent = m_client->GetPartitionStateAndFileListAsync(partition);
        refusal = "Unable to execute PartStateAndFileList: %s";
        break;
    case Queue::kDownload:
        m_state = kOpDownload;
        sent = DispatchDownload(entry);
        refusal = "Unable to execute Download: %s";
        break;
    case Queue::kUploadTempFile:
        m_state = kOpUpload;
        sent = DispatchUploadTempFile(entry);
        refusal = "Unable to execute Upload: %s";
        break;
    case Queue::kUploadStream: {
        auto& upload = static_cast<Queue::CUploadBase&>(entry);
        m_state = kOpUpload;
        sent = m_client->UploadAsync(spec, upload.GetMeta(), upload.GetStream());
        refusal = "Unable to execute Upload: %s";
        break;
    }
    case Queue::kDelete:
        m_state = kOpDelete;
        sent = m_client->DeleteAsync(spec);
        refusal = "Unable to execute Delete: %s";
        break;
    case Queue::kConvert:
        m_state = kOpConvert;
        sent = m_client->ConvertAsync(spec);
        refusal = "Unable to execute Convert: %s";
        break;
    case Queue::kErase:
        m_state = kOpErase;
        sent = m_client->EraseBlocksAsync(partition, static_cast<Queue::CErase&>(entry).GetBlockCnt());
        refusal = "Unable to execute Erase: %s";
        break;
    case Queue::kFormat:
        m_state = kOpFormat;
        sent = m_client->FormatAsync(partition);
        refusal = "Unable to execute Format: %s";
        break;
    case Queue::kSwap:
        m_state = kOpSwap;
        sent = m_client->SwapAsync(spec, static_cast<Queue::CTwoSpecs&>(entry).GetLocation2());
        refusal = "Unable to execute Swap: %s";
        break;
    case Queue::kMove:
        m_state = kOpMove;
        sent = m_client->MoveAsync(spec, static_cast<Queue::CTwoSpecs&>(entry).GetLocation2());
        refusal = "Unable to execute Move: %s";
        break;
    case Queue::kRename:
        m_state = kOpRename;
        sent = m_client->RenameAsync(spec, static_cast<Queue::CRename&>(entry).GetName());
        refusal = "Unable to execute Rename: %s";
        break;
    case Queue::kGetDependency:
        m_state = kOpGetDependency;
        sent = m_client->GetDependencyAsync(spec);
        refusal = "Unable to execute GetDependency: %s";
        break;
    case Queue::kSetDependency:
        m_state = kOpSetDependency;
        sent = m_client->SetDependencyAsync(spec, static_cast<Queue::CSetDependency&>(entry).GetDeps());
        refusal = "Unable to execute SetDependency: %s";
        break;
    case Queue::kInvalidateEnable:
        m_state = kOpInvalidateEnable;
        sent = m_client->SendInvalidateEnableAsync(partition,
                                                   static_cast<Queue::CInvalidateEnable&>(entry).GetEnable());
        refusal = "Unable to execute InvalidateEnable: %s";
        break;
    case Queue::kSetFocus:
        m_state = kOpSetFocus;
        sent = m_client->SetFocusAsync(spec);
        refusal = "Unable to execute SetFocus: %s";
        break;
    case Queue::kGetFocus:
        m_state = kOpGetFocus;
        sent = m_client->GetFocusAsync(partition);
        refusal = "Unable to execute GetFocus: %s";
        break;
    case Queue::kSetCategory:
        m_state = kOpSetCategory;
        sent = m_client->SetCategoryAsync(spec, static_cast<Queue::CSetCategory&>(entry).GetCategory());
        refusal = "Unable to execute SetCategory: %s";
        break;
    case Queue::kFileInfo:
        m_state = kOpFileInfo;
        sent = m_client->GetFileInfoAsync(spec);
        refusal = "Unable to execute GetFileInfo: %s";
        break;
    case Queue::kCopy:
        m_state = kOpCopy;
        sent = m_client->CopyAsync(spec, static_cast<Queue::CTwoSpecs&>(entry).GetLocation2());
        refusal = "Unable to execute Copy: %s";
        break;
    default:
        return;
    }
    if (refusal)
        IsRefused(sent, refusal);
}

CFile CFileManager::MakeRecord(CLocalFile& file, const SFileSpec& spec) {
    FileStream::CMetaData meta = file.GetMetaData();
    meta.SetCRC(meta.GetCRC());
    meta.SetLazyCRC(nullptr);
    CFile record(meta);
    record.SetSpec(spec);
    return record;
}

CFileManager::FTResult CFileManager::DispatchDownload(Queue::CEntry& entry) {
    CLocalFilePtr file = static_cast<Queue::CDownload&>(entry).GetLocalFile();
    FileStream::EResult opened = FileStream::EResult_Success;
    FileStream::CVeskFileInputStreamBase* stream = file->Open(&opened, FileStream::EVerify_Deferred);
    if (!stream || opened != FileStream::EResult_Success) {
        const wxString error = file->GetErrorString();
        OnError("Download failed: Unable to open " + file->GetFullPath() + " (" + error + ")",
                "Unable to open " + file->GetFullPath() + ": " + error);
        return FT::kSuccess;
    }
    CFile record = MakeRecord(*file, entry.GetLocation());
    const CPartProps& props = m_partitions[entry.GetLocation().partition]->GetProps();
    wxString name = record.GetMetaData().GetName();
    if (IsNamesNotUnique(props))
        name = Util::FileNameRemoveUniqueness(name);
    if (IsNameCharsRestricted(props))
        name = Util::FileNameStripIllegalCharacters(name);
    record.GetMetaData().SetName(name);
    return m_client->DownloadAsync(record, *stream);
}

CFileManager::FTResult CFileManager::DispatchUploadTempFile(Queue::CEntry& entry) {
    // A file the local cache holds is copied out of it instead (the state is then 11).
    auto& upload = static_cast<Queue::CUploadTempFile&>(entry);
    if (CacheUpload(upload) != 0)
        return FT::kSuccess;
    auto record = std::make_unique<CFile>();
    const wxString path = upload.GetTempFile()->GetFullPath();
    // Whatever holds the temporary name (a leftover, a link) is unlinked, never written
    // through: the container is always a new file in the chosen folder.
    if (wxFileName::Exists(path, wxFILE_EXISTS_ANY | wxFILE_EXISTS_NO_FOLLOW))
        wxRemoveFile(path);
    auto writer = std::make_unique<FileStream::DODIFileOutputStream>(
        path, record->GetMetaData(), FileStream::DODIFileOutputStream::EVersion_1);
    const bool usable = writer->IsOk();
    const wxString error = FileStream::GetErrorString(writer->GetResult());
    upload.SetMeta(std::move(record));
    upload.SetStream(std::move(writer));
    if (!usable) {
        OnError("Upload failed: Unable to open file " + path, "Unable to open file " + path + ": " + error);
        return FT::kSuccess;
    }
    return m_client->UploadAsync(entry.GetLocation(), upload.GetMeta(), upload.GetStream());
}

// Begin and End brackets.

ICommand::EResult CFileManager::SendBeginAsync(uint32_t partition) {
    if (m_state != kOpIdle && m_state != kOpQueuedBegin)
        return kNotReady;
    m_state = kOpBeginSent;
    if (m_partitions[partition]->GetBeginCnt() > 0) {
        OnBeginSent(FT::kSuccess, partition, wxString());
        return kSuccess;
    }
    return m_client->SendBeginAsync(partition) == FT::kSuccess ? kSuccess : kNotReady;
}

ICommand::EResult CFileManager::SendEndAsync(uint32_t partition) {
    if (m_state != kOpIdle && m_state != kOpQueuedEnd)
        return kNotReady;
    m_state = kOpEndSent;
    if (m_partitions[partition]->GetBeginCnt() != 1) {
        OnEndSent(FT::kSuccess, partition, wxString());
        return kSuccess;
    }
    return m_client->SendEndAsync(partition) == FT::kSuccess ? kSuccess : kNotReady;
}

void CFileManager::OnBeginSent(FTResult result, unsigned int partition, const wxString&) {
    if (!IsState(kOpBeginSent) || partition >= kPartitionCnt)
        return;
    if (result == FT::kSuccess)
        m_partitions[partition]->SetBeginCnt(m_partitions[partition]->GetBeginCnt() + 1);
    else
        m_state = kOpBracketFailed;
    HandleOnCompleted(result, ICallback::kCmdBegin, kNoInfo);
}

void CFileManager::OnEndSent(FTResult result, unsigned int partition, const wxString&) {
    if (!IsState(kOpEndSent) || partition >= kPartitionCnt)
        return;
    if (result == FT::kSuccess)
        m_partitions[partition]->SetBeginCnt(m_partitions[partition]->GetBeginCnt() - 1);
    else
        m_state = kOpBracketFailed;
    HandleOnCompleted(result, ICallback::kCmdEnd, kNoInfo);
}

// Replies that end an entry.

void CFileManager::OnDeleteCompleted(FTResult result, const wxString& text) {
    if (IsState(kOpDelete))
        HandleOnCompleted(result, ICallback::kCmdDelete, text);
}

void CFileManager::OnConvertCompleted(FTResult result, const SFileSpec& spec, const wxString& text) {
    if (IsState(kOpConvert))
        HandleOnCompleted(result, ICallback::kCmdConvert, spec, text);
}

void CFileManager::OnSetFocusCompleted(FTResult result, const wxString& text) {
    if (IsState(kOpSetFocus))
        HandleOnCompleted(result, ICallback::kCmdSelect, text);
}

void CFileManager::OnGetFocusCompleted(FTResult result, const SFileSpec& spec, const wxString& text) {
    if (IsState(kOpGetFocus))
        HandleOnCompleted(result, ICallback::kCmdGetSelected, spec, text);
}

ICallback::EResult CFileManager::TranslateResult(FTResult result) {
    switch (result) {
    case FT::kSuccess:
    case FT::kNoFile:
        return ICallback::kSuccess;
    case FT::kError:
        return ICallback::kUnknownError;
    case FT::kCancelled:
        return ICallback::kCancelled;
    default:
        return ICallback::kBusyOrPartition;
    }
}

void CFileManager::HandleOnCompleted(FTResult result, ICallback::ECommand command, const wxString& detail) {
    const ICallback::EResult translated = TranslateResult(result);
    const uint32_t partition = m_current ? m_current->GetLocation().partition : kAllListeners;
    m_callbacks->NotifyCompleted(partition, command, translated,
                                 GetCommandCompletedString(command, translated, detail), kNoInfo);
    Queue_HandleResult(translated, detail);
}

void CFileManager::HandleOnCompleted(FTResult result, ICallback::ECommand command, const SFileSpec& spec,
                                     const wxString& detail, const wxString& info) {
    const ICallback::EResult translated = TranslateResult(result);
    const wxString completed = GetCommandCompletedString(command, translated, detail);
    m_callbacks->NotifyCompleted(spec.partition, command, translated, spec, completed, info);
    Queue_HandleResult(translated, completed);
}

void CFileManager::Queue_HandleResult(ICallback::EResult result, const wxString& text) {
    if (result == ICallback::kSuccess) {
        if (m_current)
            PartitionCache_Update_PostExec(*m_current);
        Queue_Process();
        return;
    }
    if (result != ICallback::kCancelled && !(m_queue && m_queue->IsErrorCleanup())) {
        m_detailedError = text;
        m_callbacks->NotifyState(ICallback::kStateError, text);
    }
    Queue_Cleanup();
}

void CFileManager::Queue_Cleanup() {
    if (!m_queue)
        return;
    if (m_queue->IsEmpty()) {
        Queue_Delete();
        if (m_port->IsConnected())
            ReturnToIdle();
        return;
    }
    const bool wasCleanup = m_queue->IsErrorCleanup();
    const uint32_t count = m_queue->GetErrorCleanupCnt();
    Queue_Delete();
    if (wasCleanup && count >= 2) {
        wxString text = "Unable to handle error";
        if (m_detailedError != kNoErrorInfo)
            text << " (" << m_detailedError << ")";
        text << ".\n\nPlease re-connect the USB-cable and try again.";
        m_callbacks->NotifyState(ICallback::kStateErrorReconnect, text);
        return;
    }
    if (!m_port->IsConnected())
        return;
    std::vector<uint32_t> listed;
    for (uint32_t i = 0; i < m_partitionCnt; ++i) {
        if (m_partitions[i]->GetBeginCnt() > 0)
            listed.insert(listed.begin(), i);
        else if (!m_partitions[i]->IsInSync())
            listed.push_back(i);
    }
    if (listed.empty()) {
        ReturnToIdle();
        return;
    }
    const auto add = [this](std::unique_ptr<Queue::CEntry> entry) {
        if (!m_queue)
            Queue_Create();
        if (entry)
            m_queue->Enqueue(std::move(entry));
    };
    for (uint32_t p : listed) {
        const CPartition& partition = *m_partitions[p];
        const bool open = partition.GetBeginCnt() > 0;
        if (count >= 1) {
            add(open ? std::make_unique<Queue::CEnd>(p) : nullptr);
        } else if (partition.IsValid()) {
            if (!open)
                add(std::make_unique<Queue::CBegin>(p));
            add(std::make_unique<Queue::CPartStateAndFileList>(p));
            add(std::make_unique<Queue::CEnd>(p));
        } else if (open) {
            const wxString text = wxString::Format(
                "Unable to synchronize %s partition. Please re-connect USB cable.", partition.GetName());
            m_callbacks->NotifyState(ICallback::kStateErrorReconnect, text);
            // The message's box asks for the unplug that ends this connection.
            if (!m_port->IsConnected())
                return;
            m_detailedError = text;
            add(std::make_unique<Queue::CEnd>(p));
        }
    }
    if (!m_queue) {
        ReturnToIdle();
        return;
    }
    m_queue->SetErrorCleanup(true);
    m_queue->SetErrorCleanupCnt(count + 1);
    m_client->Reset();
    Queue_Process();
}

// Lock, commit and roll back.

bool CFileManager::Queue_Lock() {
    if (m_locked || m_state != kOpIdle)
        return false;
    m_locked = true;
    for (uint32_t i = 0; i < m_partitionCnt; ++i)
        m_snapshots[i] = std::make_unique<CPartition>(*m_partitions[i]);
    return true;
}

bool CFileManager::Queue_UnLock() {
    if (!m_locked || m_state != kOpIdle)
        return false;
    DeleteSnapshots();
    m_locked = false;
    PartitionCache_Invalidate();
    if (m_queue)
        Queue_Process();
    return true;
}

bool CFileManager::Queue_Abort() {
    if (!m_locked || m_state != kOpIdle) {
        m_abort = true;
        return true;
    }
    Queue_Delete();
    for (uint32_t i = 0; i < kPartitionCnt; ++i)
        if (m_snapshots[i]) {
            m_partitions[i] = std::move(m_snapshots[i]);
            m_partitions[i]->SetDirty(true);
        }
    m_locked = false;
    PartitionCache_Invalidate();
    return true;
}

uint32_t CFileManager::Queue_OnEraseCompleted(uint32_t partition, uint32_t erasedBlocks) {
    uint32_t remaining = erasedBlocks;
    for (uint32_t i = 0; m_queue && remaining > 0;) {
        Queue::CEntry* entry = m_queue->PeekAt(i);
        if (!entry)
            break;
        if (entry->GetType() != Queue::kErase || entry->GetLocation().partition != partition) {
            ++i;
            continue;
        }
        auto* erase = static_cast<Queue::CErase*>(entry);
        const uint32_t taken = std::min(remaining, erase->GetBlockCnt());
        if (erase->GetBlockCnt() > remaining) {
            erase->SetBlockCnt(erase->GetBlockCnt() - taken);
            m_progress->Hack_DecreaseEraseBlockCnt(partition, taken);
            ++i;
        } else {
            m_queue->Remove(erase);
        }
        remaining -= taken;
    }
    return remaining;
}

} // namespace Quarn::FileManager
