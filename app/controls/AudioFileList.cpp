/*
 * Shows media files as rows of a virtual list: m_contents holds the ids as given, m_order maps a
 * row to an index in m_contents, and IdAt joins the two, so sorting moves only m_order.
 * SetContents fills both vectors and sets the item count, after which the control asks
 * OnGetItemText for the rows it draws. Keys and menu choices change nothing in the project; Send
 * queues them as command events for the owner to act on. Typed characters go through TypeAhead,
 * which keeps the search text and the time of the last key between calls.
 */
#include "app/controls/AudioFileList.h"

#include "app/core/DialogService.h"
#include "app/project/MediaFile.h"
#include "app/project/Project.h"
#include "app/project/ProjectOwner.h"

#include <wx/dataobj.h>
#include <wx/dnd.h>
#include <wx/menu.h>
#include <wx/time.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <numeric>

wxDEFINE_EVENT(wxEVT_FILELIST_ITEM_SELECTED, wxCommandEvent);
wxDEFINE_EVENT(wxEVT_FILELIST_ITEM_DESELECTED, wxCommandEvent);
wxDEFINE_EVENT(wxEVT_FILELIST_DELETE_REQUEST, wxCommandEvent);
wxDEFINE_EVENT(wxEVT_FILELIST_ENABLE_REQUEST, wxCommandEvent);
wxDEFINE_EVENT(wxEVT_FILELIST_DISABLE_REQUEST, wxCommandEvent);
wxDEFINE_EVENT(wxEVT_FILELIST_DOUBLE_CLICK, wxCommandEvent);

wxIMPLEMENT_DYNAMIC_CLASS(CAudioFileList, wxListCtrl);

using Project::CMediaFile;
using Project::EParamMedia;

namespace {

// Marks that no key has been typed yet. TypeAhead tests for it before subtracting, since taking
// the smallest int64_t from the present time would overflow.
constexpr int64_t kNoKeyYet = std::numeric_limits<int64_t>::min();

bool IsMediaEnabled(const CMediaFile& file) {
    return file.Get(EParamMedia::m_isEnabled).ToInt() != 0;
}

} // namespace

CAudioFileList::CAudioFileList() : m_lastKeyTime(kNoKeyYet) {
    Bind_Events();
}

CAudioFileList::CAudioFileList(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                               long style)
    : wxListCtrl(parent, id, pos, size, style), m_lastKeyTime(kNoKeyYet) {
    Bind_Events();
}

void CAudioFileList::Bind_Events() {
    Bind(wxEVT_LIST_COL_CLICK, &CAudioFileList::OnColumnClick, this);
    Bind(wxEVT_LIST_ITEM_RIGHT_CLICK, &CAudioFileList::OnRightClick, this);
    Bind(wxEVT_LIST_BEGIN_DRAG, &CAudioFileList::OnBeginDrag, this);
    Bind(wxEVT_LIST_ITEM_SELECTED, &CAudioFileList::OnSelected, this);
    Bind(wxEVT_LIST_ITEM_DESELECTED, &CAudioFileList::OnDeselected, this);
    Bind(wxEVT_CHAR, &CAudioFileList::OnChar, this);
    Bind(wxEVT_ERASE_BACKGROUND, [](wxEraseEvent& event) { event.Skip(); });
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { Send(wxEVT_FILELIST_DELETE_REQUEST, 0); }, kMenuRemove);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { Send(wxEVT_FILELIST_DISABLE_REQUEST, 0); }, kMenuDisable);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { Send(wxEVT_FILELIST_ENABLE_REQUEST, 0); }, kMenuEnable);
}

// The column takes its width from the list's size at the moment of the call; nothing here adjusts
// it after a later resize.
void CAudioFileList::Init() {
    InsertColumn(0, "Name", wxLIST_FORMAT_LEFT, GetSize().x - 15);
}

