/*
 * Turns user input on the file list (keys, mouse, column clicks, row selection) into command
 * events, and lets callers query and change the selection. Row numbers hold only for the current
 * sort order, so code that sorts first saves the selection as SFileSpec values and looks the rows
 * up again afterwards. BulkDeselect and SelectAll switch own events off for all rows but the last.
 * Notifications go out through EmitEvent, either handled at once or queued for the event loop.
 */
#include "lib/filemanager/gui/FileListCtrl.h"
#include "lib/filemanager/gui/FileListEvents.h"

#include <wx/wupdlock.h>

#include <algorithm>

namespace Quarn::FileManager::View {

namespace {

using Flag = Protocol::FileTransfer::CFile::EFlag;

// The spec's partition is not compared, so callers must pass specs of the partition on show; one
// from elsewhere with the same bank and location would match too.
bool IsSameLocation(const CItem& item, const SFileSpec& spec) {
    return item.GetBank() == spec.bank && item.GetEntry() == spec.location;
}

} // namespace

// The value travels both as the event id and as its int. kImmediate runs the handlers before this
// returns; otherwise a copy is queued, and its handlers see the list as it is by then.
void CFileListCtrl::EmitEvent(wxEventType type, int value, EPost post) {
    wxCommandEvent event(type, value);
    event.SetInt(value);
    event.SetEventObject(this);
    event.ResumePropagation(wxEVENT_PROPAGATE_MAX);
    if (post == kImmediate)
        GetEventHandler()->ProcessEvent(event);
    else
        GetEventHandler()->AddPendingEvent(event);
}

void CFileListCtrl::SendDeleteEvent(wxEventType type) {
    if (IsSelectionDeletable())
        EmitEvent(type, kQueued);
}

void CFileListCtrl::GetSelectedIndices(std::vector<int>& rows) const {
    for (long row = GetFirstSelected(); row != -1; row = GetNextSelected(row))
        rows.push_back(static_cast<int>(row));
}

void CFileListCtrl::GetNativelyFocusedIndices(std::vector<int>& rows) const {
    for (long row = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED); row != -1;
         row = GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED))
        rows.push_back(static_cast<int>(row));
}

void CFileListCtrl::GetSelectedEntries(std::vector<SFileSpec>& specs) const {
    for (long row = GetFirstSelected(); row != -1; row = GetNextSelected(row)) {
        const CItem& item = *GetSortedItem(row);
        if (HasFile(item) && !item.IsSpacer())
            specs.emplace_back(m_owner->GetCurrentPartition(), item.GetBank(), item.GetEntry());
    }
}

void CFileListCtrl::GetSelectedEntriesInclEmpty(std::vector<SFileSpec>& specs) const {
    for (long row = GetFirstSelected(); row != -1; row = GetNextSelected(row)) {
        const CItem& item = *GetSortedItem(row);
        specs.emplace_back(m_owner->GetCurrentPartition(), item.GetBank(), item.GetEntry());
    }
}

unsigned CFileListCtrl::GetSelectionSizeBytes() const {
    unsigned bytes = 0;
    for (long row = GetFirstSelected(); row != -1; row = GetNextSelected(row)) {
        const CItem& item = *GetSortedItem(row);
        if (HasFile(item) && !item.IsSpacer())
            bytes += m_owner->GetActualFileSize(item.GetMetaData().GetSize());
    }
    return bytes;
}

// Rows without a file are ignored, but at least one file is needed. During a download, an empty
// row, an unflagged file and a queued file give true; adding one file with another flag refuses
// the whole selection.
bool CFileListCtrl::IsSelectionDeletable() const {
    bool anyFile = false;
    for (long row = GetFirstSelected(); row != -1; row = GetNextSelected(row)) {
        const CItem& item = *GetSortedItem(row);
        if (!HasFile(item))
            continue;
        anyFile = true;
        if (m_downloading && item.GetFlag() != Flag::kNoFlag && item.GetFlag() != Flag::kQueued)
            return false;
    }
    return anyFile;
}

bool CFileListCtrl::IsSelectionRelinkable() const {
    if (m_downloading || (!m_config.m_references && !m_config.m_hasDeps))
        return false;
    if (GetSelectedItemCount() != 1)
        return false;
    const CItem& item = *GetSortedItem(GetFirstSelected());
    if (!HasFile(item))
        return false;
    if (!m_config.m_references)
        return true;
    unsigned users = 0;
    m_owner->GetItemRefString(item, &users);
    return users != 0;
}

