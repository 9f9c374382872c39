#pragma once

// The bundle feature: uploads the programs chosen on the instrument, with every file they
// depend on, into a bundle archive (a new one, or an update of an existing one that reuses
// its unchanged files), and downloads a bundle archive into the instrument after the user
// has chosen the destination bank, add or replace, and the deletions that make room. One
// job at a time, on the main thread, continued in the file manager's callbacks.

#include "lib/filemanager/LocalFile.h"
#include "lib/filemanager/LocalFileCollection.h"
#include "lib/filemanager/bundle/FileTree.h"
#include "lib/filemanager/bundlefeature/SampleSupport.h"
#include "lib/filemanager/feature/FeatureMakers.h"
#include "lib/filemanager/feature/FeatureRequests.h"
#include "lib/filemanager/repair/Restore.h"
#include "lib/foundation/filesystem/TempFolder.h"
#include "lib/foundation/zip/Archive.h"

#include <atomic>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace Quarn::FileManager::Feature {

extern const wxString kNameMetaFile;
extern const wxString kReportFile;

class CBundle : public CFeatureBase, public Zip::IZip, public Util::IRestore, public IBundle {
public:
    enum EDirection : uint32_t { kDirectionUpload = 0, kDirectionDownload = 1 };
    enum EResult : uint32_t {
        kSuccess = 0,
        kCancel = 1,
        kNoMoreFiles = 2,
        kUpToDate = 3,
        kSkip = 4,
        kUnknownError = 5,
        kError = 6,
        kBusy = 7,
        kArgumentError = 8,
        kArchiveError = 9,
        kMetaError = 10,
        kFolderError = 11,
    };
    enum EJobState : uint32_t {
        kStateIdle = 0,
        kStateUploadDeps = 1,
        kStateUploading = 3,
        kStateDownloading = 4,
        kStateDownloadDone = 6,
        kStateUploadCancelled = 7,
        kStateDownloadCancelled = 8,
    };

    struct SDepMissing {
        SFileSpec file;
        uint32_t count = 0;
    };
    // One planned step of a download: the instrument file to delete first, then the
    // extracted file to download to the target.
    struct SDownload {
        SFileSpec existing;
        bool remove = false;
        bool download = false;
        CLocalFilePtr file;
        SFileSpec target;
        bool multiBank = false;
        bool operator<(const SDownload& other) const { return target < other.target; }
    };

    CBundle(ICommandEx& command, IFeature& owner, ESampleSupport sampleSupport);
    ~CBundle() override;

    // 0 when the job runs and ends through the owner's callbacks; any other result ends here.
    int Upload(const std::vector<SFileSpec>& files, const CLocalFilePtr& file, uint32_t bank) override;
    // Every local file queued for download is also added to the collection.
    int Download(const CLocalFilePtr& file, const SFileSpec& target, CLocalFileCollection& files) override;
    static wxString S_GetResultString(uint32_t result);

    uint32_t GetState() const { return m_state; }
    Util::CRestore& GetRestore() { return *m_restore; }
    // The locations to repair after the download, per partition.
    const std::map<uint32_t, std::set<wxString>>& GetRepairRequests() const { return m_repairRequests; }

    void OnState(uint32_t partition, ICallback::EState state, const wxString& text) override;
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
    bool OnProgress(double percent) override;
    void Restore_OnText(const wxString& text) override;
    void Restore_OnProgress(unsigned percent) override;
    CDialogsOf Restore_Dialogs() override { return Dialogs(); }

    // Unzips the archive into the folder and reads its description, checked against the
    // connected model; also the first step of an update.
    EResult ExtractBundle(const CLocalFilePtr& file, FileSystem::CTempFolder& folder, uint32_t* source,
                          std::unique_ptr<CFileTree>* tree);

private:
    // Common end of a job.
    void Reset();
    void Reset(const CLocalFilePtr& file, EDirection direction, const SFileSpec& base);
    void InitDesc();
    uint32_t GetBasePartition() const { return m_base.partition; }
    void OnDone(const wxString& text);
    void OnError(const wxString& status, const wxString& text);
    void OnErrorSilent();
    void OnCommandError(const wxString& text);
    void EndCancelled(const wxString& status);
    void SetStatus(const wxString& text) { m_owner.Feature_SetStatusLabel(this, text); }
    void SetProgress(double percent);
    std::optional<int> MessageBox(const wxString& message, const wxString& caption, long style);
    wxString TempDir() const;
    static wxString Joined(const wxString& root, const wxString& relPath);
    uint32_t ArchiveResult(uint32_t result) const;

