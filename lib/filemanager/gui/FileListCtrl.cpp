/*
 * Shows instrument files as a virtual list: the toolkit asks for text and attributes row by row,
 * while the items live in m_rows. RefreshList rebuilds them, hands plain pointers to m_sort,
 * resets m_cache and restores the selection or the scroll position. OnGetItemText then answers
 * from the cache, which GetItemColStr fills, and DoGetItemAttr picks the colours. m_sort holds
 * pointers to the items, so it has to be cleared before m_rows is. Bank names, dependency texts
 * and actual sizes come from m_owner.
 */
#include "lib/filemanager/gui/FileListCtrl.h"

#include "lib/filemanager/gui/Colors.h"
#include "lib/filemanager/gui/FileListEvents.h"
#include "lib/product/SanityCheck.h"

#include <wx/settings.h>
#include <wx/wupdlock.h>

#include <algorithm>

namespace Quarn::FileManager::View {

namespace {

struct SColumnLook {
    int width;
    wxListColumnFormat format;
};

// Indexed by column number, as is the shown array in BuildHeaderRow, so the two have to keep the
// same order. The last column has width 0 and is not shown.
const SColumnLook s_kColumns[kColumnCnt] = {
    {115, wxLIST_FORMAT_LEFT}, {75, wxLIST_FORMAT_RIGHT},  {240, wxLIST_FORMAT_LEFT},
    {90, wxLIST_FORMAT_LEFT},  {75, wxLIST_FORMAT_CENTRE}, {110, wxLIST_FORMAT_LEFT},
    {70, wxLIST_FORMAT_RIGHT}, {175, wxLIST_FORMAT_LEFT},  {350, wxLIST_FORMAT_LEFT},
    {0, wxLIST_FORMAT_LEFT},
};

constexpr int kBankColumnMin = 115;
constexpr int kStretchMin = 32;
// Both marks have the same length, which UpdateColumnSortSymbols relies on when it strips either
// one with the length of kMarkUp.
const wxString kMarkUp = wxString::FromUTF8(" \u25B2");
const wxString kMarkDown = wxString::FromUTF8(" \u25BC");

bool SameLocation(const Protocol::FileTransfer::CFile& a, const Protocol::FileTransfer::CFile& b) {
    return a.GetSpec() == b.GetSpec();
}

} // namespace

// The list events are tied to kFileListId, so the id given to the constructor has to be that one
// for them to arrive here. The timer entry takes any id and serves m_activateTimer, whose owner is
// this window.
wxBEGIN_EVENT_TABLE(CFileListCtrl, wxListView) EVT_SIZE(CFileListCtrl::OnSize) EVT_MOUSE_EVENTS(
    CFileListCtrl::OnMouseEvent) EVT_LIST_COL_CLICK(kFileListId, CFileListCtrl::OnColumnClickEvent)
    EVT_LIST_BEGIN_DRAG(kFileListId,
                        CFileListCtrl::OnBeginDrag) EVT_LIST_COL_BEGIN_DRAG(kFileListId,
                                                                            CFileListCtrl::OnColumnBeginDrag)
        EVT_LIST_ITEM_RIGHT_CLICK(kFileListId, CFileListCtrl::OnItemRightClicked) EVT_LIST_ITEM_FOCUSED(
            kFileListId, CFileListCtrl::OnItemFocused) EVT_LIST_ITEM_SELECTED(kFileListId,
                                                                              CFileListCtrl::OnItemSelected)
            EVT_LIST_ITEM_DESELECTED(kFileListId, CFileListCtrl::OnItemDeselected) EVT_LIST_ITEM_ACTIVATED(
                kFileListId,
                CFileListCtrl::OnItemActivated) EVT_COMMAND(wxID_ANY, EVT_FILELISTCTRL_ITEM_SELECTED_TOSELF,
                                                            CFileListCtrl::OnItemSelectedToSelf)
                EVT_COMMAND(wxID_ANY, EVT_FILELISTCTRL_ITEM_DESELECTED_TOSELF,
                            CFileListCtrl::OnItemDeselectedToSelf) EVT_MENU(kMenuUpload,
                                                                            CFileListCtrl::OnPopupUpload)
                    EVT_MENU(kMenuUploadToBundle, CFileListCtrl::OnPopupBundleUpload) EVT_MENU(
                        kMenuSubstitute, CFileListCtrl::OnPopupReplace) EVT_MENU(kMenuRelink,
                                                                                 CFileListCtrl::OnPopupRelink)
                        EVT_MENU(kMenuDownload, CFileListCtrl::OnPopupDownload)
                            EVT_MENU(kMenuDelete,
                                     CFileListCtrl::OnPopupDelete) EVT_MENU(kMenuRename,
                                                                            CFileListCtrl::OnPopupRename)
                                EVT_MENU(kMenuSelectInInstrument, CFileListCtrl::OnPopupActivate)
                                    EVT_MENU(kMenuDuplicate, CFileListCtrl::OnPopupDuplicate)
                                        EVT_MENU(kMenuDeleteFromQueue, CFileListCtrl::OnPopupDownloadCancel)
                                            EVT_MENU(kMenuRestore, CFileListCtrl::OnPopupRepair)
                                                EVT_CONTEXT_MENU(CFileListCtrl::OnContextMenuEvent)
                                                    EVT_MENU_RANGE(kMenuRelinkDep, kMenuRelinkDepLast,
                                                                   CFileListCtrl::OnPopupRelinkDep)
                                                        EVT_CHAR(CFileListCtrl::OnChar)
                                                            EVT_RIGHT_DOWN(CFileListCtrl::OnMouseRightClick)
                                                                EVT_TIMER(wxID_ANY, CFileListCtrl::OnTimer)
                                                                    EVT_SYS_COLOUR_CHANGED(
                                                                        CFileListCtrl::OnSysColourChanged)
                                                                        wxEND_EVENT_TABLE()

