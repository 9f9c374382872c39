#pragma once

// The view of one instrument partition: one or two librarian panes side by side, and under
// them the memory usage as a text and a bar or circle, and a warning bar. The panel is the
// one file-manager listener of its partition: it enables and disables its controls by the
// file manager's state, writes command texts to the status line and relays every callback
// to its panes. It is also the panes' command interface: their commands pass through it to
// the file manager, which keeps it the only listener.

#include "app/core/DialogService.h"
#include "lib/filemanager/base/Command.h"
#include "lib/filemanager/gui/FileListTypes.h"
#include "lib/product/filemanager/Formatter.h"
#include "lib/protocolmanager/IProgress.h"

#include <wx/panel.h>

#include <cstdint>
#include <vector>

class wxStaticText;
class wxStaticBitmap;
class wxButton;

namespace Quarn::FileManager::View {

class CBankListCtrl;
class CLibrarianCtrl;
class CSoundLibraryPanel;
class CUsageBase;

// Events the panel posts for its parents.
wxDECLARE_EVENT(EVT_PARTITIONCTRL_SELECTION_CHANGE, wxCommandEvent);
wxDECLARE_EVENT(EVT_PARTITIONCTRL_DOWNLOAD_MODE_ENABLE, wxCommandEvent);
wxDECLARE_EVENT(EVT_PARTITIONCTRL_SELECTION_REPLACE, wxCommandEvent);
wxDECLARE_EVENT(EVT_PARTITIONCTRL_SELECTION_REPLACE_WITH_FILE, wxCommandEvent);
wxDECLARE_EVENT(EVT_PARTITIONCTRL_SELECTION_RELINK, wxCommandEvent);
wxDECLARE_EVENT(EVT_PARTITIONCTRL_SELECTION_RELINK_DEP, wxCommandEvent);
wxDECLARE_EVENT(EVT_PARTITIONCTRL_BUTTON_WARNING, wxCommandEvent);
wxDECLARE_EVENT(EVT_PARTITIONCTRL_BUTTON_WARNING2, wxCommandEvent);

class CPartitionCtrl : public wxPanel, public ICommand, public ICallback, public IParentDragDrop {
public:
    enum EEnable : uint32_t { kEnabled = 0, kDisabled = 1, kEnabledDownloading = 2 };
    enum EPane : uint32_t { kPaneLeft = 0, kPaneRight = 1, kPaneSoundLibrary = 2 };
    // Window identifiers.
    enum EId : int {
        kIdUsageText = 20262,
        kIdUsage = 20263,
        kIdLeftPane = 20264,
        kIdRightPane = 20265,
        kIdButton1 = 20266,
        kIdButton2 = 20267,
    };

    struct SWarning {
        int kind = 0; // 0 none, 1 hint, 2 warning
        wxString text;
        bool sortOnFileErrors = false;
        bool showButton1 = false;
        bool showButton2 = false;
        wxString button1Label;
        wxString button2Label;
    };

    CPartitionCtrl() = default;
    // compact: the usage shows as a circle with short texts.
    CPartitionCtrl(bool compact, wxWindow* parent, wxWindowID id = wxID_ANY,
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                   long style = wxTAB_TRAVERSAL);
    ~CPartitionCtrl() override;
    bool Create(bool compact, wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                long style, const wxString& name = "panel");

    // Connection, in this order, once, before the panel is shown.
    void ConnectFileManagerCommand(ICommand* cmd, uint32_t partition);
    void Hack_ConnectCommandEx(ICommandEx* cmdEx);
    void ConnectProgress(ProtocolManager::IProgress* progress);
    void SetConfig(const SConfig& config);
    const SConfig& GetConfig() const { return m_config; }
    void Hack_SetBankTranslation(const unsigned* table, unsigned cnt);
    void Hack_ConnectUsage2(CUsageBase* usage) { m_usage2 = usage; }
    // An external bank list (not owned) that stands in for the panes' drop-down choosers:
    // the panes hear its selection, and it shows the left pane's banks when connected.
    void ConnectToBankList(CBankListCtrl* bankList);
    // A sound-library panel (not owned) beside the panes, told of every partition state; it
    // becomes the active pane once its selection is routed to OnFileSelected_SoundLibrary.
    void ConnectSoundLibraryPanel(CSoundLibraryPanel* panel) { m_soundLibraryPanel = panel; }
    void OnFileSelected_SoundLibrary(wxCommandEvent& event);