bool CFileListCtrl::IsSelectionReplacable() const {
    if (m_downloading || !m_config.m_references || GetSelectedItemCount() != 1)
        return false;
    return HasFile(*GetSortedItem(GetFirstSelected()));
}

bool CFileListCtrl::GetItem(const SFileSpec& spec, CItem** item) const {
    for (long row = 0; row < GetItemCount(); ++row)
        if (IsSameLocation(*GetSortedItem(row), spec)) {
            *item = GetSortedItem(row);
            return true;
        }
    return false;
}

void CFileListCtrl::EnsureVisible(const SFileSpec& spec) {
    for (long row = 0; row < GetItemCount(); ++row)
        if (IsSameLocation(*GetSortedItem(row), spec)) {
            wxListView::EnsureVisible(row);
            return;
        }
}

// The row may be out of range: -1 gives row 0 and, with 10 rows, 15 gives row 9. The count test
// comes first because std::clamp needs a lower bound that does not exceed the upper one.
void CFileListCtrl::EnsureVisible(int row) {
    if (GetItemCount() > 0)
        wxListView::EnsureVisible(std::clamp<long>(row, 0, GetItemCount() - 1));
}

// With rows 2, 5 and 9 selected, 2 and 5 are cleared with own events off and 9 with them on, so a
// bulk change ends in one reported change. Own events must be back on before that last Select.
void CFileListCtrl::BulkDeselect() {
    std::vector<int> selected;
    GetSelectedIndices(selected);
    if (selected.empty())
        return;
    SetOwnEvents(false);
    for (size_t i = 0; i + 1 < selected.size(); ++i)
        Select(selected[i], false);
    SetOwnEvents(true);
    Select(selected.back(), false);
}

void CFileListCtrl::SelectNone() {
    BulkDeselect();
}

void CFileListCtrl::SelectAll() {
    const long count = GetItemCount();
    if (count == 0)
        return;
    SetOwnEvents(false);
    for (long row = 0; row + 1 < count; ++row)
        Select(row, true);
    SetOwnEvents(true);
    Select(count - 1, true);
}

void CFileListCtrl::SelectionInvert() {
    for (long row = 0; row < GetItemCount(); ++row)
        Select(row, !IsSelected(row));
}

// Rows are collected in the order of specs, not of display, which decides what SelectIndices takes
// as first and last. A spec without a matching row is dropped silently.
void CFileListCtrl::SelectEntries(const std::vector<SFileSpec>& specs) {
    std::vector<int> rows;
    for (const SFileSpec& spec : specs)
        for (long row = 0; row < GetItemCount(); ++row)
            if (IsSameLocation(*GetSortedItem(row), spec))
                rows.push_back(static_cast<int>(row));
    SelectIndices(rows, true);
}

void CFileListCtrl::SelectIndices(const std::vector<int>& rows, bool select) {
    const long states = wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED;
    for (const int row : rows)
        SetItemState(row, select ? states : 0, states);
    if (rows.empty())
        return;
    // The order matters, as each call may scroll: the last row of the vector is sure to end up in
    // view, the first row and the old top row only where the page has room.
    EnsureVisible(m_topRow);
    EnsureVisible(rows.front());
    EnsureVisible(rows.back());
}

void CFileListCtrl::Reselect(const std::vector<SFileSpec>& specs) {
    BulkDeselect();
    SelectEntries(specs);
}

bool CFileListCtrl::Enable(bool enable) {
    if (enable)
        InvalidateCache();
    m_enabled = enable;
    const bool answer = wxListView::Enable(enable);
    // A pending info sort is done here whichever way enable goes. The selection is read before the
    // sort because rows move; without m_userFocus the vector stays empty and Reselect just clears
    // the selection.
    if (m_infoSortPending) {
        m_infoSortPending = false;
        wxWindowUpdateLocker freeze(this);
        std::vector<SFileSpec> selection;
        if (m_userFocus)
            GetSelectedEntries(selection);
        SortAndRepaint();
        Reselect(selection);
    }
    Refresh(false);
    return answer;
}