                                                                            CFileListCtrl::CFileListCtrl(
                                                                                IFileListCtrl* owner,
                                                                                wxWindow* parent, int id,
                                                                                const wxPoint& pos,
                                                                                const wxSize& size,
                                                                                long style)
    : wxListView(parent, id, pos, size, style, wxDefaultValidator, "listCtrl"), m_owner(owner),
      m_style(style) {
    m_activateTimer.SetOwner(this);
    UpdateAttrColors();
    SetDropTarget(new CLibrarianDropTarget(this));
    UpdateColumnSortSymbols();
}

CFileListCtrl::~CFileListCtrl() {
    m_activateTimer.Stop();
    m_sort.Clear();
}

bool CFileListCtrl::ShowColBank() const {
    return m_owner->IsAllBanks() && !m_props.m_flatFS;
}

// Reuses the columns when their number fits and otherwise makes them anew. With no titles the
// present header stays. Hidden columns are kept at width 0, so a column's number is the same
// whatever is shown.
void CFileListCtrl::BuildHeaderRow(const wxArrayString* headers) {
    if (!headers || headers->IsEmpty())
        return;
    const int count = static_cast<int>(headers->size());
    const bool shown[kColumnCnt] = {ShowColBank(),     true,          true,          ShowColExtra(), true,
                                    ShowColCategory(), ShowColSize(), ShowColDate(), ShowColInfo(),  false};
    const bool existing = GetColumnCount() == count;
    if (!existing && GetColumnCount() != 0)
        DeleteAllColumns();
    for (int i = 0; i < count; ++i) {
        const bool known = i < static_cast<int>(kColumnCnt);
        int width = known ? (shown[i] ? s_kColumns[i].width : 0) : GetClientSize().GetWidth() / count;
        wxListItem column;
        column.SetText((*headers)[i]);
        column.SetImage(-1);
        column.SetAlign(known ? s_kColumns[i].format : wxLIST_FORMAT_LEFT);
        if (existing) {
            // A width the user gave the column stays.
            const int current = GetColumnWidth(i);
            // A current width of 0 means the column was hidden, so it gets its standard width: the
            // third column goes from 0 to 240, but stays at 300 if the user had made it so. A
            // column that is now hidden gets 0 in either case.
            if (width != 0 && current != 0 && width != current)
                width = current;
            column.SetWidth(width);
            SetColumn(i, column);
        } else {
            column.SetWidth(width);
            InsertColumn(i, column);
        }
        if (!known)
            SetColumnWidth(i, width);
    }
}

// Gives the last column what the others leave: with 1000 pixels and 900 taken it gets 100; with
// 990 taken it gets kStretchMin, 32, instead of 10.
void CFileListCtrl::FitStretchColumn() {
    const int count = GetColumnCount();
    if (count == 0)
        return;
    int others = 0;
    for (int i = 0; i < count - 1; ++i)
        others += GetColumnWidth(i);
    SetColumnWidth(count - 1, std::max(kStretchMin, GetClientSize().GetWidth() - others));
}

// m_sort lets go of its pointers first, then the items are destroyed, and a count of 0 stops the
// toolkit from asking for rows.
void CFileListCtrl::ClearList() {
    m_sort.Clear();
    m_rows.clear();
    SetItemCount(0);
}

// Rebuilds the whole list in a fixed order: remember scroll position and selection, clear, set the
// header, add the file rows and their spacers, fill in empty locations if wanted, then give the
// rows to m_sort. The files have to come in bank and entry order, because the filling step walks
// rows and locations side by side.
void CFileListCtrl::RefreshList(const wxArrayString* headers,
                                const Protocol::FileTransfer::CFilePtrList& files, bool expanded,
                                bool searchActive) {
    wxWindowUpdateLocker freeze(this);
    if (m_forgetCompleted) {
        m_completed.clear();
        m_forgetCompleted = false;
        m_sort.SetIsDownloading(false);
    }
    m_topRow = GetTopItem();
    std::vector<SFileSpec> selection;
    // Read before ClearList, which removes the rows the selection refers to. If it stays empty,
    // the scroll position is restored instead.
    if (m_userFocus)
        GetSelectedEntries(selection);

    const bool organize = expanded && !searchActive;
    const long style = organize ? m_style | wxLC_HRULES : m_style;
    if (GetWindowStyleFlag() != style)
        SetWindowStyleFlag(style);

    ClearList();
    BuildHeaderRow(headers);

    for (auto it = files.Begin(); it != files.End(); ++it) {
        const Protocol::FileTransfer::CFile& file = *it->second;
        auto& row = m_rows.emplace_back(std::make_unique<CItem>(file, &m_sort, this));
        if (!m_config.m_dazuzezoHack || file.GetAttrUser() != 4)
            continue;
        row->SetHasSpacers(true);
        // row refers to an element of m_rows, and the push_back below can move those elements; the
        // copy stays usable.
        CItem base = *row;
        // A file with user attribute 4 at entry 12 is followed by spacers at 13, 14 and 15, each
        // pointing back to entry 12. They are copies of the file, so the name still shows, while
        // GetItemColStr leaves out their version, category, size, date and info.
        for (unsigned offset = 1; offset <= 3; ++offset) {
            auto spacer = std::make_unique<CItem>(base);
            spacer->GetMetaData().SetEntry(base.GetEntry() + offset);
            spacer->SetIsSpacer(true);
            spacer->SetHasSpacers(false);
            spacer->SetSpacerBaseBank(base.GetBank());
            spacer->SetSpacerBaseEntry(base.GetEntry());
            spacer->SetAttrUser(0);
            m_rows.push_back(std::move(spacer));
        }
    }

    if (organize) {
        size_t locations = 0;
        for (const SBank& bank : m_props.m_banks)
            locations += bank.m_entryCnt;
        m_rows.reserve(m_rows.size() + locations);
        // p never moves back. With four entries and files at 1 and 3, entry 0 is inserted at index
        // 0, entry 1 matches index 1, entry 2 goes in before the file at 3, and entry 3 matches
        // index 3. A spacer counts as filling its location.
        size_t p = 0;
        for (const SBank& bank : m_props.m_banks)
            for (uint32_t entry = 0; entry < bank.m_entryCnt; ++entry) {
                // The rows are in bank and entry order: the first row from p on that is not
                // before this location either is its file or follows the empty location.
                size_t at = p;
                while (at < m_rows.size() &&
                       (m_rows[at]->GetBank() < bank.m_bank ||
                        (m_rows[at]->GetBank() == bank.m_bank && m_rows[at]->GetEntry() < entry)))
                    ++at;
                if (at < m_rows.size() && m_rows[at]->GetBank() == bank.m_bank &&
                    m_rows[at]->GetEntry() == entry) {
                    p = at;
                    continue;
                }
                auto empty = std::make_unique<CItem>(
                    SFileSpec(m_owner->GetCurrentPartition(), bank.m_bank, entry), &m_sort, this);
                if (at == m_rows.size()) {
                    m_rows.push_back(std::move(empty));
                } else {
                    m_rows.insert(m_rows.begin() + static_cast<std::ptrdiff_t>(at), std::move(empty));
                    p = at;
                }
            }
    }

    // The pointers stay good even if m_rows moves its storage, as each item is a separate
    // allocation.
    std::vector<CItem*> items;
    items.reserve(m_rows.size());
    for (const auto& row : m_rows)
        items.push_back(row.get());
    m_sort.Set(items);
    // The cache has to fit the new number of rows before SetItemCount lets the toolkit ask for
    // text.
    m_cache.ReInit(static_cast<uint32_t>(m_rows.size()));
    SetItemCount(static_cast<long>(m_rows.size()));
    m_sort.SetSortInit();
    m_sort.SetSamplibCategories(m_config.m_sampLibBankList);

    // Sorting by location is set only on the change to the expanded view; later refreshes in that
    // view do not force it again.
    if (organize && !m_expanded)
        m_sort.SetSort(kColEntry, CFileListSort::kAscending);
    m_expanded = expanded;

    UpdateColumnSortSymbols();
    if (m_sort.GetSortCol() == kColInfo)
        m_infoSortPending = true;
    else
        SortAndRepaint();

    if (selection.empty()) {
        if (!m_rows.empty()) {
            // EnsureVisible scrolls no further than needed. Going to the last row first means the
            // old top row is reached from below and ends up at the top: with 100 rows, 99 is shown
            // and then 40. If only 10 rows are left, the clamp turns 40 into 9.
            const long last = GetItemCount() - 1;
            wxListView::EnsureVisible(last);
            wxListView::EnsureVisible(std::clamp<long>(m_topRow, 0, last));
        }
    } else {
        BulkDeselect();
        SelectEntries(selection);
    }

    if (ShowColBank() && GetColumnCount() > static_cast<int>(kColBank)) {
        SetColumnWidth(kColBank, wxLIST_AUTOSIZE_USEHEADER);
        if (GetColumnWidth(kColBank) < kBankColumnMin)
            SetColumnWidth(kColBank, kBankColumnMin);
    }
    FitStretchColumn();
}

// Replaces the item in place, so the pointer held by m_sort stays valid, and drops the cached
// texts of that one row. The order is not worked out again, even if the value in the sorted column
// changed. A file at no listed location is ignored.
void CFileListCtrl::RefreshFile(const Protocol::FileTransfer::CFile& file) {
    for (const auto& row : m_rows) {
        if (!SameLocation(*row, file))
            continue;
        *row = CItem(file, &m_sort, this);
        const long index = m_sort.GetIndex(row.get());
        if (index >= 0) {
            m_cache.Invalidate(static_cast<uint32_t>(index));
            RefreshItem(index);
        }
        return;
    }
}

void CFileListCtrl::ClearDependencyCache() {
    for (const auto& row : m_rows)
        row->InvalidateInfo();
}

void CFileListCtrl::SortAndRepaint() {
    m_sort.Sort();
    // An empty list has no range to repaint: 0 to -1 would not be valid.
    if (m_rows.empty())
        Refresh();
    else
        RefreshItems(0, GetItemCount() - 1);
}

void CFileListCtrl::SortList() {
    SortAndRepaint();
}

// The toolkit calls this for cells it paints, hence the cache. The row is a display position,
// which GetSortedItem turns into an item. Columns the cache does not cover are formatted on each
// call.
wxString CFileListCtrl::OnGetItemText(long row, long col) const {
    if (row < 0 || row >= GetItemCount())
        return "err item";
    // The toolkit asks through a const interface; the answers are cached.
    auto* self = const_cast<CFileListCtrl*>(this);
    if (col < 0 || col >= static_cast<long>(CItemCache::kColCnt))
        return self->GetItemColStr(*GetSortedItem(row), col);
    const auto cacheRow = static_cast<uint32_t>(row), cacheCol = static_cast<uint32_t>(col);
    if (!m_cache.IsValid(cacheRow, cacheCol))
        self->m_cache.Set(cacheRow, cacheCol, self->GetItemColStr(*GetSortedItem(row), col));
    return m_cache.Get(cacheRow, cacheCol);
}

wxString CFileListCtrl::GetItemColStr(CItem& item, long col) {
    if (item.IsEmpty()) {
        if (col == kColEntry)
            return FormatEntry(item.GetEntry());
        if (col == kColBank)
            return ShowColBank() ? FormatBank(item.GetBank()) : wxString();
        return wxString();
    }
    const FileStream::CMetaData& meta = item.GetMetaData();
    switch (col) {
    case kColBank:
        return ShowColBank() ? FormatBank(meta.GetBank()) : wxString();
    case kColEntry:
        return FormatEntry(meta.GetEntry());
    case kColName:
        return FormatName(meta.GetName());
    case kColExtra:
        return FormatExtra(meta.GetName());
    case kColVersion:
        return item.IsSpacer() || !m_config.m_showColVersion ? wxString() : FormatVersion(meta.GetVersion());
    case kColCategory:
        return item.IsSpacer() || !m_config.m_showColCategory ? wxString()
                                                              : FormatCategory(meta.GetCategory());
    case kColSize:
        return item.IsSpacer() || m_props.m_noSize ? wxString() : FormatSize(meta.GetSize());
    case kColDate:
        return item.IsSpacer() || !ShowColDate() ? wxString() : FormatDate(meta.GetDate());
    case kColInfo:
        return item.IsSpacer() ? wxString() : FormatInfo(item);
    case kColDownloadState:
        return wxString();
    default:
        return "err col";
    }
}

wxString CFileListCtrl::FormatBank(unsigned bank) const {
    return wxString::Format("  %s", m_owner->GetBankName(bank));
}

wxString CFileListCtrl::FormatSize(unsigned size) const {
    if (size == 0xFFFFFFFF)
        return wxString();
    return m_config.m_formatter->FormatSize(m_owner->GetActualFileSize(size));
}

wxString CFileListCtrl::FormatDate(const wxDateTime& date) {
    return date.IsValid() ? date.Format("%c") : wxString();
}

bool CFileListCtrl::ItemIsCompleted(const Protocol::FileTransfer::CFile& file) const {
    return std::any_of(m_completed.begin(), m_completed.end(),
                       [&](const CItem& done) { return SameLocation(done, file); });
}

// Returns the stored text while it is valid. Otherwise a transfer flag comes first, then the file
// status, and for status 0 a completed mark, dependencies or references, in that order. Asking for
// the text can also add the file to m_completed, so the call changes state.
wxString CFileListCtrl::FormatInfo(CItem& item) {
    if (item.IsInfoValid())
        return item.GetInfo();
    using Flag = Protocol::FileTransfer::CFile::EFlag;
    const Flag flag = item.GetFlag();
    // A file is recorded as soon as it is downloading, so that it can still read "Completed" once
    // its flag is gone. The check keeps one entry per location.
    if ((flag == Flag::kCompleted || flag == Flag::kDownloading) && !ItemIsCompleted(item))
        m_completed.push_back(item);

    wxString text;
    if (m_enabled && flag != Flag::kNoFlag) {
        text = item.GetFlagString(flag);
    } else {
        switch (static_cast<uint32_t>(item.GetStatus())) {
        case 0:
            if (ItemIsCompleted(item)) {
                text = "Completed";
            } else if (m_config.m_hasDeps) {
                unsigned count = 0;
                text = m_owner->GetItemDepString(item, &count);
            } else if (m_config.m_references) {
                unsigned count = 0;
                text = m_owner->GetItemRefString(item, &count);
            }
            if (const wxString elsewhere = m_owner->GetItemSelectedString(item); !elsewhere.empty())
                text = elsewhere + " " + text;
            break;
        case 1:
            text = "Unknown file status";
            break;
        case 2:
            text = "Broken - Invalid checksum";
            break;
        case 3:
            text = "Unsupported version";
            break;
        case 4:
            text = "Unsupported type";
            break;
        case 5:
            text = "Unsupported format";
            break;
        case 6:
            text = "Name error";
            break;
        case 7:
            text = "Memory pool is exhausted";
            break;
        default:
            text = "Unknown state";
            break;
        }
    }
    if (!item.GetMetaData().GetName().IsAscii()) {
        if (!text.empty())
            text += ", ";
        text +=
            wxString("Please Substitute this file with a new one from ") + Product::kMakerWebAddress + ".";
    }
    // A text made while the list is disabled leaves out the transfer flag, so it is not stored in
    // the item.
    if (m_enabled)
        item.SetInfo(text);
    return text;
}

// The attributes hold copies of the colours, so they have to be built again whenever CColors
// changes. Each starts from a fresh wxItemAttr, which leaves unset whatever is not named here.
void CFileListCtrl::UpdateAttrColors() {
    const CColors& colors = CColors::S_Get();
    m_attrError = wxItemAttr();
    m_attrError.SetBackgroundColour(colors.Get(CColors::kErrorRow));
    m_attrDeps = wxItemAttr();
    m_attrDeps.SetBackgroundColour(colors.Get(CColors::kWarningRow));
    m_attrTransfer = wxItemAttr();
    m_attrTransfer.SetTextColour(colors.Get(CColors::kTransferText));
    m_attrTransfer.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).Bold());
    m_attrWaiting = wxItemAttr();
    m_attrWaiting.SetTextColour(colors.Get(CColors::kWaitingText));
    m_attrPlain = wxItemAttr();
    m_attrHighlight = wxItemAttr();
    m_attrHighlight.SetTextColour(colors.Get(CColors::kHighlightText));
    m_attrHighlight.SetBackgroundColour(colors.Get(CColors::kHighlightRow));
    m_attrDisabled = wxItemAttr();
    m_attrDisabled.SetTextColour(colors.Get(CColors::kDisabledText));
}

