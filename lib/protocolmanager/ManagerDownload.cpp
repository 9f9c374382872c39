// Downloads: the routes that hand a file to a feature or to another partition, the checks
// before a download, the comparison with the instrument's copies, and bank transfers.
#include "lib/filemanager/Rules.h"
#include "lib/filemanager/UtilCompare.h"
#include "lib/filemanager/base/PartitionFlags.h"
#include "lib/foundation/filesystem/FileSystemFix.h"
#include "lib/foundation/filesystem/Folder.h"
#include "lib/product/Product.h"
#include "lib/protocol/filetransfer/FileTransferTypes.h"
#include "lib/protocolmanager/FTRequests.h"
#include "lib/protocolmanager/Manager.h"

#include <wx/defs.h>
#include <wx/filename.h>

namespace Quarn::ProtocolManager {

namespace {

using Dufa::Protocol::FileTransfer::kNone;

} // namespace

CManager::EResult CManager::PreDownload(const FileManager::CLocalFileCollection& files,
                                        const SFileSpec& target, const wxString& status, EQueueMode& mode) {
    m_detailedError = kNoErrorInfo;
    mode = GetQueueMode();
    if (mode == kQueueNewRun)
        m_callback.SetStatusLabel(status, ProtocolManager::ICallback::kLabelStatus);
    const EResult result = m_fileManager->PreDownload_IsOk(files, target, m_detailedError);
    if (result == FileManager::ICommand::kSuccess && !m_features->IsWorking())
        SetWorkingDir(files.GetCommonFolder().GetFullPath());
    return result;
}

CManager::EResult CManager::CmpFiles(const SFileSpec& target, const FileManager::CLocalFileCollection& files,
                                     FileManager::CLocalFileCollection& downloads, EReplace replace) {
    FileManager::CLocalFileCollection changed;
    FileManager::Util::SCmpRes comparison;
    const FileManager::Util::FMessageBox ask = [this](const wxString& text, const wxString& title,
                                                      long style) { return Answer(text, title, style); };
    EResult result = FileManager::Util::CmpFiles(*m_fileManager->GetPartitionConst(target.partition), files,
                                                 downloads, changed, replace, comparison, ask);
    // The connection went inside a question.
    if (result == FileManager::ICommand::kNotConnected)
        return result;
    if (replace == kReplaceAsk && files.GetCnt() > downloads.GetCnt() &&
        (files.GetCnt() > 1 || !comparison.dialogShown)) {
        const long buttons = downloads.GetCnt() > 0 ? wxOK | wxCANCEL : wxOK;
        const std::optional<int> answer =
            Answer(comparison.message, "Download", buttons | wxICON_INFORMATION);
        if (!answer)
            return FileManager::ICommand::kNotConnected;
        if (*answer != wxOK)
            result = FileManager::ICommand::kCancelled;
    }
    return result;
}

CManager::EResult CManager::DownloadAsyncStrict(const SDownloadSpec& dest,
                                                const FileManager::CLocalFileCollection& files,
                                                EReplace replace) {
    if (!IsConnected())
        return FileManager::ICommand::kNotConnected;
    EQueueMode mode = kQueueNewRun;
    EResult result = PreDownload(files, dest.spec, "Preparing download..", mode);
    if (result != FileManager::ICommand::kSuccess)
        return result;
    if (replace != kReplaceDiffering && replace != kReplaceAsk)
        return FileManager_QueueCreateAndStart(new CFTReqDownload(m_fileManager.get(), dest, files, replace),
                                               mode);
    FileManager::CLocalFileCollection downloads;
    result = CmpFiles(dest.spec, files, downloads, replace);
    if (result != FileManager::ICommand::kSuccess)
        return result;
    return FileManager_QueueCreateAndStart(
        new CFTReqDownload(m_fileManager.get(), dest, downloads, kReplaceAlways), mode);
}

CManager::EResult CManager::DownloadAsyncEx(const SDownloadSpec& dest,
                                            const FileManager::CLocalFileCollection& files,
                                            EReplace replace) {
    if (!IsConnected())
        return FileManager::ICommand::kNotConnected;
    m_detailedError = kNoErrorInfo;
    SDownloadSpec target = m_fileManager->PreDownload_GetSpec(dest);
    if (DownloadAsyncEx_StartFeature_(files, target.spec) == 0)
        return FileManager::ICommand::kSuccess;
    SFileSpec location;
    const EResult spec = DownloadAsyncEx_GetSpec_(target.spec, files, location);
    if (spec != FileManager::ICommand::kSuccess)
        return spec;
    target.spec = location;
    FileManager::CLocalFileCollection copy = files;
    if (m_features->IsEnabled(kFeatureBank) && files.IsFolder()) {
        if (!m_features->Bank_Download(files, target.spec))
            return FileManager::ICommand::kSuccess;
        target.spec.bank = m_features->Bank_GetDestination();
        copy = m_features->Bank_GetFileList();
    }
    copy.Sort(FileManager::CLocalFileCollection::kSortByLocation);
    return DownloadAsyncStrict(target, copy, replace);
}

CManager::EResult CManager::DownloadAsyncEx_GetSpec_(const SFileSpec& target,
                                                     const FileManager::CLocalFileCollection& files,
                                                     SFileSpec& spec) {
    if (!IsConnected())
        return FileManager::ICommand::kNotConnected;
    if (m_fileManager->PreDownload_IsExtsOk(target.partition, files, &m_detailedError)) {
        spec = target;
        return FileManager::ICommand::kSuccess;
    }
    if (!DownloadAsyncEx_GetAlternateDownloadLocation_(target, files, spec))
        return FileManager::ICommand::kTypeError;
    m_progress.OnSetView(spec.partition, kNone);
    return FileManager::ICommand::kSuccess;
}

int CManager::DownloadAsyncEx_StartFeature_(const FileManager::CLocalFileCollection& files,
                                            const SFileSpec& target) {
    if (files.GetCnt() != 1)
        return 1;
    const int bundle = DownloadAsyncEx_Bundle_(files.Get(0), target);
    if (bundle != 1)
        return bundle;
    return DownloadAsyncEx_Backup_(files.Get(0)) ? 0 : 1;
}

int CManager::DownloadAsyncEx_Bundle_(const FileManager::CLocalFilePtr& file, SFileSpec target) {
    uint32_t bundlePartition = kNone;
    if (!m_features->IsEnabled(kFeatureBundle) ||
        !m_fileManager->GetRules().IsBundleExt(file->GetExtension(), &bundlePartition))
        return 1;
    if (target.partition != bundlePartition) {
        m_progress.OnSetView(bundlePartition, kNone);
        target.partition = bundlePartition;
    }
    const Product::CProductBase* model = Product::Get();
    const Product::SPartition* description = model ? model->GetPartition(target.partition) : nullptr;
    if (!m_fileManager->GetPartitionConst(target.partition)->GetProps().depsSupported || !description ||
        !description->IsBundleSupported())
        return 1;
    m_latestBundleFiles.Clear();
    if (m_state == kCommand)
        Answer("The Bundle cannot be downloaded right now.\n\nThe Vesk Sound Manager is currently busy "
               "downloading "
               "other files.\nPlease wait until these tasks have finished, then try again.",
               "Bundle Download", wxOK);
    else
        m_features->Bundle_Download(file, target, m_latestBundleFiles);
    return 0;
}

bool CManager::DownloadAsyncEx_Backup_(const FileManager::CLocalFilePtr& file) {
    const Product::CProductBase* model = Product::Get();
    if (!m_features->IsEnabled(kFeatureBackup) || !model || file->GetExtension() != model->GetExt_Backup())
        return false;
    if (m_state == kCommand)
        Answer(
            "The Restore operation cannot be started right now.\n\nThe Vesk Sound Manager is currently busy "
            "downloading other files.\nPlease wait until these tasks have finished, then try again.",
            "Restore", wxOK);
    else
        m_features->Restore(file->GetFullPath());
    return true;
}

bool CManager::DownloadAsyncEx_GetAlternateDownloadLocation_(const SFileSpec& target,
                                                             const FileManager::CLocalFileCollection& files,
                                                             SFileSpec& alternate) const {
    if (target.location != kNone || m_fileManager->GetPartitionCnt() == 0)
        return false;
    for (uint32_t i = 0; i < m_fileManager->GetPartitionCnt(); ++i) {
        wxString ignored;
        if (i == target.partition ||
            FileManager::IsNoRules(m_fileManager->GetPartitionConst(i)->GetProps()) ||
            !m_fileManager->GetRules().IsExtsOk(i, files, ignored))
            continue;
        alternate = {i, kNone, kNone};
        return true;
    }
    return false;
}

CManager::EResult CManager::DownloadBankAsync(const FileManager::CLocalFileCollection& files,
                                              uint32_t partition, uint32_t bank) {
    if (!IsConnected())
        return FileManager::ICommand::kNotConnected;
    if (GetQueueMode() == kQueueAtOnce) {
        m_detailedError = kErrorBusy;
        return FileManager::ICommand::kNotReady;
    }
    EQueueMode mode = kQueueNewRun;
    const EResult result = PreDownload(files, {partition, bank, kNone}, "Preparing bank download...", mode);
    if (result != FileManager::ICommand::kSuccess)
        return result;
    return FileManager_QueueCreateAndStart(
        new CFTReqDownloadBank(m_fileManager.get(), files, partition, bank), kQueueNewRun);
}

CManager::EResult CManager::BankUploadFolder(uint32_t partition, uint32_t bank, const wxString& folder,
                                             EFolderMode mode) {
    if (!IsConnected())
        return FileManager::ICommand::kNotConnected;
    if (m_state != kIdle)
        return FileManager::ICommand::kNotReady;
    if (bank == kNone)
        return FileManager::ICommand::kArgumentError;
    if (mode != kFolderFlat) {
        const wxString target =
            folder + wxFileName::GetPathSeparator() +
            (bank == FileManager::kAllBanks ? m_fileManager->GetSubFolderName(partition)
                                            : m_fileManager->GetSubFolderName(mode, partition, bank));
        if (FileSystem::Fix_DoesDirExist(target)) {
            FileManager::CLocalFileCollection present;
            present.AddFolder(FileSystem::CFolder(target), FileManager::kSubFoldersAll);
            if (present.GetCnt() > 0) {
                const wxString question = wxString::Format("All files and subfolders in folder \"%s\" will "
                                                           "be overwritten.\n\nDo you wish to continue?",
                                                           target);
                const std::optional<int> answer =
                    Answer(question, "Bank Upload", wxOK | wxCANCEL | wxICON_QUESTION);
                if (!answer)
                    return FileManager::ICommand::kNotConnected;
                if (*answer != wxOK)
                    return FileManager::ICommand::kSuccess;
            }
            if (!FileSystem::Fix_RemoveDirRecursive(target))
                return FileManager::ICommand::kLocalFileError;
        }
    }
    SetWorkingDir(folder);
    return FileManager_QueueCreateAndStart(
        new CFTReqUploadBank(m_fileManager.get(), partition, bank, folder, mode), kQueueNewRun);
}

} // namespace Quarn::ProtocolManager
