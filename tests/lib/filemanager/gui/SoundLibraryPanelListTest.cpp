// The sound-library panel's list beside a partition panel of the simulated instrument: its
// columns, its rows with cache and instrument marks, the status of downloads kept up to date
// while they run, sorting by a clicked header, the delayed search and the selection's buttons.
#include "lib/filemanager/gui/Colors.h"
#include "lib/filemanager/gui/SoundLibraryButton.h"
#include "lib/filemanager/gui/SoundLibraryFormat.h"
#include "lib/widget/TabBarButton.h"
#include "tests/lib/filemanager/gui/SoundLibraryPanelFixture.h"
#include "tests/lib/filemanager/gui/Theme.h"

#include <wx/srchctrl.h>
#include <wx/stattext.h>

namespace FileManagerGuiTest {
namespace {

using SReply = TestSupport::CHttpsServer::SReply;
using Strings = std::vector<std::string>;

std::string Header(const wxListView& list, int col) {
    wxListItem item;
    item.SetMask(wxLIST_MASK_TEXT | wxLIST_MASK_WIDTH | wxLIST_MASK_FORMAT);
    list.GetColumn(col, item);
    const char* format = item.GetAlign() == wxLIST_FORMAT_CENTRE  ? "centre"
                         : item.GetAlign() == wxLIST_FORMAT_RIGHT ? "right"
                                                                  : "left";
    return Text(item.GetText()) + " " + std::to_string(list.GetColumnWidth(col)) + " " + format;
}

// The image of a row's cell: -1 none, 0 the instrument mark, 1 the cache mark.
int Image(const wxListView& list, long row, int col) {
    wxListItem item;
    item.SetId(row);
    item.SetColumn(col);
    item.SetMask(wxLIST_MASK_IMAGE);
    list.GetItem(item);
    return item.GetImage();
}

TEST(SoundLibraryFormatTest, SizesAndDownloadProgressRead) {
    struct SSize {
        int64_t bytes;
        const char* text;
    };
    for (const SSize& c : {SSize{0, "0 kB"}, SSize{1049599, "1024 kB"}, SSize{1049600, "1 MB"},
                           SSize{3 * 1048576, "3 MB"}, SSize{5000, "4 kB"}}) {
        Quarn::SoundLibrary::FileData file;
        file.size = c.bytes;
        EXPECT_EQ(Text(fileSizeString(file)), c.text) << c.bytes;
    }
    struct SProgress {
        int64_t received, size;
        const char* text;
    };
    for (const SProgress& c :
         {SProgress{500000, 2000000, "Downloading... (25%)"}, SProgress{0, 3145728, "Downloading... (0%)"},
          SProgress{900 * 1024, 0, "Downloading... 900 kB"}, SProgress{1536000, 0, "Downloading... 1.5 MB"},
          SProgress{1023999, -1, "Downloading... 999 kB"}, SProgress{1024000, 0, "Downloading... 1.0 MB"}})
        EXPECT_EQ(Text(downloadingText(c.received, c.size)), c.text) << c.received << " of " << c.size;
}

TEST_F(SoundLibraryPanelTest, SampleRowsShowCatalogueOrderWithCacheAndInstrumentMarks) {
    Open({"Lead", "Warm Strings 1.00"});
    PutInCache("Cello.vsmp");
    m_sl->UpdateList();
    const wxListView& list = m_sl->GetList();
    ASSERT_EQ(list.GetColumnCount(), 7);
    Strings headers;
    for (int col = 0; col < 6; ++col)
        headers.push_back(Header(list, col));
    EXPECT_EQ(headers, (Strings{"Cache 40 centre", "Inst 40 centre", "Name 175 left", "Version 70 centre",
                                " 0 left", "Size 70 right"}));
    EXPECT_EQ(Column(CSoundLibraryPanel::kColName), (Strings{"Warm Strings", "Lead", "Cello", "Air Pad"}));
    // Only an older version of Warm Strings is on the instrument.
    EXPECT_EQ(Column(CSoundLibraryPanel::kColVersion), (Strings{"2.00*", "1.00", "1.00", "1.00"}));
    EXPECT_EQ(Column(CSoundLibraryPanel::kColSize), (Strings{"3 MB", "3 MB", "3 MB", "7 kB"}));
    EXPECT_EQ(Column(CSoundLibraryPanel::kColStatus), (Strings{"", "", "", ""}));
    for (long row = 0; row < 4; ++row) {
        EXPECT_EQ(Image(list, row, 0), row == 2 ? 1 : -1) << row;
        EXPECT_EQ(Image(list, row, 1), row == 1 ? 0 : -1) << row;
    }
    // Rows alternate the even and odd backgrounds, even rows first.
    const CColors& colors = CColors::S_Get();
    EXPECT_EQ(list.GetItemBackgroundColour(0), colors.Get(CColors::kEvenRow));
    EXPECT_EQ(list.GetItemBackgroundColour(1), colors.Get(CColors::kOddRow));
    // The size row belongs to pianos only.
    EXPECT_FALSE(m_sl->GetSizeRow().IsShown());
    EXPECT_TRUE(m_sl->IsShown());
}

} // namespace
} // namespace FileManagerGuiTest
