// The file list of a librarian pane showing the sample library of the simulated instrument:
// its columns and texts, the organize refill, the header's sort marks, and the events that
// keys and clicks given as a user gives them produce.
#include "lib/filemanager/gui/Colors.h"
#include "lib/product/SanityCheck.h"
#include "tests/lib/filemanager/gui/ListFixture.h"
#include "tests/support/Click.h"

#include <wx/menu.h>
#include <wx/uiaction.h>

#include <chrono>

namespace {

using namespace FileManagerGuiTest;
using Dufa::Protocol::FileTransfer::SDepSpec;

// Taken from the control itself, so a changed delay moves the lower bound in the key test along
// with it. The fixed waits of 800 ms and 600 ms in that test do not follow and have to stay longer
// than this value, or the check for a surplus activation ends too early to see one.
constexpr int kActivateDelay = CFileListCtrl::kActivateDelayMs;

// Expected texts are made with the product's own formatters, so a comparison checks which raw
// value reached the column and not how it is written. Both pointers are dereferenced unchecked:
// the product must be in place before a test calls this.
const Quarn::Product::SPartition& SampLib() {
    return *Quarn::Product::Get()->GetPartition(0);
}

// The helpers reach the list through m_frame, so a test has to show its frame before it uses one
// of them.
class FileListCtrlTest : public FileListTest {
protected:
    wxString Header(int col) {
        wxListItem item;
        item.SetMask(wxLIST_MASK_TEXT);
        m_frame->List().GetColumn(col, item);
        return item.GetText();
    }
    // Clicks a column's header with the pointer.
    void ClickHeader(int col) {
        // The x position is the sum of the widths to the left plus half of the column's own: for
        // column 2, width 0 + width 1 + width 2 / 2. Hidden columns have width 0 and add nothing.
        // This holds while the list is not scrolled sideways, and y = 6 has to fall inside the
        // header strip.
        CFileListCtrl& list = m_frame->List();
        int x = 0;
        for (int i = 0; i < col; ++i)
            x += list.GetColumnWidth(i);
        Click(list.ClientToScreen(wxPoint(x + list.GetColumnWidth(col) / 2, 6)));
    }
    // The result is in screen coordinates, as the simulated pointer needs them: 60 pixels into the
    // row and halfway down it. The row must exist and be scrolled into view, since the click goes
    // to whatever lies at that place on the screen.
    wxPoint RowPoint(long row) {
        wxRect rect;
        m_frame->List().GetItemRect(row, rect);
        return m_frame->List().ClientToScreen(wxPoint(rect.x + 60, rect.y + rect.height / 2));
    }
    void Click(const wxPoint& at, int button = wxMOUSE_BTN_LEFT) {
        TestSupport::ClickAndWait(at, {.button = static_cast<wxMouseButton>(button)});
    }
    // The simulator types into whichever window has the keyboard focus, not into a given control.
    // Tests that use this therefore turn on m_setFocus and click a row first.
    void Key(int code, int modifiers = wxMOD_NONE) {
        m_input.Char(code, modifiers);
        Settle();
    }
    // Compares whole strings, so "selected 1" does not match "selected 12". The frame's record
    // keeps growing during a test; clear it before an action whose event could already stand there
    // from an earlier step.
    bool HeardEvent(const std::string& event) const {
        return std::find(m_frame->events.begin(), m_frame->events.end(), event) != m_frame->events.end();
    }