// Each call with true sorts by download state unless the list is expanded, but the cache is
// dropped only when the state really changes.
void CFileListCtrl::SetDownloading(bool on) {
    if (on) {
        m_sort.SetIsDownloading(true);
        if (!m_expanded) {
            m_sort.SetSort(kColDownloadState, CFileListSort::kAscending);
            SortAndRepaint();
        }
    } else {
        m_forgetCompleted = true;
    }
    if (on != m_downloading) {
        InvalidateCache();
        m_downloading = on;
        Refresh(false);
    }
}

void CFileListCtrl::SetSortOnFileErrors() {
    m_sort.SetSort(kColInfo, CFileListSort::kAscending);
    OnColumnClick(kColInfo);
}

void CFileListCtrl::OnColumnClick(EColumn col) {
    InvalidateCache();
    m_sort.SetSortToggleCol(col);
    std::vector<SFileSpec> selection;
    // Has to run before SortAndRepaint, as it reads the selected rows. It leaves out empty rows
    // and spacers, so those are no longer selected after a column click.
    GetSelectedEntries(selection);
    UpdateColumnSortSymbols();
    SortAndRepaint();
    Reselect(selection);
}

void CFileListCtrl::OnColumnClickEvent(wxListEvent& event) {
    OnColumnClick(static_cast<EColumn>(event.GetColumn()));
}

void CFileListCtrl::OnColumnBeginDrag(wxListEvent& event) {
    const int col = event.GetColumn();
    const bool refused = (col == kColBank && !ShowColBank()) || (col == kColCategory && !ShowColCategory()) ||
                         (col == kColSize && !ShowColSize()) || (col == kColDate && !ShowColDate());
    if (refused)
        event.Veto();
}

void CFileListCtrl::ScrollUp() {
    m_topRow = std::max(0L, GetTopItem() - 1);
    EnsureVisible(m_topRow);
}

// Moves by a page, where ScrollUp moves by a row: top row 10 with 20 rows per page aims at row 30,
// or at 24 if the list has 25 rows. An empty list gives -1, which EnsureVisible ignores.
void CFileListCtrl::ScrollDown() {
    const long below = GetTopItem() + GetCountPerPage();
    m_topRow = static_cast<int>(below < GetItemCount() ? below : GetItemCount() - 1);
    EnsureVisible(m_topRow);
}

// Each call restarts the one-shot timer, so a quick run of arrow keys gives one activation after
// the last key. If the timer cannot start, OnTimer is called directly.
void CFileListCtrl::StartDelayedActivateIndex(unsigned row) {
    m_activateRow = row;
    if (!m_activateTimer.StartOnce(kActivateDelayMs)) {
        wxTimerEvent now(m_activateTimer);
        OnTimer(now);
    }
}

void CFileListCtrl::OnTimer(wxTimerEvent&) {
    m_activateRow = kNoActivateRow;
    if (m_enabled && m_config.m_setFocus)
        EmitEvent(EVT_FILELISTCTRL_ITEM_ACTIVATED, kQueued);
}

// The mouse capture makes the button release reach OnMouseEvent even outside the list; capture,
// cursor and m_noEntry are put back there. The HasCapture test keeps repeated calls from capturing
// twice.
void CFileListCtrl::NoEntry(const wxString& text) {
    m_noEntry = true;
    if (!HasCapture())
        CaptureMouse();
    SetCursor(wxCursor(wxCURSOR_NO_ENTRY));
    m_owner->SetStatusLabel(text);
}

void CFileListCtrl::OnChar(wxKeyEvent& event) {
    switch (event.GetKeyCode()) {
    case WXK_BACK:
    case WXK_DELETE:
        if (m_downloading)
            SendDeleteEvent(EVT_FILELISTCTRL_DOWNLOAD_CANCEL);
        else if (m_props.m_deleteOk)
            SendDeleteEvent(EVT_FILELISTCTRL_DELETE_SELECTION);
        return;
    case WXK_ESCAPE:
        BulkDeselect();
        EmitEvent(EVT_FILELISTCTRL_ITEM_DESELECTED, kQueued);
        break;
    case WXK_UP:
    case WXK_DOWN: {
        const int modifiers = wxMOD_SHIFT | wxMOD_ALT | wxMOD_CONTROL | wxMOD_RAW_CONTROL | wxMOD_META;
        if (!m_loadOnArrowKeys || !m_config.m_setFocus || (event.GetModifiers() & modifiers) != 0)
            break;
        std::vector<int> rows;
        GetSelectedIndices(rows);
        if (rows.empty())
            GetNativelyFocusedIndices(rows);
        if (rows.empty())
            break;
        // With rows 4 to 6 selected, Up aims at row 3 and Down at row 7. At either end of the list
        // the target falls outside and no activation starts.
        const int target = event.GetKeyCode() == WXK_UP ? rows.front() - 1 : rows.back() + 1;
        if (target >= 0 && target < GetItemCount())
            StartDelayedActivateIndex(static_cast<unsigned>(target));
        break;
    }
    case WXK_F5:
        EmitEvent(EVT_FILELISTCTRL_REFRESH, kQueued);
        return;
    default:
        break;
    }
    event.Skip();
}

