// The file manager's commands as requests of the protocol manager: a new run while idle,
// executed at once inside the run going on otherwise.
#include "lib/filemanager/Rules.h"
#include "lib/foundation/filesystem/Folder.h"
#include "lib/protocolmanager/ConnectionChecks.h"
#include "lib/protocolmanager/FTRequests.h"
#include "lib/protocolmanager/Manager.h"
#include "lib/protocolmanager/Notifyer.h"
#include "lib/protocolmanager/UIRequests.h"

#include <algorithm>

namespace Quarn::ProtocolManager {

CManager::EQueueMode CManager::GetQueueMode() const {
    return m_state != kIdle || (m_fileManager && m_fileManager->Queue_IsLocked()) ? kQueueAtOnce
                                                                                  : kQueueNewRun;
}

void CManager::Hack_FixDep_Add(const CFTBaseQueueEntry& entry) {
    if (entry.IsDownload() && std::find(m_downloadPartitions.begin(), m_downloadPartitions.end(),
                                        entry.GetPartition()) == m_downloadPartitions.end())
        m_downloadPartitions.push_back(entry.GetPartition());
}

CManager::EResult CManager::FileManager_QueueCreateAndStart(CFTBaseQueueEntry* entry, EQueueMode mode) {
    std::unique_ptr<CFTBaseQueueEntry> owned(entry);
    if (!IsConnected())
        return FileManager::ICommand::kNotConnected;
    Hack_FixDep_Add(*owned);
    if (mode == kQueueAtOnce) {
        if (owned->Execute() != 0)
            m_detailedError = owned->GetError().text;
        return owned->GetResult();
    }
    auto* queue = new CQueue;
    const bool framed = HasProtocol(kSpecDisplay) && m_display;
    if (framed)
        queue->Enqueue(new CUIReqBegin(m_display.get()));
    queue->Enqueue(owned.release());
    if (framed)
        queue->Enqueue(new CUIReqEnd(m_display.get()));
    m_state = kCommand;
    QueueStart(queue, kBusyAnnounce);
    return FileManager::ICommand::kSuccess;
}

CManager::EResult CManager::UploadAsync(const FileSpecs& files, EFolderMode mode,
                                        const FileSystem::CFolder& target) {
    if (!IsConnected())
        return FileManager::ICommand::kNotConnected;
    m_detailedError = kNoErrorInfo;
    const EQueueMode queueMode = GetQueueMode();
    if (files.empty()) {
        m_detailedError = "Internal Error: Nothing to upload.";
        return FileManager::ICommand::kArgumentError;
    }
    wxString path = target.GetFullPath();
    if (path.empty()) {
        const std::optional<wxString> chosen =
            m_dialogs
                ? m_dialogs->ChooseFolder(ConnectionDialogs(),
                                          "Please select the folder where the uploaded files will be placed.",
                                          m_workingDir)
                : wxString();
        if (!chosen)
            return FileManager::ICommand::kNotConnected;
        if (chosen->empty())
            return FileManager::ICommand::kCancelled;
        path = *chosen;
    }
    if (!m_features->IsWorking())
        SetWorkingDir(path);
    return FileManager_QueueCreateAndStart(new CFTReqUpload(m_fileManager.get(), files, mode, path),
                                           queueMode);
}

CManager::EResult CManager::UploadStreamAsync(const SFileSpec& file, Stream::IOutput* stream) {
    if (!IsConnected())
        return FileManager::ICommand::kNotConnected;
    if (m_state != kIdle) {
        m_detailedError = kErrorBusy;
        return FileManager::ICommand::kNotReady;
    }
    m_detailedError = kNoErrorInfo;
    return FileManager_QueueCreateAndStart(new CFTReqUploadStream(m_fileManager.get(), file, stream),
                                           kQueueNewRun);
}

CManager::EResult CManager::DeleteAsync(const FileSpecs& files) {
    if (!IsConnected())
        return FileManager::ICommand::kNotConnected;
    m_detailedError = kNoErrorInfo;
    return FileManager_QueueCreateAndStart(new CFTReqDelete(m_fileManager.get(), files), GetQueueMode());
}

CManager::EResult CManager::ConvertAsync(const FileSpecs& files) {
    if (!IsConnected())
        return FileManager::ICommand::kNotConnected;
    m_detailedError = kNoErrorInfo;
    return FileManager_QueueCreateAndStart(new CFTReqConvert(m_fileManager.get(), files), GetQueueMode());
}

CManager::EResult CManager::SwapAsync(const FileSpecs& first, const FileSpecs& second) {
    if (!IsConnected())
        return FileManager::ICommand::kNotConnected;
    m_detailedError = kNoErrorInfo;
    if (!m_fileManager->GetRules().IsMoveOk(first, second, m_detailedError))
        return FileManager::ICommand::kNotAllowed;
    return FileManager_QueueCreateAndStart(new CFTReqSwap(m_fileManager.get(), first, second),
                                           GetQueueMode());
}

CManager::EResult CManager::MoveAsync(const FileSpecs& from, const FileSpecs& to) {
    if (!IsConnected())
        return FileManager::ICommand::kNotConnected;
    m_detailedError = kNoErrorInfo;
    if (!m_fileManager->GetRules().IsMoveOk(from, to, m_detailedError))
        return FileManager::ICommand::kNotAllowed;
    return FileManager_QueueCreateAndStart(new CFTReqMove(m_fileManager.get(), from, to), GetQueueMode());
}

CManager::EResult CManager::CopyAsync(const FileSpecs& from, const FileSpecs& to) {
    if (!IsConnected())
        return FileManager::ICommand::kNotConnected;
    if (m_state != kIdle) {
        m_detailedError = kErrorBusy;
        return FileManager::ICommand::kNotReady;
    }
    m_detailedError = kNoErrorInfo;
    if (!m_fileManager->GetRules().IsCopyOk(from, to, m_detailedError))
        return FileManager::ICommand::kNotAllowed;
    return FileManager_QueueCreateAndStart(new CFTReqCopy(m_fileManager.get(), from, to), kQueueNewRun);
}

CManager::EResult CManager::SetFilePropsAsync(uint32_t selector, const FileSpecs& files,
                                              const wxArrayString& names,
                                              const std::vector<uint32_t>& values) {
    if (!IsConnected())
        return FileManager::ICommand::kNotConnected;
    return FileManager_QueueCreateAndStart(
        new CFTReqSetFileProps(m_fileManager.get(), selector, files, names, values), GetQueueMode());
}

CManager::EResult CManager::EraseDeletedBlocksAsync(uint32_t partition) {
    if (!IsConnected())
        return FileManager::ICommand::kNotConnected;
    if (m_state != kIdle)
        return FileManager::ICommand::kNotReady;
    return FileManager_QueueCreateAndStart(new CFTReqErase(m_fileManager.get(), partition), kQueueNewRun);
}

CManager::EResult CManager::FormatAsync(uint32_t partition) {
    if (!IsConnected())
        return FileManager::ICommand::kNotConnected;
    if (m_state != kIdle)
        return FileManager::ICommand::kNotReady;
    return FileManager_QueueCreateAndStart(new CFTReqFormat(m_fileManager.get(), partition), kQueueNewRun);
}

CManager::EResult CManager::GetDependencyAsync(const FileSpecs& files) {
    if (!IsConnected())
        return FileManager::ICommand::kNotConnected;
    m_detailedError = kNoErrorInfo;
    return FileManager_QueueCreateAndStart(new CFTReqGetDependency(m_fileManager.get(), files),
                                           GetQueueMode());
}

CManager::EResult CManager::SetDependencyAsync(const SFileSpec& file,
                                               const std::vector<FileManager::SDepSpec>& deps) {
    if (!IsConnected())
        return FileManager::ICommand::kNotConnected;
    m_detailedError = kNoErrorInfo;
    return FileManager_QueueCreateAndStart(new CFTReqSetDependency(m_fileManager.get(), file, deps),
                                           GetQueueMode());
}

CManager::EResult CManager::GetPartitionStateAndFileListAsync(uint32_t partition) {
    if (!IsConnected())
        return FileManager::ICommand::kNotConnected;
    if (m_state != kIdle)
        return FileManager::ICommand::kNotReady;
    return FileManager_QueueCreateAndStart(new CFTReqPartitionState(m_fileManager.get(), partition),
                                           kQueueNewRun);
}

CManager::EResult CManager::GetPartitionStatesAndFileListsAsync() {
    if (!IsConnected())
        return FileManager::ICommand::kNotConnected;
    if (m_state != kIdle)
        return FileManager::ICommand::kNotReady;
    return FileManager_QueueCreateAndStart(new CFTReqPartStates(m_fileManager.get()), kQueueNewRun);
}

CManager::EResult CManager::StartWhenIdle(const std::function<CFTBaseQueueEntry*()>& makeRequest) {
    if (!IsConnected())
        return FileManager::ICommand::kNotConnected;
    if (m_state != kIdle) {
        m_detailedError = kErrorBusy;
        return FileManager::ICommand::kNotReady;
    }
    m_detailedError = kNoErrorInfo;
    return FileManager_QueueCreateAndStart(makeRequest(), kQueueNewRun);
}

CManager::EResult CManager::SetFocusAsync(const SFileSpec& file) {
    return StartWhenIdle([&] { return new CFTReqSetFocus(m_fileManager.get(), file); });
}

CManager::EResult CManager::GetFocusAsync(uint32_t partition) {
    return StartWhenIdle([&] { return new CFTReqGetFocus(m_fileManager.get(), partition); });
}

bool CManager::Queue_UnLock() {
    if (!IsConnected())
        return false;
    return FileManager_QueueCreateAndStart(new CFTQueuePost(m_fileManager.get()), kQueueNewRun) ==
           FileManager::ICommand::kSuccess;
}

void CManager::GetFilesFromLatestDownloadBundle(FileManager::CLocalFileCollection& files) {
    files = m_latestBundleFiles;
    m_latestBundleFiles = FileManager::CLocalFileCollection();
}

} // namespace Quarn::ProtocolManager
