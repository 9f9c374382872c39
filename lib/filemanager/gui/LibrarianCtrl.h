#pragma once

// A librarian pane: one partition's files in a file list, under a title line with the
// instrument model's name, a drop-down bank chooser and a search box. The pane keeps its
// own copy of the partition's information and file records from the file manager's
// callbacks (relayed by its partition panel), rebuilds the list from them by bank or
// catalogue category and search text, answers the list's questions, and turns the user's
// actions into commands of its command interface: upload, download, substitute, delete,
// rename and recategorise, move, swap and duplicate. It owns a transcode helper, through
// which dropped sample files pass before their download, and a restore object, which
// repairs programs whose sounds are missing; their texts and progress go to the status
// line. Main thread only.

#include "app/core/DialogService.h"
#include "lib/filemanager/Util.h"
#include "lib/filemanager/base/Command.h"
#include "lib/filemanager/gui/BankListCtrl.h"
#include "lib/filemanager/gui/DeferredDrops.h"
#include "lib/filemanager/gui/FileListCtrl.h"
#include "lib/filemanager/gui/MovePlanner.h"
#include "lib/filemanager/repair/Restore.h"
#include "lib/filemanager/repair/TranscodeHelper.h"
#include "lib/foundation/delegate/Delayed.h"
#include "lib/foundation/filesystem/TempFolder.h"
#include "lib/foundation/zip/Archive.h"
#include "lib/protocolmanager/IProgress.h"
#include "lib/soundlibrary/Catalogue.h"

#include <wx/panel.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

class wxChoice;
class wxGenericStaticText;
class wxSearchCtrl;
class wxBoxSizer;

