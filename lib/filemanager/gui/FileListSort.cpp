#include "lib/filemanager/gui/FileListSort.h"

#include "lib/filemanager/gui/FileListCtrl.h"

#include <algorithm>
#include <memory>

namespace Quarn::FileManager::View {

namespace {

int s_catSortRefCnt = 0;
std::unique_ptr<CCatSort> s_catSort;

} // namespace

CCatSort::CCatSort() {
    for (uint32_t main = 0; main < Dufa::VeskSmp::kMainCatCnt; ++main)
        m_subCnt = std::max(m_subCnt, Dufa::VeskSmp::GetSubCategoryCnt(main));
    m_weight.assign(Dufa::VeskSmp::kMainCatCnt, std::vector<uint32_t>(m_subCnt, 0));
    uint32_t position = 0;
    for (auto it = Dufa::VeskSmp::CCatIterator::Begin(); it != Dufa::VeskSmp::CCatIterator::End(); ++it) {
        const Dufa::VeskSmp::SCatPair& pair = *it;
        if (pair.m_main < m_weight.size() && pair.m_sub < m_subCnt)
            m_weight[pair.m_main][pair.m_sub] = position;
        ++position;
    }
}

uint32_t CCatSort::GetWeight(Dufa::VeskSmp::EMainCat main, unsigned char sub) const {
    // Categories come from the instrument's files: one outside the table weighs nothing.
    if (main >= m_weight.size() || sub >= m_subCnt)
        return 0;
    return m_weight[main][sub];
}

// The comparators: whether row a stands before row b, ascending.
struct SRowOrder {
    static const CFileListSort& Context(const CItem* row) { return *row->GetSort(); }

    static uint32_t Bank(const CItem* row) {
        const CFileListSort& sort = Context(row);
        const uint32_t bank = row->GetBank();
        return sort.m_cmpTranslate && bank < sort.m_cmpBankTableCnt ? sort.m_cmpBankTable[bank] : bank;
    }
    static bool BankEntryLess(const CItem* a, const CItem* b) {
        const uint32_t bankA = Bank(a), bankB = Bank(b);
        if (bankA != bankB)
            return bankA < bankB;
        return a->GetEntry() < b->GetEntry();
    }
    // The tie-break: exchanging the rows under descending order cancels the reversal of
    // the sort, so ties stay in ascending bank and entry order.
    static bool CmpBankEntry(const CItem* a, const CItem* b) {
        if (Context(a).m_sortDir == CFileListSort::kDescending)
            return BankEntryLess(b, a);
        return BankEntryLess(a, b);
    }
    template <typename T> static bool ByValue(T valueA, T valueB, const CItem* a, const CItem* b) {
        if (valueA != valueB)
            return valueA < valueB;
        return CmpBankEntry(a, b);
    }
    static bool ByText(const wxString& textA, const wxString& textB, const CItem* a, const CItem* b) {
        const int order = textA.CmpNoCase(textB);
        if (order != 0)
            return order < 0;
        return CmpBankEntry(a, b);
    }
    static wxString Extra(const CItem* row) {
        const wxString name = row->GetMetaData().GetName();
        return name.Find('_', true) == wxNOT_FOUND ? name : name.AfterLast('_');
    }
    static int64_t Date(const CItem* row) {
        const wxDateTime& date = row->GetMetaData().GetDate();
        return row->IsEmpty() || !date.IsValid() ? 0 : date.GetValue().GetValue();
    }
    static wxString Info(CItem* row) {
        return row->GetList() ? row->GetList()->FormatInfo(*row) : row->GetInfo();
    }

