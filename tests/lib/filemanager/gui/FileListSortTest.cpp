// The order of a file list's rows by each column, as header clicks give it: ties by bank and
// entry ascending in both directions, the extra and category orders, weights and bank
// translation. No window is made.
#include "lib/filemanager/gui/FileListSort.h"
#include "lib/codec/Category.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using namespace Quarn::FileManager::View;
using Quarn::Protocol::FileTransfer::CFile;

// Turns plain row values into items, sorts them with one CFileListSort and compares the outcome as
// "bank/entry" strings. Fill builds the items, which m_rows owns while m_sort works on bare
// pointers to them; SortBy then picks a column and direction and sorts, and Order reads the
// result. Settings and sorting are separate steps: a changed setting moves no row until Sort runs,
// and a changed bank table also needs SetSortInit first. The last test checks the item class
// alone, without a sorter.
struct SRow {
    uint32_t bank;
    uint32_t entry;
    std::string name;
    // The defaults let a test name only the values it is about. Rows are written as positional
    // lists, so the order of the fields must not change.
    uint32_t version = 100;
    uint32_t category = 0xFFFFFFFF;
    uint32_t size = 10;
    int64_t date = 1000;
    uint32_t flag = 0;
    uint32_t status = 0;
    // Such a row is built from its address alone; the name, version, size and other values given
    // for it never reach the item.
    bool empty = false;
};

class FileListSortTest : public testing::Test {
protected:
    void Fill(const std::vector<SRow>& rows) {
        m_rows.clear();
        std::vector<CItem*> items;
        for (const SRow& row : rows) {
            CFile file(Dufa::Protocol::FileTransfer::SFileSpec(0, row.bank, row.entry));
            file.GetMetaData().SetName(row.name);
            file.GetMetaData().SetVersion(row.version);
            file.GetMetaData().SetCategory(row.category);
            file.GetMetaData().SetSize(row.size);
            // The number is in milliseconds since the epoch, so the default of 1000 is one second
            // after it.
            file.GetMetaData().SetDate(wxDateTime(wxLongLong(row.date)));
            file.SetFlag(static_cast<CFile::EFlag>(row.flag));
            file.SetStatus(static_cast<Dufa::Protocol::FileTransfer::EFileStatus>(row.status));
            auto item = row.empty ? std::make_unique<CItem>(file.GetSpec(), &m_sort, nullptr)
                                  : std::make_unique<CItem>(file, &m_sort, nullptr);
            // The pointer stays good when the unique_ptr moves into m_rows and when that vector
            // grows, since the item itself does not move.
            items.push_back(item.get());
            m_rows.push_back(std::move(item));
        }
        // Must follow every rebuild of m_rows: until this call the sorter still holds the pointers
        // of the rows cleared above.
        m_sort.Set(items);
        // Makes the sorter read its settings anew, the bank table among them; SetSort alone does
        // not pick up a changed table.
        m_sort.SetSortInit();
    }
    // The rows in display order as "bank/entry".
    std::vector<std::string> Order() const {
        std::vector<std::string> order;
        for (size_t i = 0; i < m_sort.GetCount(); ++i) {
            const CItem* item = m_sort.GetItem(static_cast<long>(i));
            order.push_back(std::to_string(item->GetBank()) + "/" + std::to_string(item->GetEntry()));
        }
        return order;
    }
    void SortBy(EColumn col, CFileListSort::ESortDir dir) {
        m_sort.SetSort(col, dir);
        m_sort.Sort();
    }

    // Declared before m_rows so that it is destroyed after the items, which are given its address.
    CFileListSort m_sort;
    std::vector<std::unique_ptr<CItem>> m_rows;
};

TEST_F(FileListSortTest, HeaderClickFlipsTheSortedColumnAndKeepsTheDirectionForAnother) {
    EXPECT_EQ(m_sort.GetSortCol(), kColBank);
    m_sort.SetSortToggleCol(kColName);
    EXPECT_EQ(m_sort.GetSortDir(), CFileListSort::kAscending);
    m_sort.SetSortToggleCol(kColName);
    EXPECT_EQ(m_sort.GetSortDir(), CFileListSort::kDescending);
    // The direction belongs to the sorter and not to a column: Size starts descending because Name
    // was left that way.
    m_sort.SetSortToggleCol(kColSize);
    EXPECT_EQ(m_sort.GetSortCol(), kColSize);
    EXPECT_EQ(m_sort.GetSortDir(), CFileListSort::kDescending);
    m_sort.SetSortToggleCol(kColSize);
    EXPECT_EQ(m_sort.GetSortDir(), CFileListSort::kAscending);
}