namespace Quarn::FileManager::View {

class IDlgRename;
class CSoundLibraryPanel;
struct SConfigDlg;

// Requests a pane sends up to its partition panel.
wxDECLARE_EVENT(EVT_LIBRARIANCTRL_ISSUE_COMMAND, wxCommandEvent);
wxDECLARE_EVENT(EVT_LIBRARIANCTRL_SELECTION_LOST_PERHAPS, wxCommandEvent);
wxDECLARE_EVENT(EVT_LIBRARIANCTRL_SELECTION_REPLACE, wxCommandEvent);
// The event's string is the dropped file's full path.
wxDECLARE_EVENT(EVT_LIBRARIANCTRL_SELECTION_REPLACE_WITH_FILE, wxCommandEvent);
wxDECLARE_EVENT(EVT_LIBRARIANCTRL_SELECTION_RELINK, wxCommandEvent);
// The event's int is the dependency index.
wxDECLARE_EVENT(EVT_LIBRARIANCTRL_SELECTION_RELINK_DEP, wxCommandEvent);
// Queued by a pane to itself after its list's selection changed.
wxDECLARE_EVENT(EVT_FILELISTCTRL_HANDLE_SELECTION, wxCommandEvent);

// One dependency of the rows selected in any pane, with the partitions whose panes
// contributed it.
struct SSelectedDependency {
    SDepSpec m_dep;
    std::set<unsigned> m_partitions;
};
// The dependencies of the rows selected in every pane of the program.
extern std::vector<SSelectedDependency> s_selectedItemDeps;

// Location and kind compared, names over their first 128 bytes.
bool IsDepSpecEqual(const SDepSpec& a, const SDepSpec& b);
// A record by location names partition, bank and entry; one by name a name and partition.
bool IsDepSpecValid(const SDepSpec& dep);
// The category filter: empty, holding the value, or holding every category (all bits set).
bool includeCategory(const std::vector<uint32_t>& categories, uint32_t category);
// The catalogue name of a category of the partition's sound type; empty when unknown.
wxString categoryNameFromSoundLibrary(const wxString& partitionName, SoundLibrary::CategoryID id);
bool CompareItemAndDependency(const CItem& item, const SSelectedDependency& dependency);
// The partition's name in the file manager's cache and what its files are called.
struct SPartitionNames {
    wxString name;
    wxString entity;
};
SPartitionNames NamesOf(const ICommandEx& cmd, uint32_t partition);
// A dependency record for the log: its address or its name, with the partition.
wxString DepSpecToString(const SDepSpec& dep);

class CLibrarianCtrl : public wxPanel,
                       public ICallback,
                       public IFileListCtrl,
                       public Util::ITranscodeHelper,
                       public Util::IRestore,
                       public IBankSelectionCallback,
                       public Zip::IZip {
public:
    using RepairSet = std::set<Util::CRestore::SRepairFile>;

    enum ERefresh : uint32_t { kRefreshFull = 0, kRefreshHeader = 1 };
    enum EId : int { kIdBankChoice = 30004, kIdSearch = 30005 };
    static constexpr int kSearchDelayMs = 250;

    // One confirmed rename.
    struct SSetPropEntry {
        SFileSpec m_spec;
        wxString m_name;
        uint32_t m_category = 0;
    };

    CLibrarianCtrl(wxWindow* parent, wxWindowID id, IParentDragDrop* parentDragDrop);
    ~CLibrarianCtrl() override;

    // Connection, by the partition panel: the partition before the command interface.
    void SetPartition(uint32_t partition);
    void ConnectFileManagerCommand(ICommand* cmd);
    void Hack_ConnectCommandEx(ICommandEx* cmdEx);
    void ConnectProgress(ProtocolManager::IProgress* progress) { m_progress = progress; }
    // The sound-library panel beside the pane, told of every change of the shown bank.
    void ConnectSoundLibraryPanel(CSoundLibraryPanel* panel) { m_soundLibraryPanel = panel; }
    void SetConfig(const SConfig& config);
    void Hack_SetBankTranslation(const unsigned* table, unsigned cnt) {
        m_fileList->Hack_SetBankTranslation(table, cnt);
    }

    // What the partition panel relays of the file manager.
    void OnState(uint32_t partition, ICallback::EState state, const wxString& text) override;
    void OnState(uint32_t, EState, EState, const wxString&) override {}
    void OnCommandStarted(uint32_t, ICallback::ECommand, const wxString&) override {}
    bool OnCommandProgress(uint32_t, ICallback::ECommand, const ICallback::SInfo&) override { return false; }
    void OnCommandCompleted(const ICallback::SCmdInfo& info) override;
    void OnPartitionState(uint32_t partition, ICallback::EResult result,
                          const Protocol::FileTransfer::CPartInfo& info,
                          const Protocol::FileTransfer::CFilePtrList& files, const wxString& text,
                          bool localUpdate) override;
    void OnFileState(uint32_t partition, const Protocol::FileTransfer::CFile& file) override;
    void OnDisconnect();
    void FreeFileList() { m_files.Free(); }

    // Modes
    bool Enable(bool enable = true) override;
    void SetDownloading(bool on) { m_fileList->SetDownloading(on); }
    bool IsDownloading() const { return m_fileList->IsDownloading(); }
    void SetExpanded(bool on);
    bool GetExpanded() const { return m_expanded; }
    void SetLoadOnArrowKeys(bool on) { m_fileList->SetLoadOnArrowKeys(on); }
    bool GetLoadOnArrowKeys() const { return m_fileList->GetLoadOnArrowKeys(); }
    void SetUserFocus(bool on) { m_fileList->SetUserFocus(on); }
    void SetSortOnFileErrors() { m_fileList->SetSortOnFileErrors(); }
    bool IsDragging() const { return m_fileList->IsDragging(); }
    unsigned GetDragCnt() const { return m_fileList->GetDragCnt(); }
    void SetDragDrop(IParentDragDrop* dragDrop) { m_fileList->SetDragDrop(dragDrop); }
    bool UseDropDownBankChooser() const { return !m_config.m_sampLibBankList && !m_config.m_pianoBankList; }
    CFileListCtrl& GetList() { return *m_fileList; }
    wxChoice& GetBankChoice() { return *m_bankChoice; }
    wxSearchCtrl& GetSearchCtrl() { return *m_searchCtrl; }
    CBankListCtrl& GetBankList() { return *m_bankList; }
    wxString GetTitle() const;
    int GetMatchCount() const { return m_matchCount; }
    const Protocol::FileTransfer::CPartInfo& GetPartInfo() const { return m_partInfo; }
    const Protocol::FileTransfer::CFilePtrList& GetFiles() const { return m_files; }

    // List refresh and bank chooser (LibrarianRefresh.cpp)
    void ListCtrlRefresh(ERefresh kind);
    void UpdateBankSelector();
    wxString GetFormattedBankString(const wxString& name, int count) const;
    void ChoiceBank_AppendString(unsigned bank, const std::vector<int>& counts);
    int ChoiceBank_TranslateSelection(int selection) const;
    void ChoiceBank_SetSelection(int selection);
    int ChoiceBank_GetSelection() const;
    // Chooses a bank as the user would; kAllBanks and 0xFFFFFFFF choose "All".
    void SetBank(uint32_t bank);
    uint32_t GetBank() const { return m_bank; }
    // Category mode: the catalogue categories offered, then all bits set for "All".
    const std::vector<uint32_t>& GetCategoryIds() const { return m_categoryIds; }
    void BankSelectionChanged(int row) override;

    // Search, selection and focus (LibrarianSearch.cpp)
    void DoSearch();
    void ClearSearchText();
    bool IsSearchActive() const;
    void FocusSearchBox();
    void SendEventIssueCommand();
    void ListCtrlSelectNone() { m_fileList->SelectNone(); }
    void ListCtrlSelectAll(bool select);
    void ListCtrlSelectionInvert() { m_fileList->SelectionInvert(); }
    void ListCtrlSetFocused(bool focused);
    void GetSelectedEntries(std::vector<SFileSpec>& specs) const { m_fileList->GetSelectedEntries(specs); }
    void GetSelectedEntriesInclEmpty(std::vector<SFileSpec>& specs) const {
        m_fileList->GetSelectedEntriesInclEmpty(specs);
    }
    unsigned GetSelectionSizeBytes() const { return m_fileList->GetSelectionSizeBytes(); }
    bool IsSelectionDeletable() const { return m_fileList->IsSelectionDeletable(); }
    bool IsSelectionReplacable() const { return m_fileList->IsSelectionReplacable(); }
    bool IsSelectionRelinkable() const { return m_fileList->IsSelectionRelinkable(); }
    void Focus_AppendLocation(const SFileSpec& spec);
    bool Focus_HasPendingUpdate() const { return m_focusPending; }
    void Focus_Update();
    void Focus_CancelPendingUpdate();
    void Focus_SelectLocations(const std::vector<SFileSpec>& specs);
    bool IsEntryAvailable(const SFileSpec& spec) const;
    void GetCurrentCategories(std::vector<SoundLibrary::Category>& categories) const;

    // Upload, download, substitute and delete (LibrarianCommands.cpp)
    void UploadSelection();
    void ReplaceSelection();
    void Download();
    // Nothing when the pane went inside the download's questions or dialogs.
    std::optional<ICommand::EResult>
    DownloadAsyncEx_(const SFileSpec& where, const CLocalFileCollection& files, ICommand::EReplace replace);
    bool DeleteSelection();
    bool DeleteFiles(const std::vector<SFileSpec>& specs);
    bool IsReferenced(const std::vector<SFileSpec>& specs, wxString& text) const;
    void FocusSelection();

    // Rename and category (LibrarianRename.cpp)
    void RenameSelection();
    void RenameSelection_PopulateCategories(std::vector<uint32_t>& ids, wxArrayString& names) const;
    bool RenameSelection_GetPropEntry(const SConfigDlg& config, const SFileSpec& spec, SSetPropEntry& entry);

    // Move, swap and duplicate (LibrarianMove.cpp)
    void DuplicateSelection();
    bool IsEntryInList(const SFileSpec& spec) const { return m_files.Find(spec) != nullptr; }
    CMovePlanner Planner() const;

    // Restore of missing sounds (LibrarianRestore.cpp): the dropped files' first, else the
    // selection's, else every sound the last full refresh found missing.
    void RestoreDependencies();
    bool RepairDropped();
    void RestoreSelected();
    void RestoreAll();
    const RepairSet& GetRepairFiles() const { return m_repairFiles; }

    // Desktop drops (LibrarianDrop.cpp)
    wxDragResult OnFilesDropped(const SFileSpec& where, wxFileDataObject* files, wxDragResult def) override;
    // Unpacks, converts and transcodes the files as needed, then downloads them.
    wxDragResult _OnFilesDropped(const SFileSpec& where, CLocalFileCollection& files, wxDragResult def);
    // The substitute question and the download alone.
    wxDragResult OnFilesDropped_2(const SFileSpec& where, const CLocalFileCollection& files,
                                  wxDragResult def);
    static bool IsZip(const CLocalFileCollection& files);
    void Zip2Files(CLocalFileCollection& files);
    // The drop's unpacked files are kept until the queue has sent them.
    void KeepUnzippedUntilQueueEnds();
    enum ESubstitute : int { kSubstituted = 0, kSubstituteCancelled = 1, kSubstituteDownload = 2 };
    ESubstitute OnFilesDropped_Substitute_(const SFileSpec& where, const CLocalFileCollection& files);
    void ReplaceWithDroppedFile(const SFileSpec& where, const CLocalFilePtr& file);
    SFileSpec OnFilesDropped_RefineDownloadLocation_(const SFileSpec& where) const;
    bool OnProgress(double percent) override;

    // IFileListCtrl (LibrarianTexts.cpp)
    wxDragResult OnListDataDropped(const SFileSpec& where, IDListDataObject* rows, wxDragResult def) override;
    unsigned GetCurrentPartition() const override { return m_partition; }
    wxString GetCurrentPartitionName() const override { return m_partInfo.props.name; }
    unsigned GetCurrentBank() const override { return IsAllBanks() ? kAllBanks : m_bank; }
    wxString GetBankName(unsigned bank) const override;
    bool IsAllBanks() const override;
    // Whether a box, a chooser, a dialog or a yield of the pane, or of what it owns, runs a
    // nested event loop.
    bool IsInNestedLoop() const { return m_loops.IsInNestedLoop(); }
    // The pane's connection has gone inside such a loop: what follows the loop is left
    // undone, and the owner destroys the pane once no loop of it runs.
    void Dispose() { m_loops.Dispose(); }
    // Every nested loop the pane and what it owns run goes through these.
    CDialogsOf Dialogs() override { return m_loops.Dialogs(this); }
    bool IsOneBank() const override { return m_partInfo.props.bankCount == 1; }
    void SetStatusLabel(const wxString& text) override;
    unsigned GetActualFileSize(unsigned size) const override;
    wxString GetItemDepString(const CItem& item, unsigned* count) const override;
    wxString GetItemRefString(const CItem& item, unsigned* count) const override;
    ICommandEx& GetCmd() override { return *m_cmdEx; }
    wxString GetItemSelectedString(const CItem& item) const override;

    // The transcode helper and the restore object the pane owns, and their reports.
    Util::CTranscodeHelper& GetTranscodeHelper() { return *m_transcodeHelper; }
    Util::CRestore& GetRestore() { return *m_restore; }
    void TranscodeHelper_OnDone(Util::ITranscodeHelper::EResult result,
                                const CLocalFileCollection& files) override;
    void TranscodeHelper_OnText(const wxString& text) override { SetStatusLabel(text); }
    void TranscodeHelper_OnProgress(unsigned percent) override { ReportProgress(percent); }
    void Restore_OnText(const wxString& text) override { SetStatusLabel(text); }
    void Restore_OnProgress(unsigned percent) override { ReportProgress(percent); }
    CDialogsOf TranscodeHelper_Dialogs() override { return Dialogs(); }
    CDialogsOf Restore_Dialogs() override { return Dialogs(); }

private:
    void BuildControls();
    // The progress sink's error box: false when the pane went inside it.
    bool ErrorBox(const wxString& text, const wxString& caption);
    // A working feature's progress, as the protocol manager's own commands report theirs:
    // true when the user asked to stop.
    bool ReportProgress(double percent);
    // A command event of the pane: processed at once, or queued to the pane itself.
    void SendEvent(wxEventType type, int id, bool queued, int value = 0);
    wxDragResult Drop(const SpecList& src, SpecList dst, wxDragResult proposed);
    wxArrayString HeaderTexts() const;
    // Whether the file becomes a row of a full refresh.
    bool IsFileListed(const Protocol::FileTransfer::CFile& file, const std::vector<uint32_t>& categoryFilter,
                      bool allBanks) const;
    bool MatchesSearch(const Protocol::FileTransfer::CFile& file, const std::string& search);
    uint32_t TranslateBank(uint32_t bank) const;

    void OnBankChosen(wxCommandEvent& event);
    void AfterBankChosen();
    void OnSearchTextFieldChanged(wxCommandEvent& event);
    void OnSearchCancel(wxCommandEvent& event);
    void OnTextSearchKeyDown(wxKeyEvent& event);
    void OnFileSelected(wxCommandEvent& event);
    void OnHandleSelection(wxCommandEvent& event);
    void OnKeyRefresh(wxCommandEvent& event);
    void OnFilesDroppedContinue(wxCommandEvent& event);
    void BindEvents();
    // Step 10 of a full refresh: the row's missing sounds, and whether a dropped file
    // needs its sounds restored.
    void CheckRowDependencies(const Protocol::FileTransfer::CFile& file, const std::vector<wxString>& dropped,
                              bool& pending, bool& repairNeeded);
    void RestoreFiles(const RepairSet& files, const std::set<SFileSpec>& programs);

    std::unique_ptr<Delegate::CDelayed<void()>> m_searchDelay;
    ProtocolManager::IProgress* m_progress = nullptr;
    CSoundLibraryPanel* m_soundLibraryPanel = nullptr;
    CFileListCtrl* m_fileList = nullptr;
    wxChoice* m_bankChoice = nullptr;
    std::vector<int> m_bankFileCounts;
    wxGenericStaticText* m_titleLabel = nullptr;
    CBankListCtrl* m_bankList = nullptr;
    wxBoxSizer* m_bankListSizer = nullptr;
    wxSearchCtrl* m_searchCtrl = nullptr;
    ICommand* m_cmd = nullptr;
    ICommandEx* m_cmdEx = nullptr;
    Protocol::FileTransfer::CPartInfo m_partInfo;
    Protocol::FileTransfer::CFilePtrList m_files;
    uint32_t m_partition = 0xFFFFFFFF;
    uint32_t m_bank = 0xFFFFFFFF;
    SConfig m_config;
    std::vector<SFileSpec> m_focusLocations;
    bool m_focusPending = false;
    bool m_expanded = false;
    int m_matchCount = 0;
    bool m_searchStatusShown = false;
    std::vector<uint32_t> m_categoryIds;
    std::vector<uint32_t> m_selectedCategories;
    // The missing sounds of the last full refresh, and per listed file those of every refresh.
    RepairSet m_repairFiles;
    std::map<SFileSpec, RepairSet> m_missingDeps;
    // Where the drop being handled goes: the transcoder's completion downloads there.
    SFileSpec m_dropSpec;
    // The files of the zip drop being handled, and those of earlier zip drops, which the
    // queue opens only when it sends them: they go once a queue has ended and no file of
    // theirs is in use any more, for the end heard may be that of an earlier queue.
    std::shared_ptr<FileSystem::CTempFolder> m_tempFolder;
    std::vector<std::shared_ptr<FileSystem::CTempFolder>> m_queuedUnzips;
    std::unique_ptr<CDeferredDrops> m_pendingDrops;
    // A drop is being handled: drops that become ready meanwhile wait for it.
    bool m_dropBusy = false;
    // A drop whose files are being transcoded: later drops wait for its download location.
    bool m_dropTranscoding = false;
    CLoopOwner m_loops;
    // Both call back into the pane: the destructor ends them before anything else goes.
    std::unique_ptr<Util::CTranscodeHelper> m_transcodeHelper;
    std::unique_ptr<Util::CRestore> m_restore;
};

} // namespace Quarn::FileManager::View