wxItemAttr* CFileListCtrl::OnGetItemAttr(long row) const {
    // The toolkit asks through a const interface; the answer is the list's own attribute.
    return const_cast<CFileListCtrl*>(this)->DoGetItemAttr(row);
}

// Earlier tests win: highlighted range, bad status, selected text from the owner, missing
// dependencies, then transfer state. Results that return early keep their own background and get
// no stripes. The others share the one object m_attr, rewritten at every call, so what it holds is
// good only until the next one.
wxItemAttr* CFileListCtrl::DoGetItemAttr(long row) {
    *m_attr = m_attrPlain;
    if (row < 0 || row >= GetItemCount())
        return m_attr.get();
    if (!m_enabled) {
        *m_attr = m_attrDisabled;
    } else {
        if (row >= m_highlightStart && row < m_highlightStart + m_highlightCnt)
            return &m_attrHighlight;
        CItem& item = *GetSortedItem(row);
        if (!item.IsEmpty()) {
            if (item.GetStatus() != 0)
                return &m_attrError;
            if (!m_owner->GetItemSelectedString(item).empty())
                return &m_attrHighlight;
            if (m_config.m_hasDeps || m_config.m_references) {
                unsigned missing = 0;
                m_owner->GetItemDepString(item, &missing);
                if (missing != 0)
                    return &m_attrDeps;
            }
            // After a transfer, until the next refresh, finished rows stay bold while the rest
            // return to plain; the waiting colour needs m_downloading.
            if (m_downloading || m_forgetCompleted) {
                const auto flag = item.GetFlag();
                if ((flag >= 1 && flag <= 4) || ItemIsCompleted(item))
                    *m_attr = m_attrTransfer;
                else if (m_downloading)
                    *m_attr = m_attrWaiting;
            }
        }
    }
    const CColors& colors = CColors::S_Get();
    // Stripes follow the display row, not the entry number, so they alternate after any sort: row
    // 0 is even, row 1 odd.
    m_attr->SetBackgroundColour(colors.Get(row % 2 ? CColors::kOddRow : CColors::kEvenRow));
    return m_attr.get();
}