    wxUIActionSimulator m_input;
};

TEST_F(FileListCtrlTest, ColumnsTextsAndHeaderSortMarks) {
    SModel model = SampleModel();
    AddSample(model, 0, 0, "Soft Pad", 0, 0x00020001);
    AddSample(model, 0, 3, "Grand_Warm");
    AddSample(model, 1, 2, "Choir");
    ShowList(model);
    CFileListCtrl& list = m_frame->List();
    ASSERT_EQ(list.GetItemCount(), 3);
    ASSERT_EQ(list.GetColumnCount(), 9);

    // The index is the column number. The width given at kColBank is not compared, as that column
    // is sized by its content; its alignment still is.
    const struct {
        int width;
        wxListColumnFormat align;
    } columns[] = {{0, wxLIST_FORMAT_LEFT},   {75, wxLIST_FORMAT_RIGHT},  {240, wxLIST_FORMAT_LEFT},
                   {0, wxLIST_FORMAT_LEFT},   {75, wxLIST_FORMAT_CENTRE}, {110, wxLIST_FORMAT_LEFT},
                   {70, wxLIST_FORMAT_RIGHT}, {175, wxLIST_FORMAT_LEFT}};
    int others = 0;
    for (int col = 0; col < 8; ++col) {
        SCOPED_TRACE(col);
        wxListItem item;
        item.SetMask(wxLIST_MASK_FORMAT | wxLIST_MASK_WIDTH);
        list.GetColumn(col, item);
        EXPECT_EQ(item.GetAlign(), columns[col].align);
        if (col == kColBank)
            EXPECT_GE(list.GetColumnWidth(col), 115) << "autosized, then widened to 115";
        else
            EXPECT_EQ(list.GetColumnWidth(col), columns[col].width);
        others += list.GetColumnWidth(col);
    }
    // The ninth column takes the width the other eight leave, but at least 32. With a client width
    // of 900, others of 860 give 40, while others of 890 give 32 and not 10.
    EXPECT_EQ(list.GetColumnWidth(kColInfo), std::max(32, list.GetClientSize().GetWidth() - others));

    EXPECT_EQ(Column(kColBank), (std::vector<std::string>{"  Bank A", "  Bank A", "  Bank B"}));
    // Locations count from 0 and are shown from 1: the files at 0 and 3 of the first bank and at 2
    // of the second read 1, 4 and 3. The order is bank first, then location.
    EXPECT_EQ(Column(kColEntry), (std::vector<std::string>{"1", "4", "3"}));
    EXPECT_EQ(Column(kColName), (std::vector<std::string>{"  Soft Pad", "  Grand_Warm", "  Choir"}));
    EXPECT_EQ(Column(kColExtra), (std::vector<std::string>{" ", " ", " "}));
    EXPECT_EQ(Column(kColVersion)[1], Text(SampLib().FormatVersion(203)));
    EXPECT_EQ(Column(kColCategory)[0], Text(SampLib().FormatCategory(0x00020001)));
    // 16000 bytes take four blocks of 4096.
    EXPECT_EQ(Column(kColSize)[1], Text(SampLib().FormatSize(16384)));
    // The sum of seconds, 1600259200, still fits 32 bits, but in milliseconds it no longer does,
    // hence the widening before the multiplication. Format follows the local time zone and locale,
    // so the expected text is computed here and not written out.
    EXPECT_EQ(Column(kColDate)[1], Text(wxDateTime(wxLongLong(1600000000 + 3 * 86400) * 1000).Format("%c")));
    // Column indices end at 8. An index past them gives this text back instead of failing.
    EXPECT_EQ(list.GetItemColStr(*list.GetSortedItem(0), 10), "err col");

    // The sorted column carries the mark; a header click moves it, a second one turns it.
    EXPECT_EQ(Text(Header(kColBank)), "Bank \u25B2");
    ClickHeader(kColName);
    EXPECT_EQ(Text(Header(kColBank)), "Bank");
    EXPECT_EQ(Text(Header(kColName)), "Name \u25B2");
    EXPECT_EQ(Column(kColName), (std::vector<std::string>{"  Choir", "  Grand_Warm", "  Soft Pad"}));
    TestSupport::SaveScreenshot(*m_frame, "filelist-sorted-by-name");
    ClickHeader(kColName);
    EXPECT_EQ(Text(Header(kColName)), "Name \u25BC");
    EXPECT_EQ(Column(kColName), (std::vector<std::string>{"  Soft Pad", "  Grand_Warm", "  Choir"}));
}

TEST_F(FileListCtrlTest, InfoTextsFollowTheFileStatusAndTheTransfer) {
    SModel model = SampleModel();
    // Indexed by file status. The first entry just keeps the index aligned, because the row of
    // status 0 shows what the pane reports about it and is checked separately.
    const char* const texts[] = {"",
                                 "Unknown file status",
                                 "Broken - Invalid checksum",
                                 "Unsupported version",
                                 "Unsupported type",
                                 "Unsupported format",
                                 "Name error",
                                 "Memory pool is exhausted",
                                 "Unknown state"};
    // The location equals the status, so in location order row n holds status n, and info[n] can
    // be compared with texts[n].
    for (uint32_t status = 0; status <= 8; ++status)
        AddSample(model, 0, status, "File " + std::to_string(status), status);
    ShowList(model);
    // Both entries refer to the file by its name and reach the pane after the list was first
    // shown. The dependency cache is cleared below so that no answer from that first showing can
    // be read.
    m_pane->missing["File 0"] = 2;
    m_pane->selectedElsewhere = "File 0";
    CFileListCtrl& list = m_frame->List();
    Quarn::FileManager::View::SConfig config = Config();
    config.m_hasDeps = true;
    list.SetConfig(config);
    list.ClearDependencyCache();
    list.Enable(true);
    const std::vector<std::string> info = Column(kColInfo);
    // Stops the test on a short list, since the loop below indexes up to info[8].
    ASSERT_EQ(info.size(), 9u);
    EXPECT_EQ(info[0], "Included in current Program/Preset selection Not found: 2");
    for (uint32_t status = 1; status <= 8; ++status)
        EXPECT_EQ(info[status], texts[status]) << status;
    TestSupport::SaveScreenshot(*m_frame, "filelist-file-states");

    // A record of the file manager replaces its row in place: queued, then transferred.
    Quarn::Protocol::FileTransfer::CFile file = *list.GetSortedItem(0);
    // This record is a copy of the row's file. Changes to it stay invisible to the list until
    // RefreshFile hands it over.
    file.SetStatus(Dufa::Protocol::FileTransfer::kFileStatusNone);
    file.SetFlag(Quarn::Protocol::FileTransfer::CFile::kQueued);
    list.RefreshFile(file);
    EXPECT_EQ(Column(kColInfo)[0], "Queued");
    list.SetDownloading(true);
    file.SetFlag(Quarn::Protocol::FileTransfer::CFile::kCompleted);
    list.RefreshFile(file);
    EXPECT_EQ(Column(kColInfo)[0], "Completed");
    // The flag is gone from the record, yet the row goes on reading "Completed": during a transfer
    // the list keeps that state itself and does not take it from the latest record alone.
    file.SetFlag(Quarn::Protocol::FileTransfer::CFile::kNoFlag);
    file.GetMetaData().SetName(wxString::FromUTF8("Caf\u00e9"));
    list.RefreshFile(file);
    EXPECT_EQ(Column(kColInfo)[0],
              std::string("Completed, Please Substitute this file with a new one from ") +
                  Quarn::Product::kMakerWebAddress + ".");
    // Leaving the transfer forgets it at the next refill.
    list.SetDownloading(false);
    // The refill takes the rows from the partition again. The renamed copy gives way to "File 0",
    // the name under which the pane holds its two entries, so the first text returns.
    Refill(false);
    EXPECT_EQ(Column(kColInfo)[0], "Included in current Program/Preset selection Not found: 2");
}

TEST_F(FileListCtrlTest, RowColoursWidthsAndADeferredInfoSort) {
    SModel model = SampleModel();
    AddSample(model, 0, 0, "Queued");
    AddSample(model, 0, 1, "Waiting");
    AddSample(model, 0, 2, "Broken", 2);
    ShowList(model);
    // Bound as CFileListPeer because the test calls OnGetItemAttr directly, the callback through
    // which the toolkit asks for a row's colours and font when it paints a virtual list.
    CFileListPeer& list = m_frame->List();
    const CColors& colors = CColors::S_Get();
    EXPECT_EQ(list.OnGetItemAttr(0)->GetBackgroundColour(), colors.Get(CColors::kEvenRow));
    EXPECT_EQ(list.OnGetItemAttr(1)->GetBackgroundColour(), colors.Get(CColors::kOddRow));
    // Row 2 would be an even row; the file's error status wins over the alternating colours.
    EXPECT_EQ(list.OnGetItemAttr(2)->GetBackgroundColour(), colors.Get(CColors::kErrorRow));

    // While downloading, rows of the transfer are bold in colour 0, the others in colour 5.
    Quarn::Protocol::FileTransfer::CFile queued = *list.GetSortedItem(0);
    queued.SetFlag(Quarn::Protocol::FileTransfer::CFile::kQueued);
    list.RefreshFile(queued);
    list.SetDownloading(true);
    // Copied, so both checks read the attributes of row 0 whatever later calls of OnGetItemAttr do
    // with the object they return.
    wxItemAttr transfer = *list.OnGetItemAttr(0);
    EXPECT_EQ(transfer.GetTextColour(), colors.Get(CColors::kTransferText));
    EXPECT_EQ(transfer.GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_EQ(Column(kColName)[0], "  Queued") << "the download state sorts the transfer first";
    EXPECT_EQ(list.OnGetItemAttr(1)->GetTextColour(), colors.Get(CColors::kWaitingText));
    list.SetDownloading(false);
    list.Enable(false);
    EXPECT_EQ(list.OnGetItemAttr(1)->GetTextColour(), colors.Get(CColors::kDisabledText));

    // Sorting by the info column waits for the list to be enabled after a refill.
    list.Enable(true);
    Refill(false);
    list.SetSortOnFileErrors();
    // Descending order puts the higher status first, so status 2 stands before the two files of
    // status 0.
    EXPECT_EQ(list.GetSortHelper().GetSortDir(), CFileListSort::kDescending);
    EXPECT_EQ(Column(kColName)[0], "  Broken") << "file errors first";
    list.Enable(false);
    Refill(false);
    // While the sort waits, the rows stand in location order 0, 1, 2. Enabling the list then
    // applies it to these same rows, without another refill.
    EXPECT_EQ(Column(kColName), (std::vector<std::string>{"  Queued", "  Waiting", "  Broken"}));
    list.Enable(true);
    EXPECT_EQ(Column(kColName)[0], "  Broken");

    // A width the user gave a column stays across refills; hidden columns may not be widened.
    list.SetColumnWidth(kColName, 180);
    Refill(false);
    EXPECT_EQ(list.GetColumnWidth(kColName), 180);
    // A list event starts out allowed and turns disallowed when a handler vetoes it. The first
    // check therefore passes if nobody objects, while the second needs a real veto. Each case
    // takes a fresh event, so that a veto cannot carry over.
    wxListEvent resize(wxEVT_LIST_COL_BEGIN_DRAG, kFileListId);
    resize.m_col = kColExtra;
    list.GetEventHandler()->ProcessEvent(resize);
    EXPECT_TRUE(resize.IsAllowed()) << "a hidden extra column may be dragged open";
    Quarn::FileManager::View::SConfig config = Config();
    config.m_showColCategory = false;
    list.SetConfig(config);
    wxListEvent category(wxEVT_LIST_COL_BEGIN_DRAG, kFileListId);
    category.m_col = kColCategory;
    list.GetEventHandler()->ProcessEvent(category);
    EXPECT_FALSE(category.IsAllowed());
}

TEST_F(FileListCtrlTest, OrganizeRefillAddsTheEmptyLocations) {
    SModel model = SampleBanks(4);
    AddSample(model, 0, 1, "First");
    AddSample(model, 1, 3, "Second");
    ShowList(model);
    Refill(true);
    CFileListCtrl& list = m_frame->List();
    // Two banks of four locations give 8 rows, files or not. The row is bank * 4 + location:
    // "First" at 0 * 4 + 1 = 1, "Second" at 1 * 4 + 3 = 7, which leaves 8 - 2 = 6 empty ones.
    ASSERT_EQ(list.GetItemCount(), 8);
    EXPECT_EQ(Column(kColEntry), (std::vector<std::string>{"1", "2", "3", "4", "1", "2", "3", "4"}));
    EXPECT_EQ(Column(kColName), (std::vector<std::string>{"", "  First", "", "", "", "", "", "  Second"}));
    EXPECT_EQ(Column(kColBank)[4], "  Bank B");
    int empty = 0;
    for (long row = 0; row < list.GetItemCount(); ++row)
        empty += list.GetSortedItem(row)->IsEmpty() ? 1 : 0;
    EXPECT_EQ(empty, 6);
    EXPECT_TRUE(list.HasFlag(wxLC_HRULES));
    TestSupport::SaveScreenshot(*m_frame, "filelist-organize");

    // The second argument overrides the first as far as empty locations go: just the two files
    // remain, and the rule lines between rows go with the empty rows.
    Refill(true, true);
    EXPECT_EQ(Column(kColName), (std::vector<std::string>{"  First", "  Second"}));
    EXPECT_FALSE(list.HasFlag(wxLC_HRULES));
}

TEST_F(FileListCtrlTest, SpacerRowsFollowAFileOfFourLocations) {
    SModel model = SampleModel();
    AddSample(model, 0, 10, "Wide");
    // Has to be set before ShowList takes the model. A value of 4 at location 10 makes the file
    // cover locations 10 to 13: one base row and three spacers.
    model.File({0, 0, 10})->attrUser = 4;
    ShowList(model);
    Quarn::FileManager::View::SConfig config = Config();
    config.m_dazuzezoHack = true;
    m_frame->List().SetConfig(config);
    Refill(true);
    CFileListCtrl& list = m_frame->List();
    const auto names = Column(kColName);
    const auto versions = Column(kColVersion);
    const auto sizes = Column(kColSize);
    const auto dates = Column(kColDate);
    for (long row = 10; row <= 13; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(Column(kColEntry)[row], std::to_string(row + 1));
        EXPECT_EQ(names[row], "  Wide");
        // Spacers repeat the name and carry their own entry number, but leave version, size and
        // date blank. Hence each of the three texts must be empty exactly when the row is a
        // spacer.
        const bool spacer = row > 10;
        EXPECT_EQ(list.GetSortedItem(row)->IsSpacer(), spacer);
        EXPECT_EQ(versions[row].empty(), spacer);
        EXPECT_EQ(sizes[row].empty(), spacer);
        EXPECT_EQ(dates[row].empty(), spacer);
    }
    EXPECT_TRUE(list.GetSortedItem(10)->HasSpacers());
    // These two are asked by location, not by row. In the first bank of an organize refill both
    // numbers agree.
    EXPECT_TRUE(list.IsBaseEntry({0, 0, 10}));
    EXPECT_TRUE(list.IsSpacerEntry({0, 0, 12}));

    // Clicking the second spacer selects the whole group and tells the pane once.
    m_frame->events.clear();
    Click(RowPoint(12));
    ASSERT_TRUE(TestSupport::RunEventsUntil([&] { return HeardEvent("selected 12"); }));
    std::vector<int> selected;
    list.GetSelectedIndices(selected);
    EXPECT_EQ(selected, (std::vector<int>{10, 11, 12, 13}));
    // The list extends the selection to rows 10, 11 and 13 in answer to the click. That must not
    // repeat the notice for row 12.
    EXPECT_EQ(std::count(m_frame->events.begin(), m_frame->events.end(), "selected 12"), 1);
    TestSupport::SaveScreenshot(*m_frame, "filelist-spacer-group");
}

TEST_F(FileListCtrlTest, KeysGiveTheirEventsAndArrowsOneDelayedActivation) {
    SModel model = SampleModel();
    for (uint32_t location = 0; location < 10; ++location)
        AddSample(model, 0, location, "Sound " + std::to_string(location));
    ShowList(model);
    CFileListCtrl& list = m_frame->List();
    Quarn::FileManager::View::SConfig config = Config();
    config.m_setFocus = true;
    list.SetConfig(config);
    list.SetLoadOnArrowKeys(true);
    // Gives the list the focus for the simulated keys and a known starting row. The events of this
    // click are dropped below, before counting starts.
    Click(RowPoint(0));
    ASSERT_TRUE(list.IsSelected(0));
    m_frame->events.clear();

    // When the list heard each key, and when the pane heard the activation.
    using Clock = std::chrono::steady_clock;
    Clock::time_point lastKey, activated;
    list.Bind(wxEVT_CHAR, [&](wxKeyEvent& event) {
        lastKey = Clock::now();
        // Handlers bound later run first. Without Skip the key would end here, and neither the
        // list's own handling nor the toolkit's would move the selection. The frame's handler
        // below skips for the same reason.
        event.Skip();
    });
    m_frame->Bind(EVT_FILELISTCTRL_ITEM_ACTIVATED, [&](wxCommandEvent& event) {
        activated = Clock::now();
        event.Skip();
    });
    // Sent without settling in between, so the presses follow each other faster than the delay
    // runs out. Five steps from row 0 end at row 5.
    for (int press = 0; press < 5; ++press)
        m_input.Char(WXK_DOWN);
    ASSERT_TRUE(TestSupport::RunEventsUntil([&] { return HeardEvent("activated 0"); }));
    EXPECT_TRUE(list.IsSelected(5)) << "the toolkit moved the selection";
    EXPECT_GE(activated - lastKey, std::chrono::milliseconds(kActivateDelay));
    const auto heard = [&](const std::string& name) {
        return std::count(m_frame->events.begin(), m_frame->events.end(), name);
    };
    // Waits by running events, as a plain sleep would keep a pending timer from firing. If each
    // key had its own activation, the surplus ones would arrive in this time and raise the count
    // above 1.
    TestSupport::RunEventsUntil([&] { return Clock::now() - lastKey > std::chrono::milliseconds(800); });
    EXPECT_EQ(heard("activated 0"), 1);

    // With Shift, or without arrow-key loading, nothing is activated.
    m_frame->events.clear();
    Key(WXK_DOWN, wxMOD_SHIFT);
    list.SetLoadOnArrowKeys(false);
    Key(WXK_DOWN);
    const Clock::time_point quiet = Clock::now();
    TestSupport::RunEventsUntil([&] { return Clock::now() - quiet > std::chrono::milliseconds(600); });
    EXPECT_EQ(heard("activated 0"), 0);

    m_frame->events.clear();
    Key(WXK_F5);
    Key(WXK_DELETE);
    // Waiting for the second key's event is enough: F5 was sent before it, so its event is
    // expected to be there already.
    ASSERT_TRUE(TestSupport::RunEventsUntil([&] { return HeardEvent("delete 0"); }));
    EXPECT_TRUE(HeardEvent("refresh 0"));

    // Read before Escape empties the selection, because the last selected row names the toolkit's
    // notice. If that is row 7, the record must read "deselected 7", "deselected 0". The assertion
    // guards back(), which needs a non-empty vector.
    std::vector<int> selected;
    list.GetSelectedIndices(selected);
    ASSERT_FALSE(selected.empty());
    m_frame->events.clear();
    Key(WXK_ESCAPE);
    ASSERT_TRUE(TestSupport::RunEventsUntil([&] { return HeardEvent("deselected 0"); }));
    EXPECT_EQ(list.GetSelectedItemCount(), 0);
    // The toolkit's notice of the last row, then the list's own.
    EXPECT_EQ(m_frame->events,
              (std::vector<std::string>{"deselected " + std::to_string(selected.back()), "deselected 0"}));
    // Nothing to delete now.
    Key(WXK_DELETE);
    // The earlier "delete 0" was cleared before Escape, so a match here could come from this key
    // press alone.
    EXPECT_FALSE(HeardEvent("delete 0"));
}

// The entries of a menu as "id text [enabled]", separators as "-", submenus indented.
std::vector<std::string> Entries(const wxMenu& menu, const std::string& indent = "") {
    std::vector<std::string> entries;
    for (const wxMenuItem* item : menu.GetMenuItems()) {
        if (item->IsSeparator()) {
            entries.push_back(indent + "-");
            continue;
        }
        // Ids the toolkit hands out itself are negative and may differ between runs; they are
        // written as -1 to keep the expected lists stable. The label comes without mnemonics and
        // accelerators.
        entries.push_back(indent + std::to_string(item->GetId() >= 0 ? item->GetId() : -1) + " " +
                          Text(item->GetItemLabelText()) + (item->IsEnabled() ? "" : " (off)"));
        if (item->GetSubMenu())
            for (const std::string& sub : Entries(*item->GetSubMenu(), indent + "  "))
                entries.push_back(sub);
    }
    return entries;
}

TEST_F(FileListCtrlTest, PopupMenuOffersWhatTheSelectionAllows) {
    ShowList(StringsAndBrass());
    CFileListCtrl& list = m_frame->List();
    Quarn::FileManager::View::SConfig config = Config();
    config.m_setFocus = true;
    config.m_duplicate = true;
    list.SetConfig(config);

    Click(RowPoint(0));
    EXPECT_EQ(Entries(*list.BuildPopupMenu()),
              (std::vector<std::string>{"20024 Select In Instrument", "-", "20020 Upload...",
                                        "20023 Download... (off)", "20033 Restore (off)", "-",
                                        "20022 Rename...", "20032 Duplicate", "-", "20021 Delete"}));
    m_pane->missing["Strings"] = 1;
    // The menu is built anew on each call, so the changed count shows at once. Index 4 is Restore
    // because the separator at index 1 counts too.
    EXPECT_EQ(Entries(*list.BuildPopupMenu())[4], "20033 Restore");

    // A menu chosen from sends its event; Delete only for a deletable selection.
    wxCommandEvent choice(wxEVT_MENU, CFileListCtrl::kMenuUpload);
    list.GetEventHandler()->ProcessEvent(choice);
    ASSERT_TRUE(TestSupport::RunEventsUntil([&] { return HeardEvent("upload 0"); }));

    // In downloading mode a queued selection offers to leave the queue.
    Quarn::Protocol::FileTransfer::CFile queued = *list.GetSortedItem(0);
    queued.SetFlag(Quarn::Protocol::FileTransfer::CFile::kQueued);
    list.RefreshFile(queued);
    list.SetDownloading(true);
    EXPECT_EQ(Entries(*list.BuildPopupMenu()),
              (std::vector<std::string>{"20027 Delete From Download Queue"}));
    list.SetDownloading(false);
    Refill(false);

    // A right click beside the rows deselects first; the menu then offers Download only.
    wxRect last;
    // A point 40 pixels below the last row hits the list but no row, provided the window has that
    // much free space under its rows.
    list.GetItemRect(list.GetItemCount() - 1, last);
    const wxPoint beside = list.ClientToScreen(wxPoint(60, last.GetBottom() + 40));
    std::vector<std::string> shown;
    // A popup menu keeps its own event loop until it is dismissed, so the test could not close it
    // after the click. The timer, started when the menu opens, sends Escape from within that loop.
    wxTimer close;
    close.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { m_input.Char(WXK_ESCAPE); });
    list.Bind(wxEVT_MENU_OPEN, [&](wxMenuEvent& event) {
        // The entries are copied while the menu exists, and just from the first menu that opens;
        // the event may also come without a menu.
        if (event.GetMenu() && shown.empty())
            shown = Entries(*event.GetMenu());
        close.StartOnce(100);
        event.Skip();
    });
    Click(beside, wxMOUSE_BTN_RIGHT);
    ASSERT_TRUE(TestSupport::RunEventsUntil([&] { return !shown.empty(); }));
    EXPECT_EQ(list.GetSelectedItemCount(), 0);
    EXPECT_EQ(shown[2], "20020 Upload... (off)");
    EXPECT_EQ(shown[3], "20023 Download...");
}

TEST_F(FileListCtrlTest, RelinkSubmenusNameTheDependencyOfEachSlot) {
    SModel model = SampleModel();
    model.partitions[kPrograms].info.depsSupported = true;
    AddSample(model, 0, 0, "Strings");
    model.AddFile({kPrograms, 0, 0}, "Evening", std::vector<uint8_t>(10, 7));
    model.AddFile({kPrograms, 0, 1}, "Morning", std::vector<uint8_t>(10, 7));
    Connect(model);
    // An assertion that fails inside Connect leaves Connect alone. This check ends the test as
    // well, before it uses the manager.
    ASSERT_FALSE(HasFatalFailure());
    // The element index is the slot: slot 0 points at the sample "Strings" and slot 1 at no
    // location. They become "A:  Strings" and "B:  (No sound)" in the submenu. "Morning" is given
    // no dependencies.
    std::vector<SDepSpec> deps(2);
    deps[0] = SDepSpec(SFileSpec(kSampLib, 0, 0));
    deps[0].status = 0;
    deps[1].partition = kSampLib;
    deps[1].status = 3;
    ASSERT_EQ(m_manager->GetPartition(kPrograms)->PostExec_SetDeps(
                  {kPrograms, 0, 0}, Quarn::Protocol::FileTransfer::CFile::kDepsValid, deps),
              0);
    m_pane = std::make_unique<CTestPane>(*m_manager, kPrograms);
    m_frame = new CListFrame({m_pane.get()}, wxPoint(0, 0), wxSize(900, 300));
    CFileListCtrl& list = m_frame->List();
    Quarn::FileManager::View::SConfig config;
    Quarn::Product::Get()->GetPartition(kPrograms)->GetConfig(m_pane->Partition().GetInfo(), 4, config);
    ASSERT_TRUE(config.m_hasDeps);
    list.SetConfig(config);
    list.RefreshProps(m_pane->Props());
    const wxArrayString headers = Headers();
    list.RefreshList(&headers, m_pane->Partition().GetFileListConst(), false, false);
    list.Enable(true);
    m_frame->Show();

    list.SelectIndices({0}, true);
    EXPECT_EQ(Entries(*list.BuildPopupMenu()),
              (std::vector<std::string>{
                  "20024 Select In Instrument", "-", "20020 Upload...", "20031 Upload To Bundle...",
                  "20023 Download... (off)", "20033 Restore (off)", "-", "-1 Relink Samp Lib",
                  "  25000 A:  Strings", "  25001 B:  (No sound)", "20022 Rename...", "-", "20021 Delete"}));
    list.SelectIndices({1}, true);
    const auto entries = Entries(*list.BuildPopupMenu());
    // Index 8 is the first line of the submenu, as its parent entry stands at index 7.
    EXPECT_EQ(entries[8], "  25000 A:  (For entire selection)");

    // The slot travels in the menu id: 25000 + 1 stands for slot 1, and the pane hears "relink dep
    // 1".
    wxCommandEvent choice(wxEVT_MENU, CFileListCtrl::kMenuRelinkDep + 1);
    list.GetEventHandler()->ProcessEvent(choice);
    ASSERT_TRUE(TestSupport::RunEventsUntil([&] { return HeardEvent("relink dep 1"); }));
}

} // namespace