// The same ids in the same order return early, which keeps the selection but also means that no
// new sort takes place.
void CAudioFileList::SetContents(const std::vector<int32_t>& ids) {
    if (IsContentsSame(ids)) {
        return;
    }
    m_contents = ids;
    m_order.resize(ids.size());
    std::iota(m_order.begin(), m_order.end(), 0u);
    SetItemCount(long(ids.size()));
    // Selection belongs to row numbers, so rows selected for the old contents would now mark
    // unrelated files. The new count must be set first, because DeselectAll walks GetItemCount()
    // rows.
    DeselectAll();
    SortList(-1, -1);
    // Nudges the control into a new layout.
    const wxSize size = GetSize();
    SetSize(size.x, size.y - 1);
    SetSize(size);
}

void CAudioFileList::Clear() {
    m_contents.clear();
    m_order.clear();
    SetItemCount(0);
}

// The condition covers both the row check and the project check. GetFirstSelected returns -1 for
// an empty selection, which IsItemValid refuses, so callers can pass it on unchecked.
const CMediaFile* CAudioFileList::GetItemAtIndex(long row) const {
    const Project::CProject* project = Project::IProjectOwner::S_GetProject();
    return IsItemValid(row) && project ? project->Media_Get(IdAt(row)) : nullptr;
}

wxString CAudioFileList::OnGetItemText(long row, long column) const {
    if (!IsItemValid(row)) {
        return "Error: Invalid item";
    }
    const CMediaFile* file = GetItemAtIndex(row);
    if (!file) {
        return wxString();
    }
    switch (column) {
    case 0:
        // A disabled file shows its name in parentheses: "a.wav" becomes "(a.wav)".
        return IsMediaEnabled(*file) ? file->GetName() : wxString::Format("(%s)", file->GetName());
    case 1:
        return file->GetFormattedSizeString();
    default:
        return "Error: Invalid column";
    }
}

int CAudioFileList::OnGetItemImage(long) const {
    return 0;
}

void CAudioFileList::SetDropTarget(wxDropTarget* target) {
    wxListCtrl::SetDropTarget(target);
}

// Only column 0 reorders the rows; another column is just remembered. Column and direction are
// stored before the size check, so they also apply to contents set later.
void CAudioFileList::SortList(int column, int descending) {
    if (column != -1) {
        m_sortColumn = column;
    }
    if (descending != -1) {
        m_sortDescending = descending;
    }
    if (m_contents.size() < 2) {
        return;
    }
    if (m_sortColumn == 0) {
        // A file the project no longer holds sorts last in either direction.
        std::vector<const CMediaFile*> files(m_contents.size());
        for (std::size_t i = 0; i < m_contents.size(); ++i) {
            const Project::CProject* project = Project::IProjectOwner::S_GetProject();
            files[i] = project ? project->Media_Get(m_contents[i]) : nullptr;
        }
        const bool descendingOrder = m_sortDescending != 0;
        // a and b are indexes into m_contents, and files is laid out the same way. Equal names, or
        // two missing files, must compare false both ways, as std::sort requires; hence descending
        // tests cmp > 0 instead of negating the ascending result.
        std::sort(m_order.begin(), m_order.end(), [&](unsigned a, unsigned b) {
            const CMediaFile* fa = files[a];
            const CMediaFile* fb = files[b];
            if (!fa || !fb) {
                return fa && !fb;
            }
            const int cmp = fa->GetName().CmpNoCase(fb->GetName());
            return descendingOrder ? cmp > 0 : cmp < 0;
        });
    }
    if (GetItemCount() > 0) {
        RefreshItems(0, GetItemCount() - 1);
    }
}

long CAudioFileList::GetFirstSelected() const {
    return GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
}

void CAudioFileList::DeselectAll() {
    for (long row = 0; row < GetItemCount(); ++row) {
        SetItemState(row, 0, wxLIST_STATE_SELECTED);
    }
}

void CAudioFileList::SelectRow(long row) {
    SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                 wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
}

