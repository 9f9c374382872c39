/*
 * Starts drags of the selected files, takes drops from other programs and sibling lists, and keeps
 * spacer rows selected together with their base file. While a drag hovers, OnDraggingOver scrolls,
 * marks the target rows and answers with the drag result. A drop passes through OnDrop_Helper,
 * which turns the position into a location, and then goes to the pane, which does the actual work.
 * m_expanded decides most cases: with it set a drop needs a row under the pointer, without it any
 * position will do.
 */
#include "lib/filemanager/gui/FileListCtrl.h"

#include <wx/dnd.h>

#include <algorithm>

namespace Quarn::FileManager::View {

namespace {

constexpr int kScrollMargin = 50;

// Answers false so that the toolkit shows its own feedback.
class CDropSource : public wxDropSource {
public:
    CDropSource(wxWindow* window, wxDataObject& data) : wxDropSource(data, window) {}
    bool GiveFeedback(wxDragResult) override { return false; }
};

} // namespace

// The flag is a mask over the icon and label parts of a row, so a hit beside them gives -1. The
// cast is needed because HitTest is not const.
long CFileListCtrl::HitTestRow(const wxPoint& point) const {
    int flags = 0;
    const long row = const_cast<CFileListCtrl*>(this)->HitTest(point, flags);
    return (flags & wxLIST_HITTEST_ONITEM) != 0 ? row : -1;
}

// The null check matters: if the list had no drop target, two null pointers would compare equal
// and the first child would be taken. With no match the list itself is returned.
wxWindow* CFileListCtrl::RowsWindow() const {
    // The list hands its drop target to that window.
    for (wxWindow* child : GetChildren())
        if (child->GetDropTarget() && child->GetDropTarget() == GetDropTarget())
            return child;
    return const_cast<CFileListCtrl*>(this);
}

long CFileListCtrl::MyHitTest(const wxPoint& point) const {
    // In organize mode a drag over any part of a row counts.
    return HitTestRow(m_expanded ? wxPoint(1, point.y) : point);
}

// Without a drag-and-drop parent each drag counts as coming from outside.
bool CFileListCtrl::IsInternalDrag() const {
    return m_dragDrop && m_dragDrop->IsSiblingDragging();
}

unsigned CFileListCtrl::GetInternalDragCnt() const {
    return m_dragDrop ? m_dragDrop->GetSiblingDragCnt() : 0;
}

void CFileListCtrl::OnBeginDrag(wxListEvent&) {
    if (!m_expanded) {
        NoEntry("Enable organize mode to move or swap files.");
        return;
    }
    IDListDataObject data(m_owner->GetCurrentPartition());
    unsigned added = 0;
    for (long row = GetFirstSelected(); row != -1; row = GetNextSelected(row)) {
        const CItem& item = *GetSortedItem(row);
        // Empty locations in the selection are skipped, so the count covers files only.
        if (item.IsEmpty())
            continue;
        // One such file refuses the whole drag; the rows gathered so far go away with the local
        // data object.
        if (m_downloading && item.GetFlag() != Protocol::FileTransfer::CFile::kNoFlag) {
            NoEntry("Only downloaded " + m_config.m_entityName + "s are allowed to be moved.");
            return;
        }
        data.Add(item.GetBank(), item.GetEntry());
        ++added;
    }
    if (added == 0)
        return;
    // Set before the drag begins, so that IsDragging and GetDragCnt already answer for it while it
    // runs.
    m_dragging = true;
    m_dragCnt = added;
    CDropSource source(this, data);
    if (!m_owner->Dialogs().DoDragDrop(source, wxDrag_AllowMove))
        return;
    m_dragging = false;
    m_dragCnt = 0;
}

void CFileListCtrl::OnEndDrag() {
    m_dragging = false;
    m_dragCnt = 0;
}

void CFileListCtrl::HighlightRows(int start, int count) {
    // RefreshItems takes an inclusive last row: start 4 and count 3 repaint rows 4 to 6. A count
    // of zero or less does nothing.
    if (count > 0)
        RefreshItems(start, start + count - 1);
}

void CFileListCtrl::HighlightCancel() {
    const int start = m_highlightStart, count = m_highlightCnt;
    m_highlightStart = -1;
    m_highlightCnt = 0;
    // The list may have shrunk since the rows were marked. With start 8, count 3 and 9 rows left,
    // only row 8 is repainted; with 5 rows left the count is negative and nothing is.
    if (start >= 0)
        HighlightRows(start, std::min<int>(count, GetItemCount() - start));
}

void CFileListCtrl::OnLeave() {
    HighlightCancel();
}

wxDragResult CFileListCtrl::OnDraggingOver(int x, int y, wxDragResult proposed) {
    if (y < kScrollMargin) {
        ScrollUp();
    } else if (y > RowsWindow()->GetClientSize().GetHeight() - kScrollMargin) {
        ScrollDown();
    }
    const bool internal = IsInternalDrag();
    // The number of files in a drag from outside isn't looked at here, so it marks a single row.
    const int count = internal ? static_cast<int>(GetInternalDragCnt()) : 1;
    const long row = MyHitTest(wxPoint(x, y));
    if (m_expanded) {
        if (row < 0) {
            HighlightCancel();
        } else if (row != m_highlightStart) {
            HighlightCancel();
            // A block that would run past the end gets no mark: with 10 rows and 3 files, row 7
            // marks 7 to 9, row 8 marks none. The returned result doesn't depend on this.
            if (row + count <= GetItemCount()) {
                m_highlightStart = static_cast<int>(row);
                m_highlightCnt = count;
                HighlightRows(m_highlightStart, m_highlightCnt);
            }
        }
        if (row < 0)
            return wxDragNone;
    }
    if (!internal)
        return wxDragCopy;
    // Between siblings a copy needs both the proposal and m_copyOk; anything else becomes a move.
    return proposed == wxDragCopy && m_props.m_copyOk ? wxDragCopy : wxDragMove;
}

bool CFileListCtrl::IsValidDropPosition(const wxPoint& point) const {
    return !m_expanded || MyHitTest(point) >= 0;
}

void CFileListCtrl::DropIndex2FileSpec(int row, SFileSpec& where) const {
    if (row >= 0) {
        const CItem& item = *GetSortedItem(row);
        where = SFileSpec(m_owner->GetCurrentPartition(), item.GetBank(), item.GetEntry());
        return;
    }
    // No row was hit, which OnDrop_Helper lets through only outside organize mode. The entry then
    // stays open as 0xFFFFFFFF, and so does the bank unless the pane shows one particular bank.
    const bool anyBank = m_owner->IsAllBanks() || m_owner->IsOneBank();
    where = SFileSpec(m_owner->GetCurrentPartition(), anyBank ? 0xFFFFFFFF : m_owner->GetCurrentBank(),
                      0xFFFFFFFF);
}

wxDragResult CFileListCtrl::OnDrop_Helper(int x, int y, wxDragResult proposed, SFileSpec& where) {
    // Comes first so that a refused drop clears the mark too.
    HighlightCancel();
    const long row = MyHitTest(wxPoint(x, y));
    if (!m_enabled || (m_expanded && row < 0))
        return wxDragNone;
    DropIndex2FileSpec(static_cast<int>(row), where);
    return proposed;
}

wxDragResult CFileListCtrl::OnFilesDropped(int x, int y, wxFileDataObject* files, wxDragResult def) {
    SFileSpec where;
    if (OnDrop_Helper(x, y, def, where) == wxDragNone)
        return wxDragNone;
    return m_owner->OnFilesDropped(where, files, def);
}

wxDragResult CFileListCtrl::OnListDataDropped(int x, int y, IDListDataObject* rows, wxDragResult def) {
    SFileSpec where;
    if (OnDrop_Helper(x, y, def, where) == wxDragNone)
        return wxDragNone;
    return m_owner->OnListDataDropped(where, rows, def);
}

bool CFileListCtrl::IsInList(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Completes partly selected groups and returns how many rows it added. With a base in row 4 and
// spacers in 5 to 7, selecting only row 6 adds row 4, whose own turn then adds 5 and 7: the result
// is 3.
unsigned CFileListCtrl::CheckSpacerStates() {
    std::vector<int> selected;
    GetSelectedIndices(selected);
    std::vector<int> added;
    const auto isBaseOf = [](const CItem& base, const CItem& spacer) {
        return spacer.GetSpacerBaseBank() == base.GetBank() && spacer.GetSpacerBaseEntry() == base.GetEntry();
    };
    // The loop goes by index and rereads the size because the body appends to the vector;
    // iterators could become invalid.
    for (size_t i = 0; i < selected.size(); ++i) {
        const CItem& item = *GetSortedItem(selected[i]);
        if (item.HasSpacers()) {
            for (int row = 0; row < GetItemCount(); ++row) {
                const CItem& other = *GetSortedItem(row);
                if (other.IsSpacer() && isBaseOf(item, other) && !IsInList(selected, row) &&
                    !IsInList(added, row))
                    added.push_back(row);
            }
        } else if (item.IsSpacer()) {
            for (int row = 0; row < GetItemCount(); ++row) {
                const CItem& other = *GetSortedItem(row);
                if (other.GetBank() != item.GetSpacerBaseBank() ||
                    other.GetEntry() != item.GetSpacerBaseEntry())
                    continue;
                if (!IsInList(selected, row) && !IsInList(added, row)) {
                    added.push_back(row);
                    // Queues the base for a later pass of the outer loop, which brings in its
                    // remaining spacers.
                    selected.push_back(row);
                }
                break;
            }
        }
    }
    if (!added.empty())
        SelectIndices(added, true);
    return static_cast<unsigned>(added.size());
}

bool CFileListCtrl::IsSpacerEntry(const SFileSpec& spec) const {
    CItem* item = nullptr;
    // The pointer is used only after GetItem has succeeded; a location that isn't found answers
    // false.
    return GetItem(spec, &item) && item->IsSpacer();
}

bool CFileListCtrl::IsBaseEntry(const SFileSpec& spec) const {
    CItem* item = nullptr;
    return GetItem(spec, &item) && item->HasSpacers();
}

} // namespace Quarn::FileManager::View
