#pragma once

// The one-column list beside a librarian pane from which the user picks the bank to show,
// or "All". For a partition of one bank whose sound type has catalogue categories the rows
// are those categories. Its listeners hear every selection; main thread only.

#include "lib/protocol/filetransfer/FilePtrList.h"
#include "lib/protocol/filetransfer/PartProps.h"

#include <wx/listctrl.h>

#include <cstdint>
#include <vector>

namespace Quarn::FileManager::View {

class IBankSelectionCallback {
public:
    virtual ~IBankSelectionCallback() = default;
    virtual void BankSelectionChanged(int row) = 0;
};

// The files per bank of the partition, banks 0 to bankCount - 1. A record naming a bank
// at or beyond the count (damaged or hostile instrument data) is not counted.
std::vector<int> CountFilesPerBank(const Protocol::FileTransfer::CFilePtrList& files, uint32_t bankCount);

// The catalogue's sound type of a partition: "sample" for "Samp Lib", "piano" for "Zezud",
// any other name unchanged.
wxString MapPartitionToSoundType(const wxString& partitionName);

// The catalogue categories of the partition's sound type, packed, in catalogue order.
std::vector<uint32_t> CatalogueCategoryIds(const wxString& partitionName);

class CBankListCtrl : public wxListCtrl {
public:
    static constexpr int kId = 30006;

    explicit CBankListCtrl(wxWindow* parent);

    void UpdateBankSelector(const Protocol::FileTransfer::CPartInfo& info,
                            const Protocol::FileTransfer::CFilePtrList& files, unsigned selected);
    void SetupBankListHeader(bool bankMode);
    unsigned SelectBank(unsigned row);
    void AddListener(IBankSelectionCallback* listener) { m_listeners.push_back(listener); }
    void RemoveListener(IBankSelectionCallback* listener);
    void ClearListeners() { m_listeners.clear(); }
    // Category mode: the identifier of each row, then all bits set for "All".
    const std::vector<uint32_t>& GetCategoryIds() const { return m_categoryIds; }

private:
    void OnItemSelected(wxListEvent& event);
    void OnSize(wxSizeEvent& event);

    std::vector<int> m_bankFileCounts;
    std::vector<uint32_t> m_categoryIds;
    std::vector<IBankSelectionCallback*> m_listeners;
    // A selection made by the list itself tells nobody.
    bool m_selecting = false;
};

} // namespace Quarn::FileManager::View
