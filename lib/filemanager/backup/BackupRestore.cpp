// The restore side of the backup feature: the archive is chosen, unpacked and confirmed,
// then the instrument's registered partitions are brought to the archive's state by one
// locked batch of deletes, swaps, moves and downloads.
#include "lib/filemanager/backup/Backup.h"

#include "lib/filemanager/backup/DlgBackupContents.h"
#include "lib/filemanager/base/Partition.h"
#include "lib/foundation/filesystem/FileSystemFix.h"

#include <wx/filedlg.h>
#include <wx/filename.h>

#include <functional>

namespace Quarn::FileManager::Feature {

int CBackup::Restore() {
    wxString path;
    const EResult chosen = ChooseArchive("Restore", "Backup." + m_config.ext.GetString(),
                                         wxFD_OPEN | wxFD_FILE_MUST_EXIST, path);
    return chosen == kSuccess ? Restore(path) : static_cast<int>(chosen);
}

// Only starts the job: kSuccess means the synchronizing request was accepted, not that anything
// was restored. The unpacking, the user's confirmation and the queueing are the work of
// RestorePrepare.
int CBackup::Restore(const wxString& path) {
    // The archive path and working folder belong to the running job until it ends.
    if (m_jobState != kJobIdle)
        return kBusy;
    const wxFileName file(path);
    m_command.SetWorkingDir(file.GetPath());
    m_archiveName = file.GetFullName();
    if (FileSystem::CFileExtension(file.GetExt()) != m_config.ext) {
        MessageBox(wxString::Format("The extension of the backup archive %s is unknown.\nPlease select an "
                                    "archive with the extension \".%s\".",
                                    m_archiveName, m_config.ext.GetString()),
                   "Restore", wxOK | wxICON_ERROR);
        return kCancelled;
    }
    m_archive = FileSystem::CFile(file.GetFullPath());
    if (!m_command.IsConnected())
        return kNotConnected;
    m_progCalc->Reset();
    m_progCalc->AddStage(CProgCalc::kWeightSmall);
    m_progCalc->AddStage(CProgCalc::kWeightMedium);
    m_progCalc->AddStage(CProgCalc::kWeightLarge);
    SetProgress(0.0);
    SetStatus("Synchronizing...");
    ClearErrorState();
    // Set before the request goes out, so the job already counts as running when its callbacks
    // arrive and a second Restore(path) gets kBusy.
    m_jobState = kJobRestoreSync;
    const ICommand::EResult result = m_command.GetPartitionStatesAndFileListsAsync();
    if (result != ICommand::kSuccess) {
        SetStatus("Unable to sync: " + m_command.GetCommandErrorString(result));
        Cleanup();
        return kUnknownError;
    }
    m_owner.Feature_OnStarted(this);
    return kSuccess;
}

// Nothing on the instrument is changed before RestoreQueue is reached, so each earlier return
// leaves it as it was. kNotConnected is returned where a nested event loop was left without a job
// to go on with.
CBackup::EResult CBackup::RestorePrepare() {
    if (const EResult extracted = VerifyArchive("Restore"); extracted != kSuccess) {
        if (extracted == kCancelled)
            SetProgress(0.0);
        return extracted;
    }
    std::optional<int> answer;
    {
        CDlgBackupContents dialog(m_archive, FileSystem::CFolder(ArchiveFolder()), m_command);
        answer = Dialogs().ShowModal(dialog);
    }
    // A missing answer is tested first, so CleanupAfterDisconnect is not called in that case; a
    // disconnect during the dialog outranks the button the user pressed.
    if (!answer || CleanupAfterDisconnect())
        return kNotConnected;
    if (*answer != wxID_OK) {
        SetStatus("Restore not completed: Cancelled");
        SetProgress(0.0);
        return kCancelled;
    }

    SetStatus("Preparing restore...");
    // The lists of all registered partitions are merged so that a single delete, swap and move
    // request covers them; downloads stay apart, indexed by partition, because each partition gets
    // a request of its own.
    FileSpecs deletes, swapSources, swapTargets, moveSources, moveTargets;
    std::vector<CLocalFileCollection> downloads(kPartitionCnt);
    for (const SRegPartition& reg : m_config.partitions) {
        FileSpecs partDeletes, partSwapSources, partSwapTargets, partMoveSources, partMoveTargets;
        CLocalFileCollection files;
        EResult result = kSuccess;
        // Building the lists may open message boxes, so a disconnect can come in meanwhile and is
        // checked before result is looked at.
        if (!Dialogs().Run([&] {
                result = Restore_BuildFileLists(reg.partition, reg.mode, &partDeletes, &partMoveSources,
                                                &partMoveTargets, &partSwapSources, &partSwapTargets, &files);
            }) ||
            CleanupAfterDisconnect())
            return kNotConnected;
        if (result != kSuccess)
            return result;
        Append(partDeletes, &deletes);
        Append(partSwapSources, &swapSources);
        Append(partSwapTargets, &swapTargets);
        Append(partMoveSources, &moveSources);
        Append(partMoveTargets, &moveTargets);
        if (reg.partition < kPartitionCnt)
            downloads[reg.partition] = files;
    }
    m_progCalc->IncStage();
    m_jobState = kJobRestorePrepare;
    if (!m_command.Queue_Lock()) {
        if (!ShowErrorDialog("The system seems busy. Please re-connect USB and try again.", "Restore Failed"))
            return kNotConnected;
        SetStatus("Unable to restore: FileManager seems busy. Please re-connect USB cable and try again.");
        return kBusy;
    }
    return RestoreQueue(deletes, swapSources, swapTargets, moveSources, moveTargets, downloads);
}

// Expects the queue to be locked. The order of the steps is part of how the lists were computed:
// deletes free places that moves go into, and move sources are given as they stand after earlier
// swaps. Requests in another order would address the wrong files.
CBackup::EResult CBackup::RestoreQueue(const FileSpecs& deletes, const FileSpecs& swapSources,
                                       const FileSpecs& swapTargets, const FileSpecs& moveSources,
                                       const FileSpecs& moveTargets,
                                       const std::vector<CLocalFileCollection>& downloads) {
    bool queued = false;
    const struct {
        const FileSpecs& list;
        const char* name;
        std::function<ICommand::EResult()> request;
    } steps[] = {
        {deletes, " (Delete)", [&] { return m_command.DeleteAsync(deletes); }},
        {swapSources, " (Swap)", [&] { return m_command.SwapAsync(swapSources, swapTargets); }},
        {moveSources, " (Move)", [&] { return m_command.MoveAsync(moveSources, moveTargets); }},
    };
    for (const auto& step : steps) {
        if (step.list.empty())
            continue;
        const ICommand::EResult result = step.request();
        if (result != ICommand::kSuccess) {
            const wxString text = "Unable to restore: " + m_command.GetCommandErrorString(result);
            if (!ShowErrorDialog(text + "\n\n" + m_command.GetDetailedErrorString() + step.name,
                                 "Restore Error"))
                return kNotConnected;
            SetStatus(text);
            return RestoreAbandon(result);
        }
        queued = true;
    }
    for (const SRegPartition& reg : m_config.partitions) {
        if (reg.partition >= downloads.size() || downloads[reg.partition].GetCnt() == 0)
            continue;
        // In whole-partition mode the delete list holds every cached file, so no existing file is
        // left to replace. By file, those whose names the archive shares stay on the instrument,
        // and the differing ones are to be replaced.
        const ICommand::EReplace replace =
            reg.mode == SConfig::kModeWholePartition ? ICommand::kReplaceNever : ICommand::kReplaceDiffering;
        const ICommand::EResult result = m_command.DownloadAsyncStrict(
            ICommand::SDownloadSpec{SFileSpec(reg.partition)}, downloads[reg.partition], replace);
        if (result == ICommand::kUpToDate)
            continue;
        if (result != ICommand::kSuccess) {
            SetStatus("Unable to restore: " + m_command.GetCommandErrorString(result));
            return RestoreAbandon(result);
        }
        queued = true;
    }
    if (queued) {
        // The state changes before the unlock, since the requests may start as soon as the queue
        // is released.
        m_jobState = kJobRestoreRun;
        m_command.Queue_UnLock();
        return kSuccess;
    }
    // With no request queued there is no completion to wait for, so the job is ended here.
    m_command.Queue_UnLock();
    SetStatus("Restore completed: Instrument is up to date.");
    Cleanup();
    return kSuccess;
}

// Gives up a batch of which a part may already be accepted: if the swap is refused, the deletes
// may be in the queue. The abort comes before the box, so that its event loop does not run with
// half a batch pending.
CBackup::EResult CBackup::RestoreAbandon(ICommand::EResult result) {
    m_command.Queue_Abort();
    ShowErrorDialog(m_command.GetCommandErrorString(result), "Restore Failed");
    return kUnknownError;
}

void CBackup::RestoreFinish() {
    // The error text is used before Cleanup, and progress is set to 100 only without an error.
    if (HasError()) {
        SetStatus("Restore not completed: " + m_errorText);
    } else {
        SetStatus("Restore completed successfully.");
        SetProgress(100.0);
    }
    Cleanup();
}

} // namespace Quarn::FileManager::Feature
