/*
 * Runs the file manager's start-up, shutdown and connection handling as a state machine over an
 * asynchronous protocol client. A request sets m_state to the reply it expects, and the matching
 * On method drops a reply that does not fit that state before acting on it. Work on partitions
 * goes through a queue instead, filled here and advanced by Queue_Process. Errors meet in
 * HandleError, which reports to the listener and cleans the queue up.
 */
#include "lib/filemanager/FileManager.h"

#include "lib/filemanager/Rules.h"
#include "lib/filemanager/UtilNames.h"
#include "lib/filemanager/base/Texts.h"
#include "lib/foundation/filestream/VeskFileInput.h"
#include "lib/product/BackupFolder.h"
#include "lib/protocol/filetransfer/FileTransfer.h"
#include "lib/protocol/usb/PortUSB.h"

#include <wx/filefn.h>

#include <algorithm>

namespace Quarn::FileManager {

using Protocol::FileTransfer::CFileTransfer;

CFileManager::CFileManager(Port::CPortUSB* port, const SConfig& config, IFileCache* cache)
    : m_port(port), m_workingDir(wxGetCwd()), m_converter(&FileStream::IConvert::GetDefault()),
      m_detailedError(kNoErrorInfo), m_progress(std::make_unique<Queue::CProgress>()),
      m_cacheEnabled(config.fileCacheEnabled), m_cache(cache), m_config(config),
      m_rules(std::make_unique<CRules>(*this)) {
    CreatePartitions();
    m_callbacks = std::make_unique<CCallbackHandler>();
    m_client = std::make_unique<CFileTransfer>(port, this);
    // The models restore backups while an instrument is connected; the naming rule they
    // need lives here, above them.
    Product::SetBackupEnsureUniqueNames([](const FileSystem::CFolder& backup, const wxString& partition) {
        // Captures nothing, so the stored function does not depend on this manager staying alive.
        return Util::Backup_EnsureUniqueNames(backup.GetFullPath(), partition);
    });
}

// The client was given this object to call back, so it goes while the callbacks and partitions
// still exist. The current entry and the queue go before it.
CFileManager::~CFileManager() {
    m_abort = false;
    m_current.reset();
    m_queue.reset();
    m_rules.reset();
    m_client.reset();
    m_progress.reset();
    m_callbacks.reset();
    DeletePartitions();
}

// Replaces the partition objects, so settings made on the earlier ones, such as registration or
// dedicated banks, do not carry over.
void CFileManager::CreatePartitions() {
    for (auto& partition : m_partitions) {
        partition = std::make_unique<CPartition>();
        if (m_config.organizeUniqueNames)
            partition->EnableOrganizeUniqueNamesHack();
    }
    DeleteSnapshots();
}

void CFileManager::DeletePartitions() {
    for (auto& partition : m_partitions)
        partition.reset();
    DeleteSnapshots();
}

void CFileManager::DeleteSnapshots() {
    for (auto& snapshot : m_snapshots)
        snapshot.reset();
}

ICommand::EResult CFileManager::RegisterCallback(uint32_t partition, ICallback* callback) {
    if (m_state != kOpIdle && m_state != kOpNotConnected)
        return kNotReady;
    // After a disconnect the slots are empty until Init_GetPartitionListAsync fills them again, so
    // registering then gives kArgumentError although the state check lets it through.
    if (partition >= kPartitionCnt || !m_partitions[partition])
        return kArgumentError;
    return m_callbacks->Register(*m_partitions[partition], callback);
}

wxString CFileManager::GetCommandErrorString(EResult result) const {
    return FileManager::GetCommandErrorString(result);
}

void CFileManager::ClearDetailedError() {
    m_detailedError = kNoErrorInfo;
}

bool CFileManager::IsCancelSupported(ICallback::ECommand command) const {
    return FileManager::IsCancelSupported(command, m_client->GetVersion());
}

int CFileManager::GetProtocolVersion() const {
    return static_cast<int>(m_client->GetVersion());
}

void CFileManager::SetProtocolVersion(int version) {
    m_client->SetProtocolVersion(version);
}

void CFileManager::SetDedicatedBanks(uint32_t partition, bool dedicated) {
    m_partitions[partition]->SetDedicatedBanks(dedicated);
}

bool CFileManager::HasDedicatedBanks(uint32_t partition) const {
    return m_partitions[partition]->HasDedicatedBanks();
}

bool CFileManager::PreDownload_IsExtsOk(uint32_t partition, const CLocalFileCollection& files,
                                        wxString* error) const {
    wxString text;
    const bool ok = m_rules->IsExtsOk(partition, files, text);
    // The text is optional for the caller; when asked for, it is overwritten whether or not the
    // files pass.
    if (error)
        *error = text;
    return ok;
}

ICommand::SDownloadSpec CFileManager::PreDownload_GetSpec(const SDownloadSpec& spec) const {
    return m_rules->PreDownload_GetSpec(spec);
}

// Start-up: the partition list.

ICommand::EResult CFileManager::Init_GetPartitionListAsync() {
    m_abort = false;
    m_current.reset();
    m_queue.reset();
    m_partitionCnt = 0;
    CreatePartitions();
    m_callbacks->NotifyState(ICallback::kStateConnected, GetStateString(ICallback::kStateConnected));
    // Set before anything is sent, because OnResetSent ignores a reply in any other state,
    // including the direct call below.
    m_state = kOpResetSent;
    // At protocol version 4, for example, no reset is sent: OnResetSent runs at once and asks for
    // the partition list before this method returns. A failure there arrives through OnError, not
    // through the return value.
    if (m_client->GetVersion() < 5) {
        OnResetSent(Protocol::FileTransfer::kSuccess, "Faking OnResetSent since not supported");
        return kSuccess;
    }
    return IsRefused(m_client->SendResetAsync(), "Unable to execute SendResetAsync: %s") ? kGenericError
                                                                                         : kSuccess;
}

void CFileManager::OnResetSent(FTResult result, const wxString&) {
    if (!IsState(kOpResetSent))
        return;
    if (result != Protocol::FileTransfer::kSuccess) {
        const wxString text = "Unable to initialize protocol. Please re-connect instrument and try again.";
        OnError(text, text);
    }
    m_state = kOpIdle;
    const EResult asked = GetPartitionListAsync();
    if (asked != kSuccess) {
        const wxString text =
            wxString::Format("Unable to execute GetPartitionListAsync: %s", GetCommandErrorString(asked));
        OnError(text, text);
    }
}

ICommand::EResult CFileManager::GetPartitionListAsync() {
    if (m_state != kOpIdle)
        return kNotReady;
    m_state = kOpPartitionList;
    const FTResult sent = m_client->GetPartitionListAsync();
    // No reply follows a request that was not sent, so the state goes back to idle; otherwise
    // later calls would get kNotReady.
    if (sent != Protocol::FileTransfer::kSuccess)
        m_state = kOpIdle;
    return IsRefused(sent, "Unable to execute GetPartitionListAsync: %s") ? kGenericError : kSuccess;
}

void CFileManager::OnPartitionList(FTResult result, const CPartInfo* infos, int count, const wxString&) {
    if (!IsState(kOpPartitionList))
        return;
    m_state = kOpIdle;
    // The instrument's count is trusted only as far as there are slots for partitions.
    m_partitionCnt = static_cast<uint32_t>(std::clamp(count, 0, static_cast<int>(kPartitionCnt)));
    if (result != Protocol::FileTransfer::kSuccess) {
        const wxString text = wxString::Format("PartitionList failed: %d", static_cast<int>(result));
        OnError(text, text);
    } else {
        // The count was clamped above, so a reported count of -1 reads nothing and one above
        // kPartitionCnt stops at the last slot.
        for (uint32_t i = 0; i < m_partitionCnt && infos; ++i) {
            m_progress->OnConnect_SetBlockSize(i, infos[i].props.blockSize);
            m_partitions[i]->SetInfo(infos[i]);
        }
    }
    // Called after a failed reply as well, so the hook cannot take it as proof that the partitions
    // were filled in.
    if (m_hook)
        m_hook->OnPartitionListCompleted();
}

// Start-up: the content version.

ICommand::EResult CFileManager::Init_GetContentVersionAsync() {
    if (m_state != kOpIdle && m_state != kOpNotConnected)
        return kNotReady;
    m_state = kOpContentVersion;
    if (m_client->GetVersion() < 8) {
        // At version 7, for example, the hook receives 0 and has already run when kDoneAtOnce is
        // returned, so the caller has no reply to wait for.
        OnContentVersion(0);
        return kDoneAtOnce;
    }
    return IsRefused(m_client->GetContentVersionAsync(), "Unable to execute GetContentVersionAsync: %s")
               ? kGenericError
               : kSuccess;
}

void CFileManager::OnContentVersion(unsigned int version) {
    if (!IsState(kOpContentVersion))
        return;
    // Idle comes before the hook, so that the hook can start the next request from inside the
    // call.
    m_state = kOpIdle;
    if (m_hook)
        m_hook->OnContentVersion(version);
}

// Start-up: invalidation notices and the first reading of every partition.

ICommand::EResult CFileManager::Init_InvalidateEnableAsync() {
    return QueueInvalidateEnable(true);
}

ICommand::EResult CFileManager::Shutdown_InvalidateDisableAsync() {
    return QueueInvalidateEnable(false);
}

// Queues one step for each registered partition. With none registered the queue stays empty and
// still goes to Queue_Process.
ICommand::EResult CFileManager::QueueInvalidateEnable(bool enable) {
    if (m_state != kOpIdle)
        return kNotReady;
    Queue_Create();
    for (uint32_t i = 0; i < kPartitionCnt; ++i)
        if (m_partitions[i]->IsRegistered())
            m_queue->Enqueue(std::make_unique<Queue::CInvalidateEnable>(i, enable));
    Queue_Process();
    return kSuccess;
}

void CFileManager::OnInvalidateEnableCompleted(FTResult result, unsigned int partition) {
    if (!IsState(kOpInvalidateEnable))
        return;
    if (result != Protocol::FileTransfer::kSuccess) {
        const wxString text =
            wxString::Format("Unable to send InvalidateEnable: %d", static_cast<int>(result));
        OnError(text, text);
        return;
    }
    if (partition < kPartitionCnt)
        m_partitions[partition]->SetInvalidateEnabled(true);
    // The finished entry updates the cache before Queue_Process moves on, while m_current still
    // refers to it.
    if (m_current)
        PartitionCache_Update_PostExec(*m_current);
    Queue_Process();
}

ICommand::EResult CFileManager::GetPartitionStatesAndFileListsAsync() {
    return GetPartitionStateAndFileListAsync(kAllPartitions);
}

ICommand::EResult CFileManager::GetPartitionStateAndFileListAsync(uint32_t partition) {
    if (m_state != kOpIdle)
        return kNotReady;
    if (partition != kAllPartitions && partition >= kPartitionCnt)
        return kArgumentError;
    return QueuePartitionReads(partition);
}

ICommand::EResult CFileManager::QueuePartitionReads(uint32_t partition) {
    Queue_Create();
    for (uint32_t i = 0; i < kPartitionCnt; ++i) {
        // Reading all partitions takes the registered ones; a partition asked for by index is read
        // whether registered or not. Index 2 alone gives three steps: begin, state with file list,
        // end.
        if (partition == kAllPartitions ? !m_partitions[i]->IsRegistered() : i != partition)
            continue;
        m_queue->Enqueue(std::make_unique<Queue::CBegin>(i));
        m_queue->Enqueue(std::make_unique<Queue::CPartStateAndFileList>(i));
        m_queue->Enqueue(std::make_unique<Queue::CEnd>(i));
    }
    Queue_Process();
    return kSuccess;
}

// Device notices.

void CFileManager::OnDeviceConnect() {
    m_progress->OnConnect();
}

// The state is set before the listener is told, so a call it makes from inside the notice is
// judged as not connected. By then the queue and the partitions are gone.
void CFileManager::OnDeviceDisconnect() {
    m_abort = false;
    m_current.reset();
    m_queue.reset();
    m_partitionCnt = 0;
    DeletePartitions();
    m_state = kOpNotConnected;
    m_callbacks->NotifyState(ICallback::kStateDisconnected, GetStateString(ICallback::kStateDisconnected));
}

void CFileManager::OnError(const wxString& text, const wxString& detail) {
    HandleError(text, detail, true);
}

void CFileManager::HandleError(const wxString& text, const wxString& detail, bool report) {
    // While the queue is already cleaning up after an error, further errors reach neither the
    // listener nor m_detailedError, so the earlier detail stays on record. The clean-up call
    // follows either way.
    if (report && !(m_queue && m_queue->IsErrorCleanup())) {
        m_detailedError = detail;
        m_callbacks->NotifyState(ICallback::kStateError, text);
    }
    Queue_Cleanup();
}

} // namespace Quarn::FileManager
