#pragma once

// The backup feature: copies the partitions of the connected instrument that take part in
// backups into one zip archive with a description file, updates such an archive file by
// file, and restores an instrument from it. Every job runs on the main thread as queued
// requests of the command interface and continues in the callbacks the protocol manager
// routes here; archive work runs in place, keeping the event loop alive through its
// progress so that the user's cancel reaches it.

#include "lib/filemanager/LocalFile.h"
#include "lib/filemanager/LocalFileCollection.h"
#include "lib/filemanager/feature/FeatureMakers.h"
#include "lib/filemanager/feature/FeatureRequests.h"
#include "lib/foundation/filesystem/File.h"
#include "lib/foundation/filesystem/Folder.h"
#include "lib/foundation/filesystem/TempFolder.h"
#include "lib/foundation/zip/Archive.h"

#include <wx/arrstr.h>

#include <memory>
#include <vector>

namespace Quarn::FileManager::Feature {

class CBackup : public CFeatureBase, public Zip::IZip, public IBackup {
public:
    using SConfig = SBackupConfig;
    using SRegPartition = SBackupConfig::SRegPartition;
    using EMode = SBackupConfig::EMode;
    using FileSpecs = std::vector<SFileSpec>;

    enum EJobState : uint32_t {
        kJobIdle = 0,
        kJobBackupSync = 1,
        kJobBackupUpload = 2,
        kJobRestoreSync = 3,
        kJobRestoreRun = 4,
        kJobRestorePrepare = 5,
    };

    enum EBackupMode : uint32_t { kBackupNew = 0, kBackupUpdate = 1 };

    enum EResult : uint32_t {
        kSuccess = 0,
        kUpToDate = 1,
        kDeleteBeforeDownload = 2,
        kBusy = 3,
        kNotConnected = 4,
        kCancelled = 5,
        kUnknownError = 6,
        kArchiveError = 7,
        kLocalFileError = 8,
        kLocalFileChecksumError = 9,
        kLocalFileVersionError = 10,
        kNoMorePartitions = 11,
        kArchiveTooBig = 12,
        kMetaError = 13, // writing the description file failed, or it did not load; no text
    };

    struct SFileSpecEx {
        SFileSpec spec;
        uint32_t size = 0;
    };

    CBackup(ICommandEx& command, IFeature& owner, const SConfig& config);

    // Asks for the archive, then backs up into it.
    int Backup() override;
    EResult Backup(const wxString& name, EBackupMode mode);
    // Asks for the archive, then restores from it.
    int Restore() override;
    int Restore(const wxString& path) override;

    static wxString GetErrorString(EResult result);
    const wxString& GetErrorString() const { return m_errorText; }
    bool HasError() const { return m_error; }
    void SetErrorState(const wxString& text);
    void ClearErrorState();
    EJobState GetJobState() const { return m_jobState; }
    uint32_t GetArchiveContentVersion() const { return m_archiveContentVersion; }
    const FileSystem::CTempFolder& GetWorkingFolder() const { return m_workDir; }

    void RegisterPartition(uint32_t partition, EMode mode);
    // Writes the description file into the folder and zips the folder into the archive.
    EResult Compress(const FileSystem::CFile& archive, const FileSystem::CFolder& folder);
    // Unzips the archive into the folder and checks what came out.
    EResult Extract(const FileSystem::CFile& archive, const FileSystem::CFolder& folder);

    EResult LocalFileGetPreferredLocation(const CLocalFilePtr& file, uint32_t partition, SFileSpec* out);
    EResult LocalFileGetPreferredLocation(const CLocalFilePtr& file, uint32_t partition, SFileSpecEx* out);
    static EResult GetPrefLocHelper(const CLocalFilePtr& file, uint32_t partition, SFileSpec* out,
                                    uint32_t* size);

    // The names below compare exactly, in the form the names take as folder names.
    wxString GetPartitionName(uint32_t partition) const;
    bool IsPartitionRegistered(const wxString& name) const;
    static bool IsBankNameValid(const CPartition& partition, const wxString& name);
    static bool IsBankNameValid(const CPartition& partition, const wxString& name, uint32_t bank);
    bool IsBankPathValid(const wxString& partition, const wxString& bank) const;

