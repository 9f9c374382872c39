/*
 * Handles the search box, the selection and the category filter of a file list. Typing only starts
 * a timer, while the search itself refreshes the list and then reports the match count. A
 * selection change is turned into the set of dependencies of the selected files and merged into a
 * list at namespace scope, where each entry remembers the partitions whose selection needs it.
 * Locations to be focused are collected first and selected together in a later update.
 */
#include "lib/filemanager/DepWalker.h"
#include "lib/filemanager/base/Partition.h"
#include "lib/filemanager/gui/LibrarianCtrl.h"
#include "lib/product/Product.h"

#include <wx/srchctrl.h>

#include <algorithm>
#include <cstring>

namespace Quarn::FileManager::View {

// Shared by all the controls: an entry lives as long as its partition set is not empty.
// OnHandleSelection maintains it and GetItemSelectedString reads it.
std::vector<SSelectedDependency> s_selectedItemDeps;

bool IsDepSpecEqual(const SDepSpec& a, const SDepSpec& b) {
    return a.partition == b.partition && a.bank == b.bank && a.location == b.location &&
           std::strncmp(a.name, b.name, sizeof(a.name)) == 0;
}

// 0xFFFFFFFF marks a field that is not set. A dependency by name needs no bank or location, so
// those are not tested for it; kinds other than these two pass unchecked.
bool IsDepSpecValid(const SDepSpec& dep) {
    if (dep.kind == SDepSpec::kByAddress)
        return dep.partition != 0xFFFFFFFF && dep.bank != 0xFFFFFFFF && dep.location != 0xFFFFFFFF;
    if (dep.kind == SDepSpec::kByName)
        return dep.name[0] != '\0' && dep.partition != 0xFFFFFFFF;
    return true;
}

// An empty list means no filter, and 0xFFFFFFFF in the list matches whatever is asked: {5,
// 0xFFFFFFFF} accepts 9, {5} does not.
bool includeCategory(const std::vector<uint32_t>& categories, uint32_t category) {
    return categories.empty() ||
           std::any_of(categories.begin(), categories.end(),
                       [category](uint32_t value) { return value == category || value == 0xFFFFFFFF; });
}

// Search

void CLibrarianCtrl::OnSearchTextFieldChanged(wxCommandEvent&) {
    // Starting a running wxTimer restarts it, so a burst of keystrokes leads to one expiry,
    // kSearchDelayMs after the last of them.
    m_searchDelay->Start(kSearchDelayMs, wxTIMER_ONE_SHOT);
}

void CLibrarianCtrl::OnSearchCancel(wxCommandEvent&) {
    ClearSearchText();
}

void CLibrarianCtrl::OnTextSearchKeyDown(wxKeyEvent& event) {
    if (event.GetKeyCode() == WXK_ESCAPE)
        ClearSearchText();
    else
        event.Skip();
}

void CLibrarianCtrl::ClearSearchText() {
    m_searchCtrl->SetValue(wxString());
    SetStatusLabel(wxString());
}

bool CLibrarianCtrl::IsSearchActive() const {
    return !m_searchCtrl->GetValue().empty();
}

void CLibrarianCtrl::FocusSearchBox() {
    m_searchCtrl->SetFocus();
    // With the old text selected, the next keystroke replaces it.
    if (IsSearchActive())
        m_searchCtrl->SelectAll();
}

void CLibrarianCtrl::DoSearch() {
    // The refresh has to come first, because the label below reports m_matchCount for the list as
    // refreshed.
    ListCtrlRefresh(kRefreshFull);
    const bool active = IsSearchActive();
    if (active)
        SetStatusLabel("Found " + (m_matchCount < 1 ? wxString("no") : wxString::Format("%d", m_matchCount)) +
                       " matches");
    else if (m_searchStatusShown)
        SetStatusLabel(wxString());
    // Remembered so that a run without search text clears the label only after a search has
    // written to it; other status text is left alone.
    m_searchStatusShown = active;
    SendEvent(EVT_LIBRARIANCTRL_SELECTION_LOST_PERHAPS, GetId(), false);
}

// Selection

void CLibrarianCtrl::OnFileSelected(wxCommandEvent& event) {
    // The event goes on to further handlers under the id of this control instead of that of the
    // inner list.
    event.SetId(GetId());
    event.Skip();
    SendEvent(EVT_FILELISTCTRL_HANDLE_SELECTION, 0, true);
}

// Replaces what this partition contributes to the shared list and leaves the contributions of
// others. If partitions 1 and 2 both need a sound, its set is {1, 2}; deselecting in 1 leaves {2},
// and deselecting in 2 as well removes the entry.
void CLibrarianCtrl::OnHandleSelection(wxCommandEvent&) {
    const CPartition* cache = m_cmdEx ? m_cmdEx->GetPartitionConst(m_partition) : nullptr;
    if (!cache)
        return;
    std::vector<SFileSpec> selected;
    GetSelectedEntriesInclEmpty(selected);
    std::vector<SDepSpec> current;
    for (const SFileSpec& spec : selected) {
        CFile* file = nullptr;
        // The file pointer is read only after GetFile has answered 0; files whose dependencies are
        // not valid add nothing.
        if (cache->GetFile(spec, &file) != 0 || file->GetDepState() != CFile::kDepsValid)
            continue;
        for (const SDepSpec& dep : file->GetDeps())
            if (IsDepSpecValid(dep) &&
                std::none_of(current.begin(), current.end(),
                             [&dep](const SDepSpec& known) { return IsDepSpecEqual(known, dep); }))
                current.push_back(dep);
    }
    for (const SDepSpec& dep : current) {
        const auto found = std::find_if(
            s_selectedItemDeps.begin(), s_selectedItemDeps.end(),
            [&dep](const SSelectedDependency& known) { return IsDepSpecEqual(known.m_dep, dep); });
        if (found != s_selectedItemDeps.end())
            found->m_partitions.insert(m_partition);
        else
            s_selectedItemDeps.push_back({dep, {m_partition}});
    }
    // Entries that the new selection no longer needs lose this partition. This must precede the
    // erase below, which looks for sets that have become empty.
    for (SSelectedDependency& known : s_selectedItemDeps)
        if (std::none_of(current.begin(), current.end(),
                         [&known](const SDepSpec& dep) { return IsDepSpecEqual(known.m_dep, dep); }))
            known.m_partitions.erase(m_partition);
    std::erase_if(s_selectedItemDeps,
                  [](const SSelectedDependency& known) { return known.m_partitions.empty(); });
}

void CLibrarianCtrl::SendEventIssueCommand() {
    SendEvent(EVT_LIBRARIANCTRL_ISSUE_COMMAND, 0, false);
}

void CLibrarianCtrl::ListCtrlSelectAll(bool select) {
    if (select)
        m_fileList->SelectAll();
    else
        m_fileList->SelectNone();
}

void CLibrarianCtrl::ListCtrlSetFocused(bool focused) {
    if (focused && IsEnabled())
        m_fileList->SetFocus();
    // Recorded even when the control is disabled and cannot take the keyboard focus.
    m_fileList->SetUserFocus(focused);
}

// Focus on locations

void CLibrarianCtrl::Focus_AppendLocation(const SFileSpec& spec) {
    if (!IsAllBanks() && spec.bank != m_bank)
        return;
    m_focusLocations.push_back(spec);
    m_focusPending = true;
}

void CLibrarianCtrl::Focus_Update() {
    if (!m_focusPending)
        return;
    // Selecting must come before cancelling, which clears the very list passed here.
    Focus_SelectLocations(m_focusLocations);
    Focus_CancelPendingUpdate();
}

void CLibrarianCtrl::Focus_CancelPendingUpdate() {
    m_focusLocations.clear();
    m_focusPending = false;
}

bool CLibrarianCtrl::IsEntryAvailable(const SFileSpec& spec) const {
    // The bank is tested first because it indexes the array in the next condition.
    if (spec.bank >= Protocol::FileTransfer::CPartProps::kMaxBanks ||
        spec.location >= m_partInfo.props.banks[spec.bank].GetEntryCnt())
        return false;
    return m_files.Find(spec) == nullptr;
}

void CLibrarianCtrl::Focus_SelectLocations(const std::vector<SFileSpec>& specs) {
    const bool allBanks = IsAllBanks();
    std::vector<SFileSpec> kept;
    for (const SFileSpec& spec : specs) {
        if (spec.partition != GetCurrentPartition() || (!allBanks && spec.bank != m_bank))
            continue;
        const bool beyond = spec.bank >= Protocol::FileTransfer::CPartProps::kMaxBanks ||
                            spec.location >= m_partInfo.props.banks[spec.bank].GetEntryCnt();
        // An empty location inside its bank is dropped, one past the end is kept. In a bank of 10
        // entries, location 12 stays, while location 4 stays only if a file is there.
        if (beyond || m_files.Find(spec))
            kept.push_back(spec);
    }
    // The old selection goes even when no location was kept.
    m_fileList->SelectNone();
    m_fileList->SelectEntries(kept);
    if (!kept.empty())
        m_fileList->EnsureVisible(kept.front());
}

// Categories

void CLibrarianCtrl::GetCurrentCategories(std::vector<SoundLibrary::Category>& categories) const {
    categories.clear();
    const SoundLibrary::Category wildcard{wxString(), 0xFFFFFFFF};
    const wxString partitionName = GetCurrentPartitionName();
    const auto named = [&partitionName](SoundLibrary::CategoryID id) {
        return SoundLibrary::Category{categoryNameFromSoundLibrary(partitionName, id), id};
    };
    // No category identifiers means the chooser lists banks, so the categories are derived from
    // the bank; if that lookup fails, the result stays empty.
    if (m_categoryIds.empty()) {
        if (m_bank >= kAllBanks) {
            categories.push_back(wildcard);
            return;
        }
        std::vector<SoundLibrary::CategoryID> ids;
        const auto type = partitionName == "Samp Lib" ? Product::kCategoryInstrumentSampLib
                                                      : Product::kCategoryInstrumentOther;
        if (Product::Get()->BankToCategories(type, m_bank, ids) == 0)
            for (const SoundLibrary::CategoryID id : ids)
                categories.push_back(named(id));
        return;
    }
    if (m_selectedCategories.empty()) {
        categories.push_back(wildcard);
        return;
    }
    // Each selected category is followed directly by its extra ones, and duplicates are not
    // removed.
    for (const uint32_t selected : m_selectedCategories) {
        categories.push_back(named(selected));
        std::vector<SoundLibrary::CategoryID> extra;
        Product::Get()->AddExtraCategories(selected, extra);
        for (const SoundLibrary::CategoryID id : extra)
            categories.push_back(named(id));
    }
}

} // namespace Quarn::FileManager::View