void CFileListCtrl::OnSysColourChanged(wxSysColourChangedEvent& event) {
    // The answer does not matter here: with several lists the first one switches the shared
    // colours and the others get false, yet each has to rebuild its own attributes.
    CColors::S_Get().FollowAppearance();
    // The list keeps the colours of the theme it was made in; the space below the rows too.
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_LISTBOX));
    SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_LISTBOXTEXT));
    UpdateAttrColors();
    Refresh();
    event.Skip();
}

// The mark is part of the title text, so an old one is cut before a new one is added; otherwise a
// second sort would append a second mark. BuildHeaderRow writes plain titles, which is why
// RefreshList calls this afterwards.
void CFileListCtrl::UpdateColumnSortSymbols() {
    for (int i = 0; i < GetColumnCount(); ++i) {
        wxListItem column;
        column.SetMask(wxLIST_MASK_TEXT);
        GetColumn(i, column);
        wxString text = column.GetText();
        const bool marked = text.EndsWith(kMarkUp) || text.EndsWith(kMarkDown);
        const bool sorted = i == static_cast<int>(m_sort.GetSortCol());
        if (!marked && !sorted)
            continue;
        if (marked)
            text.RemoveLast(kMarkUp.length());
        if (sorted)
            text += m_sort.GetSortDir() == CFileListSort::kAscending ? kMarkUp : kMarkDown;
        column.SetText(text);
        SetColumn(i, column);
    }
    Refresh();
}

void CFileListCtrl::OnSize(wxSizeEvent& event) {
    FitStretchColumn();
    event.Skip();
}

} // namespace Quarn::FileManager::View
