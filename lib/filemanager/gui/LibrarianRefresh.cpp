/*
 * Fills the file list and the bank chooser from the cached partition in m_files and m_partInfo.
 * ListCtrlRefresh filters the files by bank, category and search text, hands the rows to the list
 * control and may ask for a dependency repair. UpdateBankSelector rebuilds the chooser entries and
 * the category ids that the filter relies on. A bank change, by the user or by code, stores the
 * new value in m_bank first and refreshes the list afterwards, because the filter reads it from
 * there.
 */
#include "lib/filemanager/gui/DroppedFilesStorage.h"
#include "lib/filemanager/gui/FileListEvents.h"
#include "lib/filemanager/gui/LibrarianCtrl.h"
#include "lib/filemanager/gui/PartitionUsage.h"
#include "lib/filemanager/gui/SoundLibraryPanel.h"
#include "lib/product/Product.h"

#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/generic/stattextg.h>
#include <wx/srchctrl.h>
#include <wx/wupdlock.h>

#include <algorithm>
#include <cwchar>

namespace Quarn::FileManager::View {

namespace {

constexpr uint32_t kMaxListedEntries = 1024;
constexpr int kChooserWidth = 200;
constexpr int kChooserMargin = 44;

// Upper case in the C library's multibyte encoding; empty when the text cannot be converted.
std::string SearchForm(const wxString& text) {
    const wxString upper = text.Upper();
    const std::wstring wide = upper.ToStdWstring();
    std::mbstate_t state{};
    const wchar_t* source = wide.c_str();
    // The first pass has no destination and only counts the bytes; the second starts again from
    // the beginning with a fresh state. It writes exactly length bytes, and the string supplies
    // its own terminator.
    const size_t length = std::wcsrtombs(nullptr, &source, 0, &state);
    if (length == static_cast<size_t>(-1))
        return std::string();
    std::string narrow(length, '\0');
    source = wide.c_str();
    state = std::mbstate_t{};
    std::wcsrtombs(narrow.data(), &source, length, &state);
    return narrow;
}

} // namespace

// The value bankCount passes through untranslated because it is the "All" row: with 4 banks, rows
// 0 to 3 are banks and row 4 is "All".
uint32_t CLibrarianCtrl::TranslateBank(uint32_t bank) const {
    if (!m_fileList->Hack_IsBankTranslationEnabled() || bank >= kAllBanks ||
        bank == m_partInfo.props.bankCount)
        return bank;
    return m_fileList->Hack_GetTranslatedBank(static_cast<int>(bank));
}

wxArrayString CLibrarianCtrl::HeaderTexts() const {
    wxArrayString headers;
    if (m_partition == 0xFFFFFFFF) {
        headers.Add("No valid datatype");
        return headers;
    }
    for (const char* header : {"Bank", "Location", "Name", "Info", "Version", "Category", "Size", "Date", ""})
        headers.Add(header);
    return headers;
}

// Without category ids the bank alone decides. With them the category filter decides, but files of
// category 0 or 0xFFFFFFFF pass it, and the expanded view and the view of all banks list
// everything.
bool CLibrarianCtrl::IsFileListed(const Protocol::FileTransfer::CFile& file,
                                  const std::vector<uint32_t>& categoryFilter, bool allBanks) const {
    if (m_categoryIds.empty())
        return allBanks || file.GetMetaData().GetBank() == m_bank;
    const uint32_t category = file.GetMetaData().GetCategory();
    return includeCategory(categoryFilter, category) || category == 0 || category == 0xFFFFFFFF || allBanks ||
           m_expanded;
}

// The search text must already be in SearchForm, since only the file's texts are converted here.
// The Info text comes last because it needs a CItem to be built, which a match on name or category
// avoids.
bool CLibrarianCtrl::MatchesSearch(const Protocol::FileTransfer::CFile& file, const std::string& search) {
    const auto contains = [&search](const wxString& text) {
        return SearchForm(text).find(search) != std::string::npos;
    };
    if (contains(file.GetMetaData().GetName()))
        return true;
    if (m_config.m_showColCategory && contains(m_fileList->FormatCategory(file.GetMetaData().GetCategory())))
        return true;
    CItem item(file, &m_fileList->GetSortHelper(), m_fileList);
    return contains(m_fileList->FormatInfo(item));
}

void CLibrarianCtrl::ListCtrlRefresh(ERefresh kind) {
    wxWindowUpdateLocker frozen(this);
    m_repairFiles.clear();
    const std::vector<wxString> dropped = getDroppedFileNames();
    const auto& props = m_partInfo.props;
    m_titleLabel->SetLabel(Product::Get()->GetName());
    // Testing IsShown keeps the layout from being redone at each refresh once the chooser is
    // hidden.
    if (props.bankCount == 1 && m_bankChoice->IsShown()) {
        m_bankChoice->Hide();
        Layout();
    }
    const wxArrayString headers = HeaderTexts();
    if (kind == kRefreshHeader) {
        m_fileList->BuildHeaderRow(&headers);
        return;
    }

    const bool allBanks = IsAllBanks();
    // Extra categories are added to a copy, as growing m_selectedCategories inside the loop over
    // it would invalidate the iteration.
    std::vector<uint32_t> categoryFilter = m_selectedCategories;
    for (const uint32_t category : m_selectedCategories)
        Product::Get()->AddExtraCategories(category, categoryFilter);
    const std::string search = SearchForm(m_searchCtrl->GetValue());
    const bool searchActive = !m_searchCtrl->GetValue().empty();

    Protocol::FileTransfer::CFilePtrList rows;
    bool depsPending = false;
    bool repairNeeded = false;
    for (auto it = m_files.Begin(); it != m_files.End(); ++it) {
        const Protocol::FileTransfer::CFile& file = *it->second;
        if (IsFileListed(file, categoryFilter, allBanks) && (!searchActive || MatchesSearch(file, search))) {
            rows.Add(it->second);
            // Only rows that pass the filters are checked, so a file hidden by the search cannot
            // trigger the repair event below.
            CheckRowDependencies(file, dropped, depsPending, repairNeeded);
        }
    }

    CFileListCtrl::SProps listProps;
    const uint32_t bankCount = std::min(props.bankCount, Protocol::FileTransfer::CPartProps::kMaxBanks);
    const auto addBank = [&](uint32_t bank) {
        // A bank reporting 2000 entries is listed with 1024, one reporting 128 with 128.
        listProps.m_banks.push_back({bank, std::min(props.banks[bank].GetEntryCnt(), kMaxListedEntries)});
    };
    if (allBanks) {
        for (uint32_t bank = 0; bank < bankCount; ++bank)
            addBank(bank);
    } else {
        // With a single bank the index must be 0, because m_bank may then hold a row of the
        // category list, set by BankSelectionChanged.
        const uint32_t bank = props.bankCount == 1 ? 0 : m_bank;
        if (bank < bankCount)
            addBank(bank);
    }
    listProps.m_deleteOk = true;
    listProps.m_renameOk = IsRenameSupported(props);
    listProps.m_downloadOk = true;
    listProps.m_dateOk = IsDatesReported(props);
    listProps.m_copyOk = IsCopySupported(props);
    listProps.m_maxNameLen = kMaxNameChars;
    m_fileList->RefreshProps(listProps);
    m_matchCount = static_cast<int>(rows.GetCnt());
    m_fileList->RefreshList(&headers, rows, m_expanded, searchActive);
    // The records stay the pane's own.
    rows.Clear();

    CDroppedFilesStorage& store = CDroppedFilesStorage::S_Get();
    // Waits until no listed row has dependencies pending. The flag is set before the event is
    // sent, so a refresh caused by the event does not send it again.
    if (!depsPending && repairNeeded && !store.GetEventSent()) {
        store.SetEventSent(true);
        SendEvent(EVT_FILELISTCTRL_REPAIR_DEPENDENCIES, 0, true);
    }
}

// The bank chooser

wxString CLibrarianCtrl::GetFormattedBankString(const wxString& name, int count) const {
    int width = m_bankChoice->GetSize().GetWidth();
    if (width == 0)
        width = kChooserWidth;
    const wxString countText = wxString::Format("%d %ss", count, m_config.m_entityName);
    wxClientDC dc(m_bankChoice);
    dc.SetFont(m_bankChoice->GetFont());
    const int blank = dc.GetTextExtent(" ").GetWidth();
    const int fill =
        blank > 0 ? static_cast<int>(static_cast<float>(width - dc.GetTextExtent(countText).GetWidth() -
                                                        dc.GetTextExtent(name).GetWidth() - kChooserMargin) /
                                         static_cast<float>(blank) +
                                     0.5f)
                  : 0;
    return name + wxString(' ', static_cast<size_t>(std::max(fill, 0))) + countText;
}

void CLibrarianCtrl::ChoiceBank_AppendString(unsigned bank, const std::vector<int>& counts) {
    const uint32_t shown = TranslateBank(bank);
    // The translated number may lie outside either array, which yields a count of 0 or an empty
    // name.
    const int count = shown < counts.size() ? counts[shown] : 0;
    const wxString name = shown < Protocol::FileTransfer::CPartProps::kMaxBanks
                              ? m_partInfo.props.banks[shown].GetBankName_UI()
                              : wxString();
    m_bankChoice->Append(GetFormattedBankString(name, count));
}

int CLibrarianCtrl::ChoiceBank_TranslateSelection(int selection) const {
    // A negative selection, such as wxNOT_FOUND, must skip the cast to unsigned, which would turn
    // it into a huge bank number.
    return selection < 0 ? selection : static_cast<int>(TranslateBank(static_cast<uint32_t>(selection)));
}

void CLibrarianCtrl::ChoiceBank_SetSelection(int selection) {
    const int index = ChoiceBank_TranslateSelection(selection);
    m_bankChoice->SetSelection(
        index >= 0 && static_cast<unsigned>(index) < m_bankChoice->GetCount() ? index : wxNOT_FOUND);
}

int CLibrarianCtrl::ChoiceBank_GetSelection() const {
    return ChoiceBank_TranslateSelection(m_bankChoice->GetSelection());
}

void CLibrarianCtrl::UpdateBankSelector() {
    wxWindowUpdateLocker frozen(this);
    const uint32_t bankCount =
        std::min(m_partInfo.props.bankCount, Protocol::FileTransfer::CPartProps::kMaxBanks);
    // The category ids replace banks as the filter only when the partition has one bank and the
    // catalogue knows categories for it. Their order matters, as BankSelectionChanged uses the row
    // as an index into them.
    const std::vector<uint32_t> categories = CatalogueCategoryIds(m_partInfo.props.name);
    const auto fillCategoryIds = [&] {
        m_categoryIds.clear();
        if (bankCount == 1 && !categories.empty()) {
            m_categoryIds = categories;
            m_categoryIds.push_back(0xFFFFFFFF);
        }
    };
    fillCategoryIds();
    if (!UseDropDownBankChooser())
        m_bankList->UpdateBankSelector(m_partInfo, m_files, m_bank);
    // Read before the chooser is cleared below, since Clear also loses the selection.
    int selection = ChoiceBank_GetSelection();

    std::vector<int> counts = CountFilesPerBank(m_files, bankCount);
    int total = 0;
    for (const int count : counts)
        total += count;
    // The entries are rebuilt only when a count has changed; a new bank name with equal counts
    // does not cause it.
    if (counts != m_bankFileCounts) {
        m_bankFileCounts = counts;
        m_bankChoice->Clear();
        if (bankCount == 1 && !categories.empty()) {
            fillCategoryIds();
        } else if (categories.empty() || bankCount > 1) {
            for (uint32_t bank = 0; bank < bankCount; ++bank)
                ChoiceBank_AppendString(bank, counts);
            m_bankChoice->Append(GetFormattedBankString("All", total));
        }
    }

    // With 4 banks, a selection of -1 or 5 becomes 4, the "All" row.
    if (bankCount == 1)
        selection = 0;
    else if (selection < 0 || selection > static_cast<int>(bankCount))
        selection = static_cast<int>(bankCount);
    ChoiceBank_SetSelection(selection);
}

void CLibrarianCtrl::OnBankChosen(wxCommandEvent&) {
    m_bank = static_cast<uint32_t>(ChoiceBank_GetSelection());
    AfterBankChosen();
}

void CLibrarianCtrl::AfterBankChosen() {
    // The old rows are deselected before the list is refilled, and the selection event follows the
    // refresh so that its handlers meet the new contents.
    m_fileList->SelectNone();
    ListCtrlRefresh(kRefreshFull);
    SendEvent(EVT_FILELISTCTRL_HANDLE_SELECTION, 0, true);
    ListCtrlSetFocused(true);
    if (m_soundLibraryPanel)
        m_soundLibraryPanel->OnPartitionChange();
}

void CLibrarianCtrl::SetBank(uint32_t bank) {
    if (bank >= kAllBanks)
        bank = m_partInfo.props.bankCount;
    ChoiceBank_SetSelection(static_cast<int>(bank));
    // Setting a wxChoice selection from code sends no event, so m_bank is updated here. If the
    // chooser has no such row, the requested bank is stored directly.
    m_bank =
        m_bankChoice->GetSelection() == wxNOT_FOUND ? bank : static_cast<uint32_t>(ChoiceBank_GetSelection());
    AfterBankChosen();
}

// The row serves two purposes: it picks the category when m_categoryIds is filled, and it is
// stored in m_bank in either case. A row of -1 selects no category and is stored as 0xFFFFFFFF.
void CLibrarianCtrl::BankSelectionChanged(int row) {
    if (row >= 0 && static_cast<size_t>(row) < m_categoryIds.size())
        m_selectedCategories = {m_categoryIds[static_cast<size_t>(row)]};
    // The bank list tells its listeners again at every partition state: the rows stay
    // selected unless the bank really changed.
    if (m_bank != static_cast<uint32_t>(row))
        m_fileList->SelectNone();
    m_bank = static_cast<uint32_t>(row);
    ListCtrlRefresh(kRefreshFull);
    if (m_soundLibraryPanel)
        m_soundLibraryPanel->OnPartitionChange();
}

} // namespace Quarn::FileManager::View