// Rows whose id is not listed are deselected, so an empty vector clears the selection. Each match
// is scrolled to in turn, which leaves the last one visible.
void CAudioFileList::SelectFileIDs(const std::vector<int32_t>& ids) {
    for (long row = 0; row < long(m_order.size()); ++row) {
        if (std::find(ids.begin(), ids.end(), IdAt(row)) != ids.end()) {
            SelectRow(row);
            EnsureVisible(row);
        } else {
            SetItemState(row, 0, wxLIST_STATE_SELECTED);
        }
    }
}

// An id that is already the sole selection returns early, without touching any row's state. An id
// that is not in the list clears the selection and scrolls nowhere.
void CAudioFileList::SelectFileID(int32_t id) {
    if (id == -1) {
        return;
    }
    std::vector<int32_t> selected;
    if (GetSelectedFileIDs(selected) == 1 && selected.front() == id) {
        return;
    }
    long last = -1;
    for (long row = 0; row < long(m_order.size()); ++row) {
        if (IdAt(row) == id) {
            SelectRow(row);
            last = row;
        } else {
            SetItemState(row, 0, wxLIST_STATE_SELECTED);
        }
    }
    if (last >= 0) {
        EnsureVisible(last);
    }
    Refresh();
}

void CAudioFileList::SelectAllFiles() {
    for (long row = 0; row < GetItemCount(); ++row) {
        SelectRow(row);
    }
}

// Replaces what ids held and fills it in displayed row order, not in the order of m_contents.
int CAudioFileList::GetSelectedFileIDs(std::vector<int32_t>& ids) const {
    ids.clear();
    for (long row = GetFirstSelected(); row != -1;
         row = GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)) {
        if (IsItemValid(row)) {
            ids.push_back(IdAt(row));
        }
    }
    return int(ids.size());
}

// QueueEvent takes ownership, so the event must come from the heap. Receivers run later from the
// event loop, not inside the handler that called Send.
void CAudioFileList::Send(wxEventType type, int id) {
    auto* event = new wxCommandEvent(type, id);
    event->SetEventObject(this);
    QueueEvent(event);
}

void CAudioFileList::OnColumnClick(wxListEvent& event) {
    const int column = event.GetColumn();
    // A click on the current sort column flips 0 to 1 and 1 to 0; another column keeps the
    // direction. As the list starts on column 0 ascending, the first click on it sorts descending.
    SortList(column, column == m_sortColumn ? 1 - m_sortDescending : -1);
}

// With several rows selected, the first one alone decides between Disable and Enable. The caller
// owns the menu.
wxMenu* CAudioFileList::CreatePopupMenu() const {
    const CMediaFile* file = GetItemAtIndex(GetFirstSelected());
    if (!file) {
        return nullptr;
    }
    auto* menu = new wxMenu;
    if (IsMediaEnabled(*file)) {
        menu->Append(kMenuDisable, "Disable");
    } else {
        menu->Append(kMenuEnable, "Enable");
    }
    menu->AppendSeparator();
    menu->Append(kMenuRemove, "Remove");
    return menu;
}

void CAudioFileList::OnRightClick(wxListEvent&) {
    if (const std::unique_ptr<wxMenu> menu{CreatePopupMenu()}) {
        Quarn::AppLoops().Dialogs(this).PopupMenu(*this, *menu);
    }
}

wxFileDataObject* CAudioFileList::CreateDragData() const {
    const CMediaFile* file = GetItemAtIndex(GetFirstSelected());
    if (!file) {
        return nullptr;
    }
    auto* data = new wxFileDataObject;
    data->AddFile(file->GetFullName());
    return data;
}

void CAudioFileList::OnBeginDrag(wxListEvent&) {
    if (wxFileDataObject* data = CreateDragData()) {
        wxDropSource source(this);
        source.SetData(*data);
        Quarn::AppLoops().Dialogs(this).DoDragDrop(source, wxDrag_CopyOnly);
        // CreateDragData hands over ownership and the drop source only refers to the data, so it
        // is deleted after the drag has returned.
        delete data;
    }
}

