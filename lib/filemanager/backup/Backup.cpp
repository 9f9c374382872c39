/*
 * Runs a backup as a chain of asynchronous steps: partitions are synchronized, their files
 * uploaded into a temporary working folder, and that folder compressed into one archive. Backup
 * only starts the chain; OnReady enters the later steps by m_jobState and drives restore jobs the
 * same way. An update first extracts the old archive and drops what no longer matches, so that
 * just the rest is uploaded. Failures reported by callbacks are stored and looked at when the next
 * step begins. Cleanup ends a job, and is put off while a nested event loop still runs.
 */
#include "lib/filemanager/backup/Backup.h"

#include "app/core/DialogService.h"
#include "lib/filemanager/UploadPaths.h"
#include "lib/filemanager/Util.h"
#include "lib/filemanager/UtilCompare.h"
#include "lib/filemanager/base/Partition.h"
#include "lib/foundation/filesystem/FileSystemFix.h"
#include "lib/foundation/filesystem/SafeName.h"
#include "lib/foundation/widget/Wildcard.h"
#include "lib/product/Product.h"

#include <wx/filedlg.h>
#include <wx/filename.h>

namespace Quarn::FileManager::Feature {

using FileSystem::Fix_DoesDirExist;
using FileSystem::Fix_DoesFileExist;
using FileSystem::MakeSafeName;

namespace {

wxString Join(const wxString& folder, const wxString& name) {
    return wxFileName(folder, name).GetFullPath();
}

} // namespace

CBackup::CBackup(ICommandEx& command, IFeature& owner, const SConfig& config)
    : CFeatureBase(command, owner), m_config(config) {
    m_workDir.Create();
    for (const SRegPartition& reg : m_config.partitions)
        RegisterPartition(reg.partition, reg.mode);
}

void CBackup::RegisterPartition(uint32_t partition, EMode) {
    m_command.RegisterCallback(partition, this);
}

wxString CBackup::GetErrorString(EResult result) {
    // Indexed by the result's number, so the order of the texts has to follow EResult; a number
    // past the end gives "Unknown reason".
    static const char* const kTexts[] = {"Success",
                                         "Up to date",
                                         "Delete before download",
                                         "Busy",
                                         "Not connected",
                                         "Cancelled",
                                         "Unknown error",
                                         "Archive error",
                                         "Local file error",
                                         "Local file checksum error",
                                         "Local file version error",
                                         "No more partitions",
                                         "Archive too big"};
    return result < std::size(kTexts) ? wxString(kTexts[result]) : wxString("Unknown reason");
}

// A later error replaces the text of an earlier one. Nothing stops here: the job ends when OnReady
// or BackupFinish finds the error.
void CBackup::SetErrorState(const wxString& text) {
    m_error = true;
    m_errorText = text;
}

void CBackup::ClearErrorState() {
    m_error = false;
    m_errorText = "Success";
}

void CBackup::SetStatus(const wxString& text) {
    m_owner.Feature_SetStatusLabel(this, text);
}

void CBackup::SetProgress(double percent) {
    SInfo info;
    info.percentQueue = percent;
    m_owner.Feature_SetProgress(this, info);
}

std::optional<int> CBackup::MessageBox(const wxString& message, const wxString& caption, long style) {
    return Dialogs().MessageBox(message, caption, style);
}

wxString CBackup::ArchiveFolder() const {
    return m_workDir.GetDir();
}

wxString CBackup::PartitionFolder(uint32_t partition) const {
    // Folders carry the name as MakeSafeName returns it, so the checks that map a folder back to a
    // partition or bank compare against that form too, not the raw name.
    return Join(ArchiveFolder(), MakeSafeName(GetPartitionName(partition)));
}

// Name checks.

wxString CBackup::GetPartitionName(uint32_t partition) const {
    const CPartition* cached = m_command.GetPartitionConst(partition);
    // A partition that is not cached has an empty name.
    return cached ? cached->GetName() : wxString();
}

bool CBackup::IsPartitionRegistered(const wxString& name) const {
    for (const SRegPartition& reg : m_config.partitions)
        if (MakeSafeName(GetPartitionName(reg.partition)) == name)
            return true;
    return false;
}

bool CBackup::IsBankNameValid(const CPartition& partition, const wxString& name) {
    for (uint32_t bank = 0; bank < partition.GetProps().bankCount; ++bank)
        if (IsBankNameValid(partition, name, bank))
            return true;
    return false;
}

bool CBackup::IsBankNameValid(const CPartition& partition, const wxString& name, uint32_t bank) {
    const CPartProps& props = partition.GetProps();
    // The second bound keeps the index inside the banks array should bankCount exceed it.
    return bank < props.bankCount && bank < CPartProps::kMaxBanks &&
           MakeSafeName(props.banks[bank].GetBankName_FS()) == name;
}

// A bank name counts only below its own partition: a folder named like a bank of another partition
// is not valid.
bool CBackup::IsBankPathValid(const wxString& partition, const wxString& bank) const {
    for (const SRegPartition& reg : m_config.partitions) {
        const CPartition* cached = m_command.GetPartitionConst(reg.partition);
        if (cached && MakeSafeName(cached->GetName()) == partition && IsBankNameValid(*cached, bank))
            return true;
    }
    return false;
}

// Preferred locations.

CBackup::EResult CBackup::GetPrefLocHelper(const CLocalFilePtr& file, uint32_t partition, SFileSpec* out,
                                           uint32_t* size) {
    FileStream::EResult result = FileStream::EResult_Success;
    // The metadata is read only once the outcome is known to be good; on failure neither out nor
    // size is written.
    const FileStream::CMetaData& meta = file->GetMetaData(&result);
    if (result == FileStream::EResult_Checksum)
        return kLocalFileChecksumError;
    if (result == FileStream::EResult_Version)
        return kLocalFileVersionError;
    if (result != FileStream::EResult_Success)
        return kLocalFileError;
    *out = SFileSpec(partition, meta.GetBank(), meta.GetEntry());
    if (size)
        *size = meta.GetSize();
    return kSuccess;
}

CBackup::EResult CBackup::LocalFileGetPreferredLocation(const CLocalFilePtr& file, uint32_t partition,
                                                        SFileSpec* out) {
    return GetPrefLocHelper(file, partition, out, nullptr);
}

CBackup::EResult CBackup::LocalFileGetPreferredLocation(const CLocalFilePtr& file, uint32_t partition,
                                                        SFileSpecEx* out) {
    return GetPrefLocHelper(file, partition, &out->spec, &out->size);
}

// Backup.

CBackup::EResult CBackup::ChooseArchive(const wxString& title, const wxString& file, long style,
                                        wxString& path) {
    if (m_jobState != kJobIdle)
        return kBusy;
    if (!m_command.IsConnected())
        return kNotConnected;
    const std::optional<wxArrayString> chosen = Dialogs().ChooseFiles(
        title, m_command.GetWorkingDir(), file,
        Widget::CWildcard(m_config.desc, m_config.ext.GetString()).GetFormatted(), style);
    // No value means the connection went while the dialog was open; an empty list means the user
    // cancelled it.
    if (!chosen)
        return kNotConnected;
    if (chosen->empty())
        return kCancelled;
    path = (*chosen)[0];
    return kSuccess;
}

int CBackup::Backup() {
    wxString path;
    // The dialog is opened without the toolkit's overwrite prompt, because an existing archive is
    // asked about below, where the answer means update rather than overwrite.
    if (const EResult chosen = ChooseArchive("Backup", m_config.defaultFileName, wxFD_SAVE, path);
        chosen != kSuccess)
        return chosen;
    const wxFileName file(path);
    // Kept even when the question below is declined, so the next file dialog opens in this folder.
    m_command.SetWorkingDir(file.GetPath());
    const wxString name = file.GetFullName();
    if (!Fix_DoesFileExist(file.GetFullPath()))
        return Backup(file.GetPath(), name, kBackupNew);
    const std::optional<int> answer =
        MessageBox("A backup archive with this name already exists.\n\nDo you wish to update "
                   "this backup archive?",
                   "Backup", wxOK | wxCANCEL | wxICON_QUESTION);
    if (!answer)
        return kNotConnected;
    return *answer == wxOK ? Backup(file.GetPath(), name, kBackupUpdate) : kCancelled;
}

CBackup::EResult CBackup::Backup(const wxString& name, EBackupMode mode) {
    return Backup(m_command.GetWorkingDir(), name, mode);
}

CBackup::EResult CBackup::Backup(const wxString& folder, const wxString& name, EBackupMode mode) {
    if (m_jobState != kJobIdle)
        return kBusy;
    m_archiveName = name;
    m_archive = FileSystem::CFile(Join(folder, name));
    m_update = mode == kBackupUpdate;
    if (!m_command.IsConnected())
        return kNotConnected;
    if (folder.empty() || m_workDir.Clear() != 0)
        return kLocalFileError;
    // Only a new backup removes the archive of that name. In an update it has to stay, since
    // VerifyArchive extracts it after the synchronization.
    if (!m_update && m_archive.DoesExist() && !m_archive.Remove()) {
        SetStatus("Unable to remove " + m_archive.GetFullPath());
        return kLocalFileError;
    }
    SetStatus("Synchronizing...");
    // The stages are synchronizing, extracting (update only), uploading and compressing. Each one
    // after the first is entered by one IncStage, in VerifyArchive, BackupStart and BackupFinish:
    // 4 stages and 3 steps for an update, 3 and 2 for a new backup. A stage added here needs its
    // own IncStage, or the total progress drifts.
    m_progCalc->Reset();
    m_progCalc->AddStage(CProgCalc::kWeightSmall);
    if (m_update)
        m_progCalc->AddStage(CProgCalc::kWeightMedium);
    m_progCalc->AddStage(CProgCalc::kWeightLarge);
    m_progCalc->AddStage(CProgCalc::kWeightMedium);
    SetProgress(0.0);
    // An error left from an earlier job would otherwise make OnReady end this one right after the
    // synchronization.
    ClearErrorState();
    // The result only tells whether the synchronization could be started; its outcome arrives
    // through the callbacks, and OnReady then goes on with BackupStart.
    const ICommand::EResult result = m_command.GetPartitionStatesAndFileListsAsync();
    if (result != ICommand::kSuccess) {
        SetStatus("Unable to sync: " + m_command.GetCommandErrorString(result));
        Cleanup();
        return kUnknownError;
    }
    m_jobState = kJobBackupSync;
    m_owner.Feature_OnStarted(this);
    return kSuccess;
}

CBackup::EResult CBackup::BackupStart() {
    // An update starts from the old archive's content; a new backup goes on with the working
    // folder that Backup emptied.
    if (m_update) {
        if (const EResult extracted = VerifyArchive("Backup"); extracted != kSuccess)
            return extracted;
    }
    SetStatus("Building file list...");
    RemoveInvalidFolders();
    FileSpecs uploads;
    for (const SRegPartition& reg : m_config.partitions) {
        // Has to come before BuildUploadList, which takes a local file that is still there as
        // matching the instrument's copy and does not upload it.
        if (const EResult result = RemoveOutdatedLocalFiles(reg); result != kSuccess) {
            SetStatus("Unable to clean out local dir.");
            return result;
        }
        if (const EResult result = BuildUploadList(reg, uploads); result != kSuccess)
            return result;
    }
    m_progCalc->IncStage();
    ClearErrorState();
    SetStatus("Backing up...");
    // Set before the upload starts, because OnReady and OnCommandCompleted choose their branch by
    // it.
    m_jobState = kJobBackupUpload;
    // Nothing changed, or nothing to back up: the working folder already holds the whole copy.
    if (uploads.empty()) {
        // BackupFinish does its own cleanup; the success returned after it keeps OnReady from
        // cleaning up a second time.
        BackupFinish();
        return kSuccess;
    }
    const ICommand::EResult result =
        m_command.UploadAsync(uploads, ICommand::kFolderBankFS, FileSystem::CFolder(ArchiveFolder()));
    if (result != ICommand::kSuccess) {
        SetStatus("Unable to start backup: " + m_command.GetCommandErrorString(result));
        return kUnknownError;
    }
    return kSuccess;
}

// Extracts the archive into the emptied working folder; job is the word that opens the status
// texts. Any result but kSuccess ends the job, and the reason is already in the status by then,
// except when the folder could not be cleared or the connection went.
CBackup::EResult CBackup::VerifyArchive(const wxString& job) {
    if (m_workDir.Clear() != 0)
        return kLocalFileError;
    SetStatus("Verifying backup archive...");
    m_progCalc->IncStage();
    m_owner.Feature_CancelEnable(this, true);
    EResult extracted = kSuccess;
    // Extraction runs inside a nested event loop, so a disconnect can arrive meanwhile. OnState
    // then only sets m_disconnected, and the cleanup follows here once Run has returned. When Run
    // itself answers false, the function leaves without touching a member. OnReady does no cleanup
    // of its own for kNotConnected.
    if (!Dialogs().Run([&] { extracted = Extract(m_archive, ArchiveFolder()); }) || CleanupAfterDisconnect())
        return kNotConnected;
    m_owner.Feature_CancelEnable(this, false);
    if (extracted == kCancelled)
        SetStatus(job + " not completed: Cancelled");
    else if (extracted == kMetaError)
        SetStatus(job + " failed: Archive extraction error: " + m_metaRefusal);
    else if (extracted != kSuccess)
        SetStatus(job + " failed: Archive extraction error" +
                  (m_unzipRefusal.empty() ? wxString() : ": " + m_unzipRefusal));
    return extracted;
}

void CBackup::RemoveInvalidFolders() {
    wxArrayString folders, files;
    FileSystem::Fix_GetAllDirsAndFiles(ArchiveFolder(), folders, files);
    const wxString separator(FileSystem::GetPathSeparator());
    for (const wxString& folder : folders) {
        // Gone with a folder above it.
        if (!Fix_DoesDirExist(folder))
            continue;
        // DirName makes the last part count as a folder, and the full path then ends in a
        // separator, which BeforeLast removes. With "Programs/Bank A" below the working folder,
        // the first part is checked as partition and the rest as bank; "Programs" alone is checked
        // as partition only.
        wxFileName relative = wxFileName::DirName(folder);
        relative.MakeRelativeTo(ArchiveFolder());
        const wxString path = relative.GetFullPath().BeforeLast(FileSystem::GetPathSeparator());
        const bool valid = path.Find(separator) == wxNOT_FOUND
                               ? IsPartitionRegistered(path)
                               : IsBankPathValid(path.BeforeFirst(FileSystem::GetPathSeparator()),
                                                 path.AfterFirst(FileSystem::GetPathSeparator()));
        if (!valid)
            FileSystem::Fix_RemoveDirRecursive(folder);
    }
}

CBackup::EResult CBackup::RemoveOutdatedLocalFiles(const SRegPartition& reg) {
    const wxString folder = PartitionFolder(reg.partition);
    // Without a comparison file by file the whole folder goes, and BuildUploadList then puts all
    // files of the partition on the list.
    if (reg.mode == SConfig::kModeWholePartition || !m_update) {
        if (Fix_DoesDirExist(folder) && !FileSystem::Fix_RemoveDirRecursive(folder)) {
            SetStatus(wxString::Format("Unable to remove directory %s", folder));
            return kLocalFileError;
        }
        return kSuccess;
    }
    const CPartition* partition = m_command.GetPartitionConst(reg.partition);
    wxArrayString folders, files;
    FileSystem::Fix_GetAllDirsAndFiles(folder, folders, files);
    for (const wxString& path : files) {
        CLocalFilePtr local = CLocalFile::S_GetPtr(path);
        Util::SCmpFileResult comparison;
        // The mask covers kExists and the three difference flags, so only a plain 1 is kept: a
        // file that exists but is older locally gives 1 + 4 = 5 and is removed. Without a cached
        // partition, or when the comparison fails, the file is removed too.
        bool keep = partition && Util::CmpFile(*partition, local, comparison) == 0 &&
                    (comparison.flags & 0xF) == Util::SCmpFileResult::kExists;
        // With dedicated banks the folder holding the file must be named after the bank the
        // instrument has it in now. A file moved to another bank is removed here and uploaded
        // again into the right folder; a move within the bank is left to BuildUploadList.
        if (keep && partition->HasDedicatedBanks())
            keep = IsBankNameValid(*partition, wxFileName(path).GetDirs().Last(), comparison.address.bank);
        if (!keep && !local->Remove())
            return kLocalFileError;
    }
    return kSuccess;
}

CBackup::EResult CBackup::BuildUploadList(const SRegPartition& reg, FileSpecs& uploads) {
    const CPartition* partition = m_command.GetPartitionConst(reg.partition);
    // A partition that is not cached adds nothing and is no failure.
    if (!partition)
        return kSuccess;
    const Product::CProductBase* model = Product::Get();
    const Product::SPartition* description = model ? model->GetPartition(reg.partition) : nullptr;
    for (const CFile& file : *partition) {
        const SFileSpec& spec = file.GetSpec();
        wxString bankFolder, path;
        const bool byFile = reg.mode == SConfig::kModeByFile && m_update && description;
        // Builds the path an upload of this file would write to. The order matters:
        // CreateSubFolder fills bankFolder, GetUploadTarget makes path from it, and only then can
        // the file be looked for. If one step fails or the file is not there, it is uploaded.
        if (!byFile ||
            !Util::CreateSubFolder(
                ArchiveFolder(),
                m_command.GetSubFolderName(ICommand::kFolderBankFS, reg.partition, spec.bank), bankFolder) ||
            !Util::GetUploadTarget(bankFolder, file.GetMetaData().GetName(),
                                   description->GetCreateFileExtension(file.GetMetaData()).GetString(), true,
                                   path) ||
            !Fix_DoesFileExist(path)) {
            uploads.push_back(spec);
            continue;
        }
        const CLocalFilePtr local = CLocalFile::S_GetPtr(path);
        SFileSpec preferred;
        if (LocalFileGetPreferredLocation(local, reg.partition, &preferred) != kSuccess)
            return kLocalFileError;
        // The content already matches, so only the location in the header can be outdated. If the
        // header names entry 5 of bank 0 and the instrument holds the file at entry 9, the header
        // is rewritten to 9 and nothing is transferred.
        if (preferred.bank == spec.bank && preferred.location == spec.location)
            continue;
        if (Util::S_UpdateMetaDataLocation(local, spec.bank, spec.location, FileStream::EVerify_Deferred) !=
            FileStream::EResult_Success)
            return kLocalFileError;
    }
    return kSuccess;
}

void CBackup::BackupFinish() {
    // Errors stored during the upload end the job before Compress, so an update leaves the old
    // archive as it was.
    if (HasError()) {
        SetStatus("Backup not completed: " + m_errorText);
        Cleanup();
        return;
    }
    SetStatus("Finishing backup...");
    m_progCalc->IncStage();
    EResult result = kSuccess;
    // Compressing runs in a nested event loop as extracting does; after a disconnect the cleanup
    // has been done by the time this returns, and no further status is set.
    if (!Dialogs().Run([&] { result = Compress(m_archive, ArchiveFolder()); }) || CleanupAfterDisconnect())
        return;
    if (result == kMetaError)
        SetStatus("Backup not completed: Unable to create backup archive meta data.");
    else if (result != kSuccess)
        SetStatus("Backup not completed: Unable to create backup archive.");
    else
        SetStatus("Backup completed successfully.");
    SetProgress(100.0);
    Cleanup();
}

// Callbacks.

void CBackup::OnReady() {
    // Drives the job: each time the command becomes ready, the step after the finished one runs. A
    // step that fails is cleaned up here, except for kNotConnected, which is left to the
    // disconnect handling. When idle, the call has no effect.
    switch (m_jobState) {
    case kJobBackupSync:
        if (HasError()) {
            SetStatus("Backup not completed: " + m_errorText);
            Cleanup();
        } else if (const EResult result = BackupStart(); result != kSuccess && result != kNotConnected) {
            Cleanup();
        }
        break;
    case kJobRestoreSync:
        if (HasError()) {
            SetStatus("Restore not completed: " + m_errorText);
            Cleanup();
        } else if (const EResult result = RestorePrepare(); result != kSuccess && result != kNotConnected) {
            Cleanup();
        }
        break;
    case kJobBackupUpload:
        BackupFinish();
        break;
    case kJobRestoreRun:
        RestoreFinish();
        break;
    default:
        break;
    }
}

void CBackup::OnState(uint32_t, EState state, const wxString& text) {
    if (state == kStateReady || m_jobState == kJobIdle)
        return;
    if (state != kStateDisconnected && state != kStateError)
        return;
    // An error state is only remembered, and the job ends at the next OnReady. A disconnect goes
    // on below, as the job cannot continue.
    SetErrorState(text);
    if (state != kStateDisconnected)
        return;
    SetStatus("Backup/restore not completed: " + m_errorText);
    // On a false answer the function leaves without touching the job any further.
    if (!ShowErrorDialog(m_errorText, "Backup / Restore Failed"))
        return;
    // Inside a nested loop, extraction or compression may still be using the working folder, so
    // its removal waits for CleanupAfterDisconnect.
    if (IsInNestedLoop())
        m_disconnected = true;
    else
        Cleanup();
}

// True only when the cleanup was done here; the caller must then leave without going on with the
// job. While an outer loop still runs, the flag stays set for the caller further out.
bool CBackup::CleanupAfterDisconnect() {
    if (!m_disconnected || IsInNestedLoop())
        return false;
    Cleanup();
    return true;
}

void CBackup::OnError(const wxString& text) {
    OnState(kAllListeners, kStateError, text);
}

void CBackup::OnCommandCompleted(const SCmdInfo& info) {
    if (info.result == ICallback::kSuccess)
        return;
    const bool sync = m_jobState == kJobBackupSync || m_jobState == kJobRestoreSync;
    const bool run = m_jobState == kJobBackupUpload || m_jobState == kJobRestoreRun;
    // While synchronizing, only a failure of kCmdUnknown counts, the command OnCommandStarted
    // shows as "Synchronizing..."; during upload or restore any failed command does.
    if ((sync && info.command == kCmdUnknown) || run)
        SetErrorState(info.message);
}

void CBackup::OnCommandStarted(uint32_t partition, ECommand command, const wxString&) {
    if (m_jobState == kJobIdle)
        return;
    const wxString name = GetPartitionName(partition);
    switch (command) {
    case kCmdDownload:
    case kCmdDelete:
    case kCmdSwap:
    case kCmdMove:
    case kCmdClean:
        SetStatus(wxString::Format("Restoring %s partition...", name));
        break;
    case kCmdUpload:
        SetStatus(wxString::Format("Backing up %s partition...", name));
        break;
    case kCmdUploadCached:
        SetStatus(wxString::Format("Backing up %s partition (cached)...", name));
        break;
    case kCmdUnknown:
        SetStatus("Synchronizing...");
        break;
    default:
        // Other commands leave both the status and the cancel button as they are.
        return;
    }
    m_owner.Feature_CancelEnable(this, m_command.IsCancelSupported(command));
}

bool CBackup::OnCommandProgress(uint32_t, ECommand, const SInfo& info) {
    if (m_jobState == kJobIdle)
        return false;
    SInfo total = info;
    // The command reports percent of its own queue; this is scaled into the current stage of the
    // whole job, while the other fields pass through unchanged. The owner's answer goes back to
    // the command.
    total.percentQueue = m_progCalc->GetTotalProgress(info.percentQueue);
    return m_owner.Feature_SetProgress(this, total);
}

void CBackup::Cleanup() {
    if (m_workDir.Clear() != 0)
        SetStatus("Unable to create folder " + m_workDir.GetDir());
    // The job has to be idle before the owner hears of the completion: a job started from inside
    // Feature_OnCompleted would otherwise be refused with kBusy.
    m_jobState = kJobIdle;
    m_disconnected = false;
    m_owner.Feature_CancelEnable(this, false);
    m_owner.Feature_OnCompleted(this);
}

void RegisterBackupFeature() {
    // The slot of feature bit 2.
    FeatureMakers()[1] = [](const SFeatureArgs& args) -> std::unique_ptr<CFeatureBase> {
        // Without a configuration the feature is built with a default SBackupConfig.
        return std::make_unique<CBackup>(args.command, args.owner,
                                         args.backup ? *args.backup : SBackupConfig());
    };
}

} // namespace Quarn::FileManager::Feature
