/*
 * Fills the list from a partition's files and catalogue categories and reports the chosen row to
 * the listeners. UpdateBankSelector counts the files per bank, rebuilds the rows when those counts
 * differ from the stored ones, then selects a row and notifies. OnItemSelected is the path for the
 * user's own clicks. m_selecting keeps the two paths apart, so a row set by SelectBank is not
 * reported a second time through the toolkit's event.
 */
#include "lib/filemanager/gui/BankListCtrl.h"

#include "lib/soundlibrary/SoundLibrary.h"

#include <wx/wupdlock.h>

#include <algorithm>

namespace Quarn::FileManager::View {

std::vector<int> CountFilesPerBank(const Protocol::FileTransfer::CFilePtrList& files, uint32_t bankCount) {
    // At most kMaxBanks counters are made, whatever count is passed in; with 4 banks a file of
    // bank 4 fails the test below.
    std::vector<int> counts(std::min(bankCount, Protocol::FileTransfer::CPartProps::kMaxBanks), 0);
    for (auto it = files.Begin(); it != files.End(); ++it) {
        const unsigned bank = it->second->GetMetaData().GetBank();
        if (bank < counts.size())
            ++counts[bank];
    }
    return counts;
}

wxString MapPartitionToSoundType(const wxString& partitionName) {
    if (partitionName == "Samp Lib")
        return "sample";
    if (partitionName == "Zezud")
        return "piano";
    return partitionName;
}

std::vector<uint32_t> CatalogueCategoryIds(const wxString& partitionName) {
    std::vector<SoundLibrary::Category> categories;
    SoundLibrary::CSoundLibrary::S_Get().GetCategories(MapPartitionToSoundType(partitionName), categories);
    std::vector<uint32_t> ids;
    for (const SoundLibrary::Category& category : categories)
        ids.push_back(category.id);
    return ids;
}

CBankListCtrl::CBankListCtrl(wxWindow* parent)
    : wxListCtrl(parent, kId, wxDefaultPosition, wxSize(125, -1),
                 wxLC_REPORT | wxLC_NO_HEADER | wxLC_SINGLE_SEL, wxDefaultValidator, "listCtrl") {
    Bind(wxEVT_LIST_ITEM_SELECTED, &CBankListCtrl::OnItemSelected, this, kId);
    Bind(wxEVT_SIZE, &CBankListCtrl::OnSize, this);
}

void CBankListCtrl::UpdateBankSelector(const Protocol::FileTransfer::CPartInfo& info,
                                       const Protocol::FileTransfer::CFilePtrList& files, unsigned selected) {
    // Drawing stays frozen until the function returns, so the emptied list is not painted between
    // ClearAll and the last row.
    wxWindowUpdateLocker frozen(this);
    // The loop over info.props.banks runs to this number, hence the same limit as in
    // CountFilesPerBank.
    const uint32_t bankCount = std::min(info.props.bankCount, Protocol::FileTransfer::CPartProps::kMaxBanks);
    std::vector<int> counts = CountFilesPerBank(files, bankCount);
    std::vector<SoundLibrary::Category> categories;
    SoundLibrary::CSoundLibrary::S_Get().GetCategories(MapPartitionToSoundType(info.props.name), categories);
    const bool rebuild = counts != m_bankFileCounts;
    m_bankFileCounts = std::move(counts);
    if (rebuild) {
        m_categoryIds.clear();
        // ClearAll removes the column as well as the rows, so the header has to be inserted again
        // first.
        ClearAll();
        SetupBankListHeader(bankCount != 1 || categories.empty());
        if (bankCount > 1 || categories.empty()) {
            for (uint32_t bank = 0; bank < bankCount; ++bank)
                InsertItem(static_cast<long>(bank), info.props.banks[bank].GetBankName_UI());
            InsertItem(static_cast<long>(bankCount), "All");
        } else if (bankCount == 1) {
            for (const SoundLibrary::Category& category : categories) {
                // The number of identifiers so far is the next row, which keeps row and identifier
                // at the same index: two categories take rows 0 and 1, "All" takes row 2, and
                // there are three identifiers.
                InsertItem(static_cast<long>(m_categoryIds.size()), category.name);
                m_categoryIds.push_back(category.id);
            }
            m_categoryIds.push_back(0xFFFFFFFF);
            InsertItem(static_cast<long>(categories.size()), "All");
        }
    }
    SelectBank(selected);
    for (IBankSelectionCallback* listener : m_listeners)
        listener->BankSelectionChanged(static_cast<int>(selected));
}

void CBankListCtrl::SetupBankListHeader(bool bankMode) {
    InsertColumn(0, bankMode ? "Bank" : "Category", wxLIST_FORMAT_LEFT, GetClientSize().GetWidth());
}

unsigned CBankListCtrl::SelectBank(unsigned row) {
    m_selecting = true;
    const int count = GetItemCount();
    if (count > 0 && row < static_cast<unsigned>(count)) {
        SetItemState(static_cast<long>(row), wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    } else {
        // The toolkit's index of every row: nothing stays selected.
        SetItemState(-1, 0, wxLIST_STATE_SELECTED);
    }
    m_selecting = false;
    return row;
}

// Takes out the first entry only: a listener added twice stays registered once, and an unknown one
// changes nothing.
void CBankListCtrl::RemoveListener(IBankSelectionCallback* listener) {
    const auto found = std::find(m_listeners.begin(), m_listeners.end(), listener);
    if (found != m_listeners.end())
        m_listeners.erase(found);
}

void CBankListCtrl::OnItemSelected(wxListEvent& event) {
    if (m_selecting)
        return;
    for (IBankSelectionCallback* listener : m_listeners)
        listener->BankSelectionChanged(static_cast<int>(event.GetIndex()));
}

void CBankListCtrl::OnSize(wxSizeEvent& event) {
    // A size event can come before the first rebuild, when there is no column to set.
    if (GetColumnCount() > 0)
        SetColumnWidth(0, GetClientSize().GetWidth());
    event.Skip();
}

} // namespace Quarn::FileManager::View