void CAudioFileList::OnSelected(wxListEvent& event) {
    // Selecting further rows sends nothing, as the count is then above one. The event id is the
    // row number, not the media id.
    if (GetSelectedItemCount() == 1) {
        Send(wxEVT_FILELIST_ITEM_SELECTED, int(event.GetIndex()));
    }
    event.Skip();
}

void CAudioFileList::OnDeselected(wxListEvent& event) {
    Send(wxEVT_FILELIST_ITEM_DESELECTED, int(event.GetIndex()));
}

void CAudioFileList::OnChar(wxKeyEvent& event) {
    const int code = event.GetKeyCode();
    // Handled before the range test below, which would pass Backspace on as below 33 and take
    // Delete, code 127, for a typed character.
    if (code == WXK_BACK || code == WXK_DELETE) {
        if (GetSelectedItemCount() > 0) {
            Send(wxEVT_FILELIST_DELETE_REQUEST, 0);
        }
        return;
    }
    if (code == WXK_F5) {
        return;
    }
    // Space and control codes, wxWidgets' special keys from 300 up and shortcuts with a modifier
    // go on to the default handling; the rest feed the type-ahead.
    if (code < 33 || code >= 300 || event.CmdDown() || event.AltDown() || event.RawControlDown()) {
        event.Skip();
        return;
    }
    TypeAhead(event.GetUnicodeKey());
}

bool CAudioFileList::NameStartsWith(long row, const wxString& prefix) const {
    const CMediaFile* file = GetItemAtIndex(row);
    if (!file) {
        return false;
    }
    const wxString name = file->GetName();
    return name.length() >= prefix.length() && name.Left(prefix.length()).CmpNoCase(prefix) == 0;
}

// Tries every row once, wrapping at the end: with 5 rows and start 5 the first row tried is 0. An
// empty list never enters the loop, so the remainder by zero is not evaluated.
long CAudioFileList::FindItemWithPrefix(const wxString& prefix, long start) const {
    const long count = long(m_order.size());
    for (long i = 0; i < count; ++i) {
        const long row = (start + i) % count;
        if (NameStartsWith(row, prefix)) {
            return row;
        }
    }
    return -1;
}

void CAudioFileList::TypeAhead(wxChar character) {
    const int64_t now = m_now ? m_now() : int64_t(wxGetUTCTimeMillis().GetValue());
    // A pause of exactly kTypeAheadMs already starts a new search text.
    if (m_lastKeyTime != kNoKeyYet && now - m_lastKeyTime >= kTypeAheadMs) {
        m_searchText.clear();
    }
    m_lastKeyTime = now;

    const wxString typed(character);
    wxString searched = m_searchText + typed;
    const long selected = GetFirstSelected();
    // Tells whether the selection still fits the text typed before this key. Without a selection,
    // that holds only if no text was pending.
    const bool currentMatches = selected < 0 ? m_searchText.empty() : NameStartsWith(selected, m_searchText);
    // The search starts at the selected row itself, so typing "a" and then "b" stays on "abc"
    // instead of moving past it.
    long found = FindItemWithPrefix(searched, std::max(selected, 0L));
    // The same letter again steps on to the next file that starts with it.
    if (found < 0 && m_searchText == typed && selected >= 0 && currentMatches) {
        searched = typed;
        found = FindItemWithPrefix(searched, selected + 1);
    }
    // A failed text is kept too. After "ab" matched and "abx" failed, the selection no longer fits
    // the stored text, so further failing keys stay silent until the pause clears it.
    m_searchText = searched;

    if (found >= 0) {
        DeselectAll();
        SelectRow(found);
        EnsureVisible(found);
    } else if (currentMatches) {
        if (m_bell) {
            m_bell();
        } else {
            wxBell();
        }
    }
}
