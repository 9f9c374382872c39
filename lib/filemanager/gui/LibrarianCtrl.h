#pragma once

// A librarian pane: one partition's files in a file list, with the duties that rearrange
// them: renaming and recategorising through the rename dialog, and rows dragged onto rows
// moved, swapped or duplicated, and the Duplicate command. It hears the file manager
// through its partition panel and issues its commands through the command interface it
// is given (the panel). The bank chooser, search, item texts of dependencies, uploads,
// downloads, deletes and desktop drops are not part of this pane yet: it shows all banks.

#include "lib/filemanager/base/Command.h"
#include "lib/filemanager/gui/FileListCtrl.h"
#include "lib/filemanager/gui/MovePlanner.h"
#include "lib/protocolmanager/IProgress.h"

#include <wx/panel.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace Quarn::FileManager::View {

class IDlgRename;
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

class CLibrarianCtrl : public wxPanel, public IFileListCtrl {
public:
    // One confirmed rename.
    struct SSetPropEntry {
        SFileSpec m_spec;
        wxString m_name;
        uint32_t m_category = 0;
    };

    CLibrarianCtrl(wxWindow* parent, wxWindowID id, IParentDragDrop* parentDragDrop);
    ~CLibrarianCtrl() override;

    // Connection
    void SetPartition(uint32_t partition) { m_partition = partition; }
    void ConnectFileManagerCommand(ICommand* cmd) { m_cmd = cmd; }
    void Hack_ConnectCommandEx(ICommandEx* cmdEx) { m_cmdEx = cmdEx; }
    void ConnectProgress(ProtocolManager::IProgress* progress) { m_progress = progress; }
    void SetConfig(const SConfig& config);
    void Hack_SetBankTranslation(const unsigned* table, unsigned cnt) {
        m_list->Hack_SetBankTranslation(table, cnt);
    }

    // What the partition panel relays of the file manager.
    void OnState(uint32_t partition, ICallback::EState state, const wxString& text);
    void OnCommandStarted(uint32_t, ICallback::ECommand, const wxString&) {}
    bool OnCommandProgress(uint32_t, ICallback::ECommand, const ICallback::SInfo&) { return false; }
    void OnCommandCompleted(const ICallback::SCmdInfo& info);
    void OnPartitionState(uint32_t partition, ICallback::EResult result,
                          const Protocol::FileTransfer::CPartInfo& info,
                          const Protocol::FileTransfer::CFilePtrList& files, const wxString& text,
                          bool localUpdate);
    void OnFileState(uint32_t partition, const Protocol::FileTransfer::CFile& file);

    // Modes
    bool Enable(bool enable = true) override;
    void SetDownloading(bool on) { m_list->SetDownloading(on); }
    bool IsDownloading() const { return m_list->IsDownloading(); }
    void SetExpanded(bool on);
    bool GetExpanded() const { return m_expanded; }
    void SetLoadOnArrowKeys(bool on) { m_list->SetLoadOnArrowKeys(on); }
    bool GetLoadOnArrowKeys() const { return m_list->GetLoadOnArrowKeys(); }
    void SetUserFocus(bool on) { m_list->SetUserFocus(on); }
    void SetSortOnFileErrors() { m_list->SetSortOnFileErrors(); }
    bool IsDragging() const { return m_list->IsDragging(); }
    unsigned GetDragCnt() const { return m_list->GetDragCnt(); }
    CFileListCtrl& GetList() { return *m_list; }

    // Banks: one bank, or all of them (kAllBanks).
    void SetBank(uint32_t bank);
    uint32_t GetBank() const { return m_bank; }

    // Selection and focus
    void GetSelectedEntries(std::vector<SFileSpec>& specs) const { m_list->GetSelectedEntries(specs); }
    void GetSelectedEntriesInclEmpty(std::vector<SFileSpec>& specs) const {
        m_list->GetSelectedEntriesInclEmpty(specs);
    }
    unsigned GetSelectionSizeBytes() const { return m_list->GetSelectionSizeBytes(); }
    bool IsSelectionDeletable() const { return m_list->IsSelectionDeletable(); }
    bool IsSelectionReplacable() const { return m_list->IsSelectionReplacable(); }
    bool IsSelectionRelinkable() const { return m_list->IsSelectionRelinkable(); }
    void ListCtrlSelectAll(bool select);
    void ListCtrlSelectionInvert() { m_list->SelectionInvert(); }
    // Selects these locations once the list shows them (after the next partition state).
    void Focus_SelectLocations(const std::vector<SFileSpec>& specs);
    void Focus_AppendLocation(const SFileSpec& spec) { m_pendingFocus.push_back(spec); }
    bool Focus_HasPendingUpdate() const { return m_focusPending; }
    void Focus_CancelPendingUpdate();
    void SendEventIssueCommand();

    // Rename and category
    void RenameSelection();
    void RenameSelection_PopulateCategories(std::vector<uint32_t>& ids, wxArrayString& names) const;
    bool RenameSelection_GetPropEntry(const SConfigDlg& config, const SFileSpec& spec, SSetPropEntry& entry);

    // Move, swap and duplicate
    void DuplicateSelection();
    bool IsEntryInList(const SFileSpec& spec) const { return m_files.Find(spec) != nullptr; }
    CMovePlanner Planner() const;

    // IFileListCtrl
    wxDragResult OnFilesDropped(const SFileSpec&, wxFileDataObject*, wxDragResult) override {
        return wxDragNone;
    }
    wxDragResult OnListDataDropped(const SFileSpec& where, IDListDataObject* rows, wxDragResult def) override;
    unsigned GetCurrentPartition() const override { return m_partition; }
    wxString GetCurrentPartitionName() const override { return m_partInfo.props.name; }
    unsigned GetCurrentBank() const override { return m_bank; }
    wxString GetBankName(unsigned bank) const override;
    bool IsAllBanks() const override;
    bool IsOneBank() const override { return m_partInfo.props.bankCount == 1; }
    void SetStatusLabel(const wxString& text) override;
    unsigned GetActualFileSize(unsigned size) const override;
    wxString GetItemDepString(const CItem&, unsigned* count) const override;
    wxString GetItemRefString(const CItem&, unsigned* count) const override;
    ICommandEx& GetCmd() override { return *m_cmdEx; }
    wxString GetItemSelectedString(const CItem&) const override { return wxString(); }

private:
    void ListCtrlRefresh();
    void ErrorBox(const wxString& text, const wxString& caption);
    wxDragResult Drop(const SpecList& src, SpecList dst, wxDragResult proposed);
    void OnRename(wxCommandEvent&) { RenameSelection(); }
    void OnDuplicate(wxCommandEvent&) { DuplicateSelection(); }

    uint32_t m_partition = 0xFFFFFFFF;
    ICommand* m_cmd = nullptr;
    ICommandEx* m_cmdEx = nullptr;
    ProtocolManager::IProgress* m_progress = nullptr;
    SConfig m_config;
    Protocol::FileTransfer::CPartInfo m_partInfo;
    Protocol::FileTransfer::CFilePtrList m_files;
    uint32_t m_bank = kAllBanks;
    bool m_expanded = false;
    CFileListCtrl* m_list;
    std::vector<SFileSpec> m_pendingFocus;
    bool m_focusPending = false;
};

} // namespace Quarn::FileManager::View