TEST_F(FileListSortTest, EveryColumnOrdersItsRowsAndTiesStayAscending) {
    // The two soft pads agree in all but letter case and place, and 1/2 is given before 0/3. A
    // sort that merely kept the input order for ties would therefore fail.
    const std::vector<SRow> rows = {
        {1, 2, "soft pad", 300, 0x00010002, 30, 5000, 1}, {0, 7, "Grand_Warm", 100, 0xFFFFFFFF, 10, 2000, 4},
        {0, 3, "Soft Pad", 300, 0x00010002, 30, 5000, 1}, {2, 0, "Choir_Airy", 200, 0x00000001, 20, 1000, 3},
        {0, 5, "", 100, 0xFFFFFFFF, 10, 0, 0, 0, true},
    };
    // Bank and entry form one position, so descending reverses the entries within a bank too, 0/7
    // before 0/5. In other columns a tie keeps its ascending place: 0/5 and 0/7 both have no
    // category, so 0/5 leads in both directions. A "?" stands for a place whose row is not
    // checked.
    const struct {
        EColumn col;
        std::vector<std::string> ascending;
        std::vector<std::string> descending;
    } cases[] = {
        {kColBank, {"0/3", "0/5", "0/7", "1/2", "2/0"}, {"2/0", "1/2", "0/7", "0/5", "0/3"}},
        {kColEntry, {"0/3", "0/5", "0/7", "1/2", "2/0"}, {"2/0", "1/2", "0/7", "0/5", "0/3"}},
        // "Soft Pad" and "soft pad" tie: bank and entry ascending either way.
        {kColName, {"0/5", "2/0", "0/7", "0/3", "1/2"}, {"0/3", "1/2", "0/7", "2/0", "0/5"}},
        // The part after the last '_': Airy, Warm; a name without one sorts whole.
        {kColExtra, {"0/5", "2/0", "0/3", "1/2", "0/7"}, {"0/7", "0/3", "1/2", "2/0", "0/5"}},
        // An empty row has no version or size (-1 as signed).
        {kColVersion, {"0/5", "0/7", "2/0", "0/3", "1/2"}, {"0/3", "1/2", "2/0", "0/7", "0/5"}},
        // Raw packed value, signed: no category (0xFFFFFFFF) first.
        {kColCategory, {"0/5", "0/7", "2/0", "0/3", "1/2"}, {"0/3", "1/2", "2/0", "0/5", "0/7"}},
        {kColSize, {"0/5", "0/7", "2/0", "0/3", "1/2"}, {"0/3", "1/2", "2/0", "0/7", "0/5"}},
        // An empty row's date is the epoch.
        {kColDate, {"0/5", "2/0", "0/7", "0/3", "1/2"}, {"0/3", "1/2", "0/7", "2/0", "0/5"}},
        // The higher transfer flag first; ties have no order of their own.
        {kColDownloadState, {"0/7", "2/0", "?", "?", "0/5"}, {"0/5", "?", "?", "2/0", "0/7"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.col);
        // Each column starts from the same input order; the descending pass then starts from the
        // ascending result.
        Fill(rows);
        for (const auto& [dir, expected] : {std::pair{CFileListSort::kAscending, c.ascending},
                                            std::pair{CFileListSort::kDescending, c.descending}}) {
            SCOPED_TRACE(dir);
            SortBy(c.col, dir);
            std::vector<std::string> order = Order();
            // Blanks the places that expect "?", so that the comparison below still checks the
            // other places and the number of rows.
            for (size_t i = 0; i < order.size(); ++i)
                if (expected[i] == "?")
                    order[i] = "?";
            EXPECT_EQ(order, expected);
        }
    }
}

TEST_F(FileListSortTest, InfoOrdersByStatusThenTextThenFlag) {
    // Only row 0/0 has a status other than 0, which puts it last although it has no info text. Row
    // 0/3 is the only one with a transfer flag.
    Fill({{0, 0, "a", 100, 0xFFFFFFFF, 10, 0, 0, 2},
          {0, 1, "b"},
          {0, 2, "c"},
          {0, 3, "d", 100, 0xFFFFFFFF, 10, 0, 1}});
    // "in use" sorts before "Unused", so case is ignored; by character code the capital U would
    // come first.
    m_rows[1]->SetInfo("Unused");
    m_rows[2]->SetInfo("in use");
    m_rows[3]->SetInfo("in use");
    SortBy(kColInfo, CFileListSort::kAscending);
    EXPECT_EQ(Order(), (std::vector<std::string>{"0/2", "0/3", "0/1", "0/0"}));
    // Rows 0/2 and 0/3 share status and text, and 0/2 led. With this switch on, the flag of 0/3
    // outranks both.
    m_sort.SetIsDownloading(true);
    SortBy(kColInfo, CFileListSort::kAscending);
    EXPECT_EQ(Order()[0], "0/3") << "the download state decides while downloading";
}

TEST_F(FileListSortTest, CategoryWeightsFollowTheInstrumentsList) {
    namespace Smp = Dufa::VeskSmp;
    // A weight is the pair's index in this table, so these three weigh 0, 1 and 25.
    const Smp::SCatPair first = Smp::s_kCatPair[0], second = Smp::s_kCatPair[1], last = Smp::s_kCatPair[25];
    const auto packed = [](const Smp::SCatPair& pair) {
        return Smp::EncodeCategory(pair.m_main, pair.m_sub);
    };
    Fill({{0, 0, "last", 100, packed(last)},
          {0, 1, "none", 100, 0xFFFFFFFF},
          {0, 2, "second", 100, packed(second)},
          {0, 3, "first", 100, packed(first)},
          {0, 4, "outside", 100, Smp::EncodeCategory(40, 200)}});
    // Replaces the raw packed value by the table weight as the sort key.
    m_sort.SetSamplibCategories(true);
    SortBy(kColCategory, CFileListSort::kAscending);
    // No category, the first pair and a category outside the table all weigh 0.
    EXPECT_EQ(Order(), (std::vector<std::string>{"0/1", "0/3", "0/4", "0/2", "0/0"}));
    CCatSort weights;
    EXPECT_EQ(weights.GetWeight(last.m_main, last.m_sub), 25u);
    // An unknown category yields 0 and no error, so its weight alone cannot tell it from the first
    // pair.
    EXPECT_EQ(weights.GetWeight(static_cast<Smp::EMainCat>(40), 0), 0u);
}

TEST_F(FileListSortTest, BankTranslationTakesEffectWithTheNextSortSettings) {
    EXPECT_EQ(m_sort.Hack_GetTranslatedBank(7), 7u);
    // The index is the bank and the value is the bank it sorts as, so banks 0 and 2 trade places
    // and 1 stays.
    const unsigned table[] = {2, 1, 0};
    m_sort.Hack_SetBankTranslation(table, 3);
    EXPECT_TRUE(m_sort.Hack_IsBankTranslationEnabled());
    EXPECT_EQ(m_sort.Hack_GetTranslatedBank(0), 2u);
    EXPECT_EQ(m_sort.Hack_GetTranslatedBank(4), 4u) << "entries 3 to 5 stay";
    // The value for no bank passes through unchanged and is not used as an index.
    EXPECT_EQ(m_sort.Hack_GetTranslatedBank(-1), 0xFFFFFFFFu);

    // Equal names leave the decision to the bank tie-break. Banks 0, 1 and 2 sort as 2, 1 and 0,
    // so 2/0 comes first; Order still prints each item's own bank.
    const std::vector<SRow> rows = {{0, 0, "a"}, {1, 0, "a"}, {2, 0, "a"}};
    Fill(rows);
    m_sort.Hack_SetBankTranslation(nullptr, 0);
    m_sort.Hack_SetBankTranslation(table, 3);
    SortBy(kColName, CFileListSort::kAscending);
    EXPECT_EQ(Order(), (std::vector<std::string>{"2/0", "1/0", "0/0"})) << "Fill took the table";

    m_sort.Hack_SetBankTranslation(nullptr, 0);
    EXPECT_FALSE(m_sort.Hack_IsBankTranslationEnabled());
    SortBy(kColName, CFileListSort::kAscending);
    EXPECT_EQ(Order(), (std::vector<std::string>{"2/0", "1/0", "0/0"}))
        << "not before the sort settings are read";
    // Only now is the removed table noticed, and the rows return to their plain bank order.
    m_sort.SetSortInit();
    m_sort.Sort();
    EXPECT_EQ(Order(), (std::vector<std::string>{"0/0", "1/0", "2/0"}));
}

TEST_F(FileListSortTest, UnknownColumnKeepsTheOrderAndUnknownRowsHaveNoIndex) {
    Fill({{2, 0, "b"}, {0, 0, "a"}});
    // 10 is no column the sorter knows: even the bank tie-break is skipped, and the rows stay as
    // Fill gave them.
    SortBy(static_cast<EColumn>(10), CFileListSort::kAscending);
    EXPECT_EQ(Order(), (std::vector<std::string>{"2/0", "0/0"}));
    const CItem stranger;
    // Rows are found by pointer, so an item that was never handed to Set has index -1.
    EXPECT_EQ(m_sort.GetIndex(&stranger), -1);
    EXPECT_EQ(m_sort.GetIndex(m_rows[1].get()), 1);
}

TEST(CItem, CopiesComputeTheirInfoAgainAndEmptinessFollowsTheConstructor) {
    CItem file(CFile(Dufa::Protocol::FileTransfer::SFileSpec(1, 2, 3)), nullptr, nullptr);
    EXPECT_FALSE(file.IsEmpty());
    file.SetInfo("Unused");
    file.SetIsSpacer(true);
    // The spacer mark is copied, but the info text is not: it belongs to the original, and the
    // copy reports it as not yet valid.
    const CItem copy(file);
    EXPECT_TRUE(copy.IsSpacer());
    EXPECT_FALSE(copy.IsInfoValid());
    EXPECT_EQ(copy.GetInfo(), "");
    // The same address counts as empty here and as occupied above, since only the first
    // constructor was given a file.
    EXPECT_TRUE(CItem(Dufa::Protocol::FileTransfer::SFileSpec(1, 2, 3), nullptr, nullptr).IsEmpty());
    EXPECT_TRUE(CItem().IsEmpty());
}

} // namespace