    // Controls and layout
    void EnableControls(EEnable enable);
    void InitGaugeLabels();
    void SetShowDeletedSpace(bool show);
    bool SetSplitPane(bool split);
    bool GetSplitPane() const { return m_splitPane; }
    void UpdateSplitPane();
    void SetExpanded(bool expanded);
    bool GetExpanded() const;
    void SetLoadOnArrowKeys(bool on);
    bool GetLoadOnArrowKeys() const;
    void SelectAllFiles(bool select);
    void SetFocusToList();
    void ShowWarning(const SWarning& warning);
    void ListFocus_PrepareUpdate();

    // Partition commands; true when issued.
    bool FormatPartition();
    bool CleanPartition();
    // Destroys the view: at once, or when a box, a dialog or an unzip of the view or of its
    // panes runs a nested event loop, once every such loop has returned; what follows those
    // loops is left undone.
    void Dispose();

    // Operations on the focused pane
    void RenameSelection();
    void DuplicateSelection();
    void SetSelection(const std::vector<SFileSpec>& specs);
    void SetBank(uint32_t bank);
    uint32_t GetBank() const;
    void InvertSelection();
    std::vector<SFileSpec> GetSelection() const;
    std::vector<SFileSpec> GetSelectionInclEmpty() const;
    unsigned GetSelectionSizeBytes() const;
    bool IsSelectionDeletable() const;
    bool IsSelectionReplacable() const;
    bool IsSelectionRelinkable() const;
    bool IsDownloading() const;
    CLibrarianCtrl* GetFocused() const;
    // Asks the user for files and downloads them into the focused pane's partition.
    void Download();
    // Brings the selected files to the computer.
    void UploadSelection();
    // Asks before deleting the selected files; true when the delete command was issued.
    bool DeleteSelection();
    // Restores missing sounds: of the last desktop drop, else of the selection, else all.
    void RestoreDependencies();
    void ClearSearch();
    void FocusSearchBox();
    IFileListCtrl* GetFileListCtrl() const;
    CLibrarianCtrl* GetPane(EPane pane) const { return pane == kPaneRight ? m_right : m_left; }

    // Queries
    uint64_t GetFreeBytes() const;
    EState GetFileManagerState() const { return m_fileManagerState; }
    uint32_t GetPartition() const { return m_partition; }
    bool IsCleanEnabled() const { return m_cleanEnabled; }
    bool IsRenameSupported() const { return m_renameSupported; }
    wxString GetUsageText() const;

    // ICommand
    ICommand::EResult RegisterCallback(uint32_t partition, ICallback* callback) override;
    ICommand::EResult DownloadAsyncEx(const SDownloadSpec& dest, const CLocalFileCollection& files,
                                      EReplace replace) override;
    ICommand::EResult DownloadAsyncStrict(const SDownloadSpec& dest, const CLocalFileCollection& files,
                                          EReplace replace) override;
    ICommand::EResult UploadAsync(const FileSpecs& files, EFolderMode mode,
                                  const FileSystem::CFolder& target) override;
    ICommand::EResult UploadStreamAsync(const SFileSpec& file, Stream::IOutput* stream) override;
    ICommand::EResult DeleteAsync(const FileSpecs& files) override;
    ICommand::EResult SwapAsync(const FileSpecs& first, const FileSpecs& second) override;
    ICommand::EResult MoveAsync(const FileSpecs& from, const FileSpecs& to) override;
    ICommand::EResult CopyAsync(const FileSpecs& from, const FileSpecs& to) override;
    ICommand::EResult SetFilePropsAsync(uint32_t selector, const FileSpecs& files, const wxArrayString& names,
                                        const std::vector<uint32_t>& categories) override;
    ICommand::EResult ConvertAsync(const FileSpecs&) override { return ICommand::kGenericError; }
    ICommand::EResult EraseDeletedBlocksAsync(uint32_t partition) override;
    ICommand::EResult FormatAsync(uint32_t partition) override;
    ICommand::EResult GetDependencyAsync(const FileSpecs& files) override;
    ICommand::EResult SetDependencyAsync(const SFileSpec&, const std::vector<SDepSpec>&) override {
        return ICommand::kGenericError;
    }
    ICommand::EResult GetPartitionStateAndFileListAsync(uint32_t partition) override;
    wxString GetCommandErrorString(ICommand::EResult result) const override;
    ICommand::EResult SetFocusAsync(const SFileSpec& file) override;
    ICommand::EResult GetFocusAsync(uint32_t partition) override;
    wxString GetDetailedErrorString() const override;

