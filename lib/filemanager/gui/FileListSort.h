#pragma once

// The display order of a file list's rows: one comparator per column; rows that tie on
// the column stand in ascending bank and entry order in both directions. The comparators
// read the settings of the sorter that owns the row, as its last SetSortInit or
// SetSortToggleCol copied them.

#include "lib/codec/Category.h"
#include "lib/filemanager/gui/FileListTypes.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Quarn::FileManager::View {

// The weight of each sample category: its position in the instrument's category list.
class CCatSort {
public:
    CCatSort();
    // 0 for categories outside the table.
    uint32_t GetWeight(Dufa::VeskSmp::EMainCat main, unsigned char sub) const;

private:
    uint32_t m_subCnt = 0;
    std::vector<std::vector<uint32_t>> m_weight;
};

class CFileListSort {
public:
    enum ESortDir : uint32_t { kAscending = 0, kDescending = 1 };

    CFileListSort();
    ~CFileListSort();
    CFileListSort(const CFileListSort&) = delete;
    CFileListSort& operator=(const CFileListSort&) = delete;

    // The rows stay the list's.
    void Set(const std::vector<CItem*>& items) { m_items = items; }
    void Clear() { m_items.clear(); }
    CItem* GetItem(long index) const { return m_items[static_cast<size_t>(index)]; }
    long GetIndex(const CItem* item) const;
    size_t GetCount() const { return m_items.size(); }

    void SetSort(EColumn col, ESortDir dir) {
        m_sortCol = col;
        m_sortDir = dir;
    }
    void SetSortInit();
    // A header click: the sorted column flips its direction, another column keeps it.
    void SetSortToggleCol(EColumn col);
    EColumn GetSortCol() const { return m_sortCol; }
    ESortDir GetSortDir() const { return m_sortDir; }
    void Sort();

    void SetSamplibCategories(bool on) { m_samplibCategories = on; }
    void SetIsDownloading(bool on) { m_isDownloading = on; }

    // A null table or a count of 0 switches translation off; otherwise the first
    // min(count, 6) banks get the table's numbers.
    void Hack_SetBankTranslation(const unsigned* table, unsigned cnt);
    unsigned Hack_GetTranslatedBank(int bank) const;
    bool Hack_IsBankTranslationEnabled() const { return m_bankTranslation; }

private:
    static constexpr uint32_t kBankTableCnt = 6;
    friend struct SRowOrder;

    EColumn m_sortCol = kColBank;
    ESortDir m_sortDir = kAscending;
    // The comparison context.
    bool m_cmpTranslate = false;
    std::array<uint32_t, kBankTableCnt> m_cmpBankTable{0, 1, 2, 3, 4, 5};
    uint32_t m_cmpBankTableCnt = kBankTableCnt;
    std::vector<CItem*> m_items;
    bool m_bankTranslation = false;
    std::array<uint32_t, kBankTableCnt> m_bankTable{0, 1, 2, 3, 4, 5};
    bool m_samplibCategories = false;
    bool m_isDownloading = false;
};

} // namespace Quarn::FileManager::View