void CFileListCtrl::OnMouseEvent(wxMouseEvent& event) {
    if (!m_enabled)
        return;
    if (event.LeftUp() && m_noEntry) {
        if (HasCapture())
            ReleaseMouse();
        SetCursor(wxNullCursor);
        m_noEntry = false;
    }
    if (!event.LeftIsDown()) {
        m_dragging = false;
        m_dragCnt = 0;
    }
    event.Skip();
}

// Over a row the event is passed on. On blank space the selection is dropped first, so that the
// menu does not act on rows the user did not click.
void CFileListCtrl::OnMouseRightClick(wxMouseEvent& event) {
    if (HitTestRow(event.GetPosition()) >= 0) {
        event.Skip();
        return;
    }
    BulkDeselect();
    ShowPopupMenu();
}

void CFileListCtrl::OnContextMenuEvent(wxContextMenuEvent& event) {
    if (event.GetPosition() != wxDefaultPosition) {
        ShowPopupMenu();
        return;
    }
    // The default position means the menu was asked for by keyboard, so it opens at the first
    // selected row, and not at all without a selection.
    const long first = GetFirstSelected();
    if (first == -1)
        return;
    wxRect rect;
    GetItemRect(first, rect);
    ShowPopupMenu(ClientToScreen(rect.GetTopLeft()));
}

void CFileListCtrl::OnItemActivated(wxListEvent& event) {
    if (m_config.m_setFocus)
        EmitEvent(EVT_FILELISTCTRL_ITEM_ACTIVATED, static_cast<int>(event.GetIndex()), kQueued);
}

// With m_dazuzezoHack set, the change is first queued to the list itself and CompleteSpacerGroups
// sends the final event later. The pending field drops repeats: if row 7 is reported as selected
// and then as focused, the second call sends nothing.
void CFileListCtrl::NotifySelectionChange(int row, bool selected) {
    if (!m_config.m_dazuzezoHack) {
        EmitEvent(selected ? EVT_FILELISTCTRL_ITEM_SELECTED : EVT_FILELISTCTRL_ITEM_DESELECTED, row,
                  kImmediate);
        return;
    }
    int& pending = selected ? m_selectedToSelf : m_deselectedToSelf;
    if (pending != row)
        EmitEvent(selected ? EVT_FILELISTCTRL_ITEM_SELECTED_TOSELF : EVT_FILELISTCTRL_ITEM_DESELECTED_TOSELF,
                  row, kQueued);
    pending = row;
}

// The pending row is reset first, so that a later change of the same row is queued again. Own
// events are off around CheckSpacerStates so that row changes made there do not start another
// round.
void CFileListCtrl::CompleteSpacerGroups(int row, bool selected) {
    (selected ? m_selectedToSelf : m_deselectedToSelf) = -1;
    SetOwnEvents(false);
    CheckSpacerStates();
    SetOwnEvents(true);
    EmitEvent(selected ? EVT_FILELISTCTRL_ITEM_SELECTED : EVT_FILELISTCTRL_ITEM_DESELECTED, row, kImmediate);
}

void CFileListCtrl::OnItemSelected(wxListEvent& event) {
    NotifySelectionChange(static_cast<int>(event.GetIndex()), true);
}

void CFileListCtrl::OnItemFocused(wxListEvent& event) {
    NotifySelectionChange(static_cast<int>(event.GetIndex()), true);
}

void CFileListCtrl::OnItemDeselected(wxListEvent& event) {
    NotifySelectionChange(static_cast<int>(event.GetIndex()), false);
}

void CFileListCtrl::OnItemSelectedToSelf(wxCommandEvent& event) {
    CompleteSpacerGroups(event.GetInt(), true);
}

void CFileListCtrl::OnItemDeselectedToSelf(wxCommandEvent& event) {
    CompleteSpacerGroups(event.GetInt(), false);
}

} // namespace Quarn::FileManager::View