    static bool CmpBank(const CItem* a, const CItem* b) { return BankEntryLess(a, b); }
    static bool CmpName(const CItem* a, const CItem* b) {
        return ByText(a->GetMetaData().GetName(), b->GetMetaData().GetName(), a, b);
    }
    static bool CmpExtra(const CItem* a, const CItem* b) { return ByText(Extra(a), Extra(b), a, b); }
    static bool CmpVer(const CItem* a, const CItem* b) {
        return ByValue(static_cast<int32_t>(a->GetMetaData().GetVersion()),
                       static_cast<int32_t>(b->GetMetaData().GetVersion()), a, b);
    }
    static bool CmpCategory(const CItem* a, const CItem* b) {
        return ByValue(static_cast<int32_t>(a->GetMetaData().GetCategory()),
                       static_cast<int32_t>(b->GetMetaData().GetCategory()), a, b);
    }
    static int32_t Weight(const CItem* row) {
        const uint32_t packed = row->GetMetaData().GetCategory();
        if (packed == Dufa::VeskSmp::kNoCategory || !s_catSort)
            return 0;
        uint32_t main = 0, sub = 0;
        Dufa::VeskSmp::DecodeCategory(packed, main, sub);
        return static_cast<int32_t>(s_catSort->GetWeight(static_cast<Dufa::VeskSmp::EMainCat>(main),
                                                         static_cast<unsigned char>(sub)));
    }
    static bool CmpCategorySamplib(const CItem* a, const CItem* b) {
        return ByValue(Weight(a), Weight(b), a, b);
    }
    static bool CmpSize(const CItem* a, const CItem* b) {
        return ByValue(static_cast<int32_t>(a->GetMetaData().GetSize()),
                       static_cast<int32_t>(b->GetMetaData().GetSize()), a, b);
    }
    static bool CmpDate(const CItem* a, const CItem* b) { return ByValue(Date(a), Date(b), a, b); }
    static bool CmpInfo(CItem* a, CItem* b) {
        const auto statusA = static_cast<int32_t>(a->GetStatus()),
                   statusB = static_cast<int32_t>(b->GetStatus());
        if (statusA != statusB)
            return statusA < statusB;
        const int order = Info(a).CmpNoCase(Info(b));
        if (order != 0)
            return order < 0;
        return ByValue(static_cast<int32_t>(a->GetFlag()), static_cast<int32_t>(b->GetFlag()), a, b);
    }
    static bool CmpDownloadState(const CItem* a, const CItem* b) { return a->GetFlag() > b->GetFlag(); }
};

CFileListSort::CFileListSort() {
    if (s_catSortRefCnt++ == 0)
        s_catSort = std::make_unique<CCatSort>();
}

CFileListSort::~CFileListSort() {
    if (--s_catSortRefCnt == 0)
        s_catSort.reset();
}

long CFileListSort::GetIndex(const CItem* item) const {
    const auto found = std::find(m_items.begin(), m_items.end(), item);
    return found == m_items.end() ? -1 : static_cast<long>(found - m_items.begin());
}

void CFileListSort::SetSortInit() {
    m_cmpTranslate = m_bankTranslation;
    m_cmpBankTable = m_bankTable;
    m_cmpBankTableCnt = kBankTableCnt;
}

void CFileListSort::SetSortToggleCol(EColumn col) {
    if (col == m_sortCol && (m_sortDir == kAscending || m_sortDir == kDescending))
        m_sortDir = m_sortDir == kAscending ? kDescending : kAscending;
    m_sortCol = col;
    SetSortInit();
}

void CFileListSort::Sort() {
    bool (*cmp)(CItem*, CItem*) = nullptr;
    switch (m_sortCol) {
    case kColBank:
    case kColEntry:
        cmp = [](CItem* a, CItem* b) { return SRowOrder::CmpBank(a, b); };
        break;
    case kColName:
        cmp = [](CItem* a, CItem* b) { return SRowOrder::CmpName(a, b); };
        break;
    case kColExtra:
        cmp = [](CItem* a, CItem* b) { return SRowOrder::CmpExtra(a, b); };
        break;
    case kColVersion:
        cmp = [](CItem* a, CItem* b) { return SRowOrder::CmpVer(a, b); };
        break;
    case kColCategory:
        cmp = m_samplibCategories ? [](CItem* a, CItem* b) { return SRowOrder::CmpCategorySamplib(a, b); }
                                  : [](CItem* a, CItem* b) { return SRowOrder::CmpCategory(a, b); };
        break;
    case kColSize:
        cmp = [](CItem* a, CItem* b) { return SRowOrder::CmpSize(a, b); };
        break;
    case kColDate:
        cmp = [](CItem* a, CItem* b) { return SRowOrder::CmpDate(a, b); };
        break;
    case kColInfo:
        cmp = m_isDownloading ? [](CItem* a, CItem* b) { return SRowOrder::CmpDownloadState(a, b); }
                              : [](CItem* a, CItem* b) { return SRowOrder::CmpInfo(a, b); };
        break;
    case kColDownloadState:
        cmp = [](CItem* a, CItem* b) { return SRowOrder::CmpDownloadState(a, b); };
        break;
    default:
        return;
    }
    if (m_sortDir == kDescending)
        std::sort(m_items.rbegin(), m_items.rend(), cmp);
    else
        std::sort(m_items.begin(), m_items.end(), cmp);
}

void CFileListSort::Hack_SetBankTranslation(const unsigned* table, unsigned cnt) {
    m_bankTranslation = table != nullptr && cnt != 0;
    if (!m_bankTranslation)
        return;
    std::copy_n(table, std::min<unsigned>(cnt, kBankTableCnt), m_bankTable.begin());
}

unsigned CFileListSort::Hack_GetTranslatedBank(int bank) const {
    const auto value = static_cast<unsigned>(bank);
    return value < kBankTableCnt ? m_bankTable[value] : value;
}

} // namespace Quarn::FileManager::View