    // Upload.
    void OnGetDependencyCompleted(const SFileSpec& spec);
    bool CheckDeps_(const SFileSpec& spec, std::vector<SDepSpec>& existing, std::vector<SDepSpec>& missing);
    std::optional<int> ShowModal_MissingLocationDepDialog(const SFileSpec& spec, uint32_t count,
                                                          wxString& text);
    // 0 no address, 1 the address, 2 the job has ended.
    int GetDepLocation_(const SDepSpec& dep, SFileSpec* spec);
    void OnPostDependency();
    void EnqueueUploads();
    void PreUpload();
    EResult EnqueueUpload(const std::vector<CFile*>& files);
    bool IsUploadSizeOk(const CFileTree& tree, wxString& text) const;
    bool GetRelPath(const SFileSpec& spec, wxString& path) const;
    void OnUploadCompleted(const SFileSpec& spec, const wxString& path);
    void FinishUpload();
    bool FileTree_Verify(const CFileTree& tree);
    bool MetaData_Write(const wxString& path, const CFileTree& tree, uint32_t source);
    EResult Zip(const CLocalFilePtr& file, const wxString& folder);

    // Download.
    // refusal: why the archive was not unpacked.
    EResult UnZip(const CLocalFilePtr& file, const wxString& folder, wxString& refusal);
    bool MetaData_Read(const wxString& path, const wxString& root, std::unique_ptr<CFileTree>* tree,
                       uint32_t* source, uint32_t* contentVersion);
    bool BuildDeleteList(uint32_t bank, std::vector<SFileSpec>& list);
    bool UserConfirmDelete(uint32_t bank, size_t deletes, size_t suggested);
    EResult EnqueueDownloads(uint32_t bank, CLocalFileCollection& files, bool onlyPrograms);
    bool Sort(std::vector<CFile*>& files);
    // The steps of the base and the files it uses (only the base for onlyPrograms) not yet
    // planned; the result that ended the planning, else kSuccess.
    EResult PlanDownloads(CFile* base, uint32_t bank, std::vector<SDownload>& plan, bool onlyPrograms);
    // The step of one file, marked as planned unless it is missing (kUnknownError: asked of
    // the sound library instead).
    EResult PlanDownload(CFile* node, uint32_t bank, std::vector<SDownload>& plan);
    EResult GetDownloadInfo(const wxString& relPath, uint32_t bank, SDownload& step);
    void OnDownloadCompleted(const wxString& path, const SFileSpec& spec);
    void EnqueueSetDependencies();
    bool EnqueueSetDependencies_Location();
    void ShowConversionResult(const wxString& entity);

    ESampleSupport m_sampleSupport;
    std::unique_ptr<CFileTree> m_tree;
    std::unique_ptr<CFileTree> m_previousTree;
    bool m_update = false;
    uint32_t m_source = 0xFFFFFFFF;
    SFileSpec m_base;
    bool m_replace = false;
    std::vector<SFileSpec> m_downloaded;
    bool m_nestedDeps = false;
    uint32_t m_contentVersion = 0xFFFFFFFF;
    std::vector<SDepMissing> m_missing;
    EDirection m_direction = kDirectionUpload;
    CLocalFilePtr m_file;
    wxString m_desc;
    uint32_t m_pendingDeps = 0;
    uint32_t m_pendingTransfers = 0;
    uint32_t m_state = kStateIdle;
    std::atomic<bool> m_active{false};
    std::unique_ptr<FileSystem::CTempFolder> m_temp;
    std::unique_ptr<Util::CRestore> m_restore;
    std::map<uint32_t, std::set<wxString>> m_repairRequests;
    bool m_converted = false;
    uint32_t m_conversionCount = 0;
    uint32_t m_issueCount = 0;
};

// Fills the bundle slot of the feature table.
void RegisterBundleFeature();

} // namespace Quarn::FileManager::Feature
