#include "lib/filemanager/gui/LibrarianCtrl.h"

#include "lib/filemanager/gui/FileListEvents.h"
#include "lib/filemanager/gui/PartitionUsage.h"

#include <wx/sizer.h>

#include <algorithm>

namespace Quarn::FileManager::View {

wxDEFINE_EVENT(EVT_LIBRARIANCTRL_ISSUE_COMMAND, wxCommandEvent);
wxDEFINE_EVENT(EVT_LIBRARIANCTRL_SELECTION_LOST_PERHAPS, wxCommandEvent);
wxDEFINE_EVENT(EVT_LIBRARIANCTRL_SELECTION_REPLACE, wxCommandEvent);
wxDEFINE_EVENT(EVT_LIBRARIANCTRL_SELECTION_REPLACE_WITH_FILE, wxCommandEvent);
wxDEFINE_EVENT(EVT_LIBRARIANCTRL_SELECTION_RELINK, wxCommandEvent);
wxDEFINE_EVENT(EVT_LIBRARIANCTRL_SELECTION_RELINK_DEP, wxCommandEvent);

CLibrarianCtrl::CLibrarianCtrl(wxWindow* parent, wxWindowID id, IParentDragDrop* parentDragDrop)
    : wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "LibrarianCtrl") {
    m_list = new CFileListCtrl(this, this, kFileListId, wxDefaultPosition, wxDefaultSize,
                               wxLC_REPORT | wxLC_VIRTUAL);
    m_list->SetDragDrop(parentDragDrop);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_list, 1, wxEXPAND);
    SetSizer(sizer);
    Bind(EVT_FILELISTCTRL_RENAME_SELECTION, &CLibrarianCtrl::OnRename, this);
    Bind(EVT_FILELISTCTRL_DUPLICATE, &CLibrarianCtrl::OnDuplicate, this);
}

CLibrarianCtrl::~CLibrarianCtrl() {
    m_files.Free();
}

void CLibrarianCtrl::SetConfig(const SConfig& config) {
    m_config = config;
    m_list->SetConfig(config);
}

bool CLibrarianCtrl::Enable(bool enable) {
    m_list->Enable(enable);
    return wxPanel::Enable(enable);
}

void CLibrarianCtrl::SetExpanded(bool on) {
    m_expanded = on;
    ListCtrlRefresh();
}

void CLibrarianCtrl::SetBank(uint32_t bank) {
    m_bank = bank;
    ListCtrlRefresh();
}

bool CLibrarianCtrl::IsAllBanks() const {
    return m_bank == m_partInfo.props.bankCount || m_bank == kAllBanks || m_bank == 0xFFFFFFFF;
}

wxString CLibrarianCtrl::GetBankName(unsigned bank) const {
    return bank < Protocol::FileTransfer::CPartProps::kMaxBanks
               ? m_partInfo.props.banks[bank].GetBankName_UI()
               : wxString();
}

void CLibrarianCtrl::SetStatusLabel(const wxString& text) {
    if (m_progress)
        m_progress->OnStatusLabel(text);
}

void CLibrarianCtrl::ErrorBox(const wxString& text, const wxString& caption) {
    if (m_progress)
        m_progress->OnErrorDialog(text, caption);
}

unsigned CLibrarianCtrl::GetActualFileSize(unsigned size) const {
    const uint64_t block = m_partInfo.props.blockSize;
    if (block == 0)
        return size;
    const uint64_t bytes = uint64_t{size} + m_partInfo.props.fileOverhead;
    return static_cast<unsigned>((bytes + block - 1) / block * block);
}

wxString CLibrarianCtrl::GetItemDepString(const CItem&, unsigned* count) const {
    *count = 0;
    return wxString();
}

wxString CLibrarianCtrl::GetItemRefString(const CItem&, unsigned* count) const {
    *count = 0;
    return wxString();
}

void CLibrarianCtrl::OnState(uint32_t, ICallback::EState state, const wxString&) {
    if (state == ICallback::kStateDisconnected) {
        m_files.Free();
        m_partInfo = Protocol::FileTransfer::CPartInfo();
        m_list->ClearList();
    }
}

void CLibrarianCtrl::OnCommandCompleted(const ICallback::SCmdInfo&) {
    // The selection may point at files the command moved or removed.
    wxCommandEvent event(EVT_LIBRARIANCTRL_SELECTION_LOST_PERHAPS, GetId());
    event.SetEventObject(this);
    wxQueueEvent(this, event.Clone());
}

void CLibrarianCtrl::OnPartitionState(uint32_t, ICallback::EResult result,
                                      const Protocol::FileTransfer::CPartInfo& info,
                                      const Protocol::FileTransfer::CFilePtrList& files, const wxString&,
                                      bool) {
    if (result != ICallback::kSuccess)
        return;
    m_partInfo = info;
    m_files.Free();
    m_files.Copy(files);
    ListCtrlRefresh();
    if (m_focusPending) {
        m_list->SelectNone();
        m_list->SelectEntries(m_pendingFocus);
        if (!m_pendingFocus.empty())
            m_list->EnsureVisible(m_pendingFocus.front());
        Focus_CancelPendingUpdate();
    }
}

void CLibrarianCtrl::OnFileState(uint32_t, const Protocol::FileTransfer::CFile& file) {
    if (Protocol::FileTransfer::CFile* known = m_files.Find(file.GetSpec())) {
        *known = file;
        m_list->RefreshFile(file);
    }
}

void CLibrarianCtrl::ListCtrlRefresh() {
    if (m_partInfo.index < 0)
        return;
    const auto& props = m_partInfo.props;
    CFileListCtrl::SProps listProps;
    const unsigned banks = std::min(props.bankCount, Protocol::FileTransfer::CPartProps::kMaxBanks);
    Protocol::FileTransfer::CFilePtrList shown;
    for (unsigned bank = 0; bank < banks; ++bank)
        if (IsAllBanks() || bank == m_bank)
            listProps.m_banks.push_back({bank, props.banks[bank].GetEntryCnt()});
    for (auto it = m_files.Begin(); it != m_files.End(); ++it)
        if (IsAllBanks() || it->first.bank == m_bank)
            shown.Add(it->second);
    listProps.m_deleteOk = true;
    listProps.m_renameOk = IsRenameSupported(props);
    listProps.m_downloadOk = true;
    listProps.m_dateOk = props.flag8;
    listProps.m_copyOk = IsCopySupported(props);
    listProps.m_maxNameLen = kMaxNameChars;
    m_list->RefreshProps(listProps);
    wxArrayString headers;
    for (const char* header : {"Bank", "Location", "Name", "Info", "Version", "Category", "Size", "Date", ""})
        headers.Add(header);
    m_list->RefreshList(&headers, shown, m_expanded, false);
    // The records stay the pane's own.
    shown.Clear();
}

void CLibrarianCtrl::ListCtrlSelectAll(bool select) {
    if (select)
        m_list->SelectAll();
    else
        m_list->SelectNone();
}

void CLibrarianCtrl::Focus_SelectLocations(const std::vector<SFileSpec>& specs) {
    m_pendingFocus = specs;
    m_focusPending = true;
}

void CLibrarianCtrl::Focus_CancelPendingUpdate() {
    m_pendingFocus.clear();
    m_focusPending = false;
}

void CLibrarianCtrl::SendEventIssueCommand() {
    wxCommandEvent event(EVT_LIBRARIANCTRL_ISSUE_COMMAND, GetId());
    event.SetEventObject(this);
    ProcessWindowEvent(event);
}

} // namespace Quarn::FileManager::View