    // The restore's lists of one partition.
    EResult Restore_BuildFileLists(uint32_t partition, EMode mode, FileSpecs* deleteList,
                                   FileSpecs* moveSources, FileSpecs* moveTargets, FileSpecs* swapSources,
                                   FileSpecs* swapTargets, CLocalFileCollection* downloads);
    EResult Restore_BuildPreferredLocationListEx(uint32_t partition, const CLocalFileCollection& files,
                                                 std::vector<SFileSpecEx>& out);
    EResult Restore_BuildPreferredLocationList(uint32_t partition, const CLocalFileCollection& files,
                                               FileSpecs& out);
    void Restore_BuildDeleteList(uint32_t partition, EMode mode, const CLocalFileCollection& files,
                                 FileSpecs& out) const;
    void Restore_BuildMoveAndSwapLists(uint32_t partition, EMode mode, const CLocalFileCollection& files,
                                       const FileSpecs& preferred, const FileSpecs& deleteList,
                                       FileSpecs* moveSources, FileSpecs* moveTargets, FileSpecs* swapSources,
                                       FileSpecs* swapTargets) const;
    // Whether the files fit into the partition: its free, used and deleted blocks together.
    bool IsRestoreFileListSizeOk(uint32_t partition, const std::vector<SFileSpecEx>& files) const;

    // File-manager callbacks.
    void OnState(uint32_t partition, EState state, const wxString& text) override;
    using CFeatureBase::OnState;
    void OnCommandStarted(uint32_t partition, ECommand command, const wxString& text) override;
    bool OnCommandProgress(uint32_t partition, ECommand command, const SInfo& info) override;
    void OnCommandCompleted(const SCmdInfo& info) override;
    void OnPartitionState(uint32_t, ICallback::EResult, const Protocol::FileTransfer::CPartInfo&,
                          const Protocol::FileTransfer::CFilePtrList&, const wxString&, bool) override {}
    void OnFileState(uint32_t, const Protocol::FileTransfer::CFile&) override {}
    void OnReady() override;
    void OnBusy() override {}
    void OnClose() override {}
    void OnError(const wxString& text) override;
    // Progress of zipping and unzipping.
    bool OnProgress(double percent) override;

private:
    // The archive the user picks, after the checks every job makes first.
    EResult ChooseArchive(const wxString& title, const wxString& file, long style, wxString& path);
    // Backup steps. The archive lies in the folder the user chose, also where the command
    // interface keeps no working folder there (a temporary folder).
    EResult Backup(const wxString& folder, const wxString& name, EBackupMode mode);
    EResult BackupStart();
    // Unpacks the archive into the emptied working folder with the user's cancel enabled and
    // tells how the job ("Backup", "Restore") ends when it fails; kNotConnected when the job
    // ended meanwhile.
    EResult VerifyArchive(const wxString& job);
    void BackupFinish();
    void RemoveInvalidFolders();
    EResult RemoveOutdatedLocalFiles(const SRegPartition& reg);
    EResult BuildUploadList(const SRegPartition& reg, FileSpecs& uploads);
    EResult WriteMeta(const FileSystem::CFolder& folder);
    EResult Zip_(const FileSystem::CFile& archive, const FileSystem::CFolder& folder);
    EResult UnZip_(const FileSystem::CFile& archive, const FileSystem::CFolder& folder);

    // Restore steps.
    EResult RestorePrepare();
    EResult RestoreQueue(const FileSpecs& deletes, const FileSpecs& swapSources, const FileSpecs& swapTargets,
                         const FileSpecs& moveSources, const FileSpecs& moveTargets,
                         const std::vector<CLocalFileCollection>& downloads);
    EResult RestoreAbandon(ICommand::EResult result);
    void RestoreFinish();

    void Cleanup();
    // Ends the job after a disconnect reported during a nested event loop.
    bool CleanupAfterDisconnect();
    void SetStatus(const wxString& text);
    void SetProgress(double percent);
    std::optional<int> MessageBox(const wxString& message, const wxString& caption, long style);
    // The folder of a partition in the working folder, named as the upload names it.
    wxString PartitionFolder(uint32_t partition) const;
    wxString ArchiveFolder() const;

    EJobState m_jobState = kJobIdle;
    FileSystem::CTempFolder m_workDir{FileSystem::CTempFolder::ELifeSpan_Object};
    wxString m_archiveName;
    FileSystem::CFile m_archive;
    bool m_error = false;
    bool m_update = false;
    SConfig m_config;
    wxString m_errorText = "Success";
    // Why the description file of the archive last extracted did not load.
    wxString m_metaRefusal;
    // Why the archive last unpacked was not.
    wxString m_unzipRefusal;
    uint32_t m_archiveContentVersion = 0;
    // A disconnect inside a nested event loop of the job (archive work, a box, the contents
    // dialog) is reported at once, but the job ends where the loop returns.
    bool m_disconnected = false;
};

// Whether a name occurs twice among the files (names without extension, compared exactly);
// the first such name is added to names.
bool HasDuplicates(const CLocalFileCollection& files, wxArrayString& names);
// Appends every element of from to to, in order.
template <typename T> void Append(const std::vector<T>& from, std::vector<T>* to) {
    to->insert(to->end(), from.begin(), from.end());
}

// Fills the backup slot of the feature table.
void RegisterBackupFeature();

} // namespace Quarn::FileManager::Feature