    // ICallback
    void OnState(uint32_t partition, EState state, const wxString& text) override;
    void OnState(uint32_t, EState, EState, const wxString&) override {}
    void OnCommandStarted(uint32_t partition, ECommand command, const wxString& text) override;
    bool OnCommandProgress(uint32_t partition, ECommand command, const SInfo& info) override;
    void OnCommandCompleted(const SCmdInfo& info) override;
    void OnPartitionState(uint32_t partition, ICallback::EResult result,
                          const Protocol::FileTransfer::CPartInfo& info,
                          const Protocol::FileTransfer::CFilePtrList& files, const wxString& text,
                          bool localUpdate) override;
    void OnFileState(uint32_t partition, const Protocol::FileTransfer::CFile& file) override;

    // IParentDragDrop
    bool IsSiblingDragging() const override;
    unsigned GetSiblingDragCnt() override;

private:
    bool IsInNestedLoop() const;
    void OnIdleDisposed(wxIdleEvent& event);
    void BuildControls();
    void EnableAll(bool enable);
    void SetUsageTooltip(const wxString& text);
    void StatusLabel(const wxString& text);
    void CancelEnable(bool enable);
    void PostEvent(const wxEventType& type, const wxString& text = wxString(), int value = 0);
    // Which of the panes a window belongs to.
    EPane PaneOf(wxObject* object) const;
    void OnFileSelected(wxCommandEvent& event);
    void OnFileDeselected(wxCommandEvent& event);
    void OnRefreshButton(wxCommandEvent& event);
    void OnLibrarianIssueCommandEvent(wxCommandEvent& event);
    void OnRepost(wxCommandEvent& event);

    SConfig m_config;
    uint32_t m_partition = 0xFFFFFFFF;
    Protocol::FileTransfer::CPartInfo m_partInfo;
    ICommand* m_cmd = nullptr;
    ProtocolManager::IProgress* m_progress = nullptr;
    wxStaticText* m_usageLabel = nullptr;
    CUsageBase* m_usage = nullptr;
    CUsageBase* m_usage2 = nullptr;
    CSoundLibraryPanel* m_soundLibraryPanel = nullptr;
    bool m_cleanEnabled = false;
    bool m_connected = false;
    bool m_renameSupported = false;
    bool m_slotCountMode = false;
    bool m_cancelShown = false;
    wxString m_pendingStatus;
    uint32_t m_activePane = kPaneLeft;
    bool m_splitPane = true;
    CLibrarianCtrl* m_left = nullptr;
    CLibrarianCtrl* m_right = nullptr;
    CLoopOwner m_loops;
    bool m_compact = false;
    EState m_fileManagerState = kStateDisconnected;
    wxStaticBitmap* m_hintIcon = nullptr;
    wxStaticBitmap* m_warningIcon = nullptr;
    wxStaticText* m_warningText = nullptr;
    wxButton* m_button1 = nullptr;
    wxButton* m_button2 = nullptr;

    wxDECLARE_DYNAMIC_CLASS(CPartitionCtrl);
};

} // namespace Quarn::FileManager::View
