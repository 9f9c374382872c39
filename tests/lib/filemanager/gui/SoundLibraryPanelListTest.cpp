// The sound-library panel's list beside a partition panel of the simulated instrument: its
// columns, its rows with cache and instrument marks, the status of downloads kept up to date
// while they run, sorting by a clicked header, the delayed search and the selection's buttons.
#include "lib/filemanager/gui/Colors.h"
#include "lib/filemanager/gui/SoundLibraryButton.h"
#include "lib/filemanager/gui/SoundLibraryFormat.h"
#include "lib/widget/TabBarButton.h"
#include "tests/lib/filemanager/gui/SoundLibraryPanelFixture.h"
#include "tests/lib/filemanager/gui/Theme.h"

#include <wx/choice.h>
#include <wx/settings.h>
#include <wx/srchctrl.h>
#include <wx/stattext.h>

#include <functional>

namespace FileManagerGuiTest {
namespace {

using SReply = TestSupport::CHttpsServer::SReply;
using Strings = std::vector<std::string>;

// Joins title, width and alignment of a column into one string, so that a single comparison covers
// all three. A column without a title gives a leading space: " 0 left" is an untitled column of
// width 0.
std::string Header(const wxListView& list, int col) {
    wxListItem item;
    // The list fills in only the fields named in the mask, so it has to be set before GetColumn.
    // The width in the result comes from GetColumnWidth, not from this item.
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
    // Id and column address the cell, and the mask asks for its image alone. All three must be set
    // before GetItem, which reads them from the item and writes its answer into it.
    item.SetId(row);
    item.SetColumn(col);
    item.SetMask(wxLIST_MASK_IMAGE);
    list.GetItem(item);
    return item.GetImage();
}

// Pins the rounding and the unit limits of the two text functions with values on either side of
// each limit. Both take a kB as 1024 bytes.
TEST(SoundLibraryFormatTest, SizesAndDownloadProgressRead) {
    struct SSize {
        int64_t bytes;
        const char* text;
    };
    // Kilobytes are cut, not rounded: 5000 / 1024 is 4.88 and reads "4 kB". Megabytes start at
    // 1025 kB: 1049599 bytes is one byte short of 1025 * 1024 and still reads "1024 kB", while
    // 1049600 reads "1 MB".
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
    // With a known size the text is a percentage, 500000 of 2000000 being 25%. A size of 0 or -1
    // leaves nothing to divide by, so the received amount is shown instead. Here megabytes start
    // at 1000 kB: 1023999 bytes is just under 1000 * 1024 and reads "999 kB", 1024000 reads "1.0
    // MB".
    for (const SProgress& c :
         {SProgress{500000, 2000000, "Downloading... (25%)"}, SProgress{0, 3145728, "Downloading... (0%)"},
          SProgress{900 * 1024, 0, "Downloading... 900 kB"}, SProgress{1536000, 0, "Downloading... 1.5 MB"},
          SProgress{1023999, -1, "Downloading... 999 kB"}, SProgress{1024000, 0, "Downloading... 1.0 MB"}})
        EXPECT_EQ(Text(downloadingText(c.received, c.size)), c.text) << c.received << " of " << c.size;
}

TEST_F(SoundLibraryPanelTest, SampleRowsShowCatalogueOrderWithCacheAndInstrumentMarks) {
    Open({"Lead", "Warm Strings 1.00"});
    // The file is written straight into the cache folder, which exists as a path only once Open
    // has created the library. UpdateList then makes the rows look at the cache again.
    PutInCache("Cello.vsmp");
    m_sl->UpdateList();
    const wxListView& list = m_sl->GetList();
    ASSERT_EQ(list.GetColumnCount(), 7);
    Strings headers;
    // Stops before the seventh column, the status: its width depends on the space left in the
    // list, so it has no fixed value to compare with.
    for (int col = 0; col < 6; ++col)
        headers.push_back(Header(list, col));
    EXPECT_EQ(headers, (Strings{"Cache 40 centre", "Inst 40 centre", "Name 175 left", "Version 70 centre",
                                " 0 left", "Size 70 right"}));
    EXPECT_EQ(Column(CSoundLibraryPanel::kColName), (Strings{"Warm Strings", "Lead", "Cello", "Air Pad"}));
    // Only an older version of Warm Strings is on the instrument.
    EXPECT_EQ(Column(CSoundLibraryPanel::kColVersion), (Strings{"2.00*", "1.00", "1.00", "1.00"}));
    EXPECT_EQ(Column(CSoundLibraryPanel::kColSize), (Strings{"3 MB", "3 MB", "3 MB", "7 kB"}));
    EXPECT_EQ(Column(CSoundLibraryPanel::kColStatus), (Strings{"", "", "", ""}));
    // Row 2 is Cello, the one cached sound, and row 1 is Lead, the one held in its catalogue
    // version. Warm Strings in row 0 gets no instrument mark, because 1.00 is held and the
    // catalogue offers 2.00; the star after its version tells of that instead.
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

TEST_F(SoundLibraryPanelTest, PianoRowsOfferTheirFileVariantsInTheSizeRow) {
    // Set before Open, which ends by refreshing the partition and so fills the panel from these
    // categories.
    m_view.categories = {{"Grands", kGrands}};
    Open({}, 64ull << 20, "Zezud");
    const wxListView& list = m_sl->GetList();
    EXPECT_EQ(Header(list, CSoundLibraryPanel::kColSizeDescription), " 24 left");
    EXPECT_TRUE(m_sl->GetSizeRow().IsShown());
    EXPECT_EQ(Column(CSoundLibraryPanel::kColName), (Strings{"Concert Grand", "Upright", "Felt"}));
    EXPECT_EQ(Column(CSoundLibraryPanel::kColSizeDescription), (Strings{"sml", "", "xs"}));

    // Lists what the user sees of the size row, left to right: the label if shown, then each
    // visible button with its state. Hidden buttons are left out, so a sound without a choice of
    // sizes gives an empty list.
    const auto shownSizes = [&] {
        Strings shown;
        if (m_sl->GetSizeLabel().IsShown())
            shown.push_back("Size:");
        for (size_t i = 0; i < CSoundLibraryPanel::kSizeButtonCnt; ++i) {
            Quarn::Widget::CTabBarButton& button = m_sl->GetSizeButton(i);
            if (button.IsShown())
                shown.push_back(Text(button.GetLabel()) + (button.IsActive() ? " (active)" : ""));
        }
        return shown;
    };
    struct SCase {
        const char* sound;
        Strings sizes;
    };
    // The first variant is active until another is chosen. Upright has a single file, so even the
    // label is hidden. Felt has six files in the catalogue but shows five buttons; "xxl" gets
    // none. The catalogue's 1025 kB for the middle Concert Grand reads "1 MB", by the limit tested
    // above.
    for (const SCase& c :
         {SCase{"Concert Grand", {"Size:", "sml - 512 kB (active)", "med - 1 MB", "lrg - 4 MB"}},
          SCase{"Upright", {}},
          SCase{"Felt",
                {"Size:", "xs - 100 kB (active)", "sml - 100 kB", "med - 100 kB", "lrg - 100 kB",
                 "xl - 100 kB"}}}) {
        ClickRow(RowOf(c.sound));
        EXPECT_EQ(shownSizes(), c.sizes) << c.sound;
    }

    // A size button chooses the variant that the row shows.
    ClickRow(RowOf("Concert Grand"));
    // Buttons count from 0 in the order of the files, so 2 is "lrg", the same index that
    // selectedFile holds afterwards. The row's description and size must follow the choice without
    // a refresh by the test.
    TestSupport::ClickAndWait(m_sl->GetSizeButton(2));
    EXPECT_EQ(shownSizes(), (Strings{"Size:", "sml - 512 kB", "med - 1 MB", "lrg - 4 MB (active)"}));
    EXPECT_EQ(Text(list.GetItemText(0, CSoundLibraryPanel::kColSizeDescription)), "lrg");
    EXPECT_EQ(Text(list.GetItemText(0, CSoundLibraryPanel::kColSize)), "4 MB");
    EXPECT_EQ(m_sl->GetSounds()[0].selectedFile, 2);
}

TEST_F(SoundLibraryPanelTest, TheSelectionEnablesTheButtonsAndIsReportedUpwards) {
    Open({});
    CMenuLog menu;
    m_sl->SetSoundLibraryMenu(&menu);
    std::vector<int> selected;
    // Collects the number carried by each selection event in order of arrival, so a missing or
    // doubled event shows up in the comparison below as well as a wrong number.
    m_panelFrame->Bind(EVT_SOUNDLIBRARYPANEL_ITEM_SELECTED,
                       [&](wxCommandEvent& event) { selected.push_back(event.GetInt()); });
    EXPECT_FALSE(m_sl->GetTransferButton().IsEnabled());
    EXPECT_FALSE(m_sl->GetSubstituteButton().IsEnabled());

    ClickRow(1);
    EXPECT_TRUE(m_sl->GetTransferButton().IsEnabled());
    EXPECT_TRUE(m_sl->GetSubstituteButton().IsEnabled());
    // With Ctrl the row joins the selection, making two. Any number of sounds can be transferred,
    // but a substitute needs exactly one, so that button goes off while the other stays on.
    ClickRow(2, true);
    EXPECT_TRUE(m_sl->GetTransferButton().IsEnabled());
    EXPECT_FALSE(m_sl->GetSubstituteButton().IsEnabled());
    EXPECT_EQ(selected, (std::vector<int>{1, 2}));
    EXPECT_EQ(menu.calls.back(), "substitute off");

    // Ctrl on a selected row takes it out again, so these two clicks empty the selection, and both
    // buttons go off.
    ClickRow(1, true);
    ClickRow(2, true);
    EXPECT_EQ(m_sl->GetList().GetSelectedItemCount(), 0);
    EXPECT_FALSE(m_sl->GetTransferButton().IsEnabled());
    EXPECT_FALSE(m_sl->GetSubstituteButton().IsEnabled());
    EXPECT_EQ(menu.calls.back(), "substitute off");

    // Without an instrument nothing can be transferred.
    m_view.connected = false;
    // A plain click selects the row as before; only the answer of the view differs, and the button
    // stays off in spite of a selection.
    ClickRow(0);
    EXPECT_FALSE(m_sl->GetTransferButton().IsEnabled());
    // The menu is a local of this test, while the panel lives until the tear-down. Unlinking it
    // keeps the panel from calling a destroyed object.
    m_sl->SetSoundLibraryMenu(nullptr);
}

TEST_F(SoundLibraryPanelTest, ThePanelShowsItselfForSoundPartitionsAndRebuildsOnlyOnChange) {
    Open({});
    // The first click sorts by name upwards, the second turns the order round, which puts Warm
    // Strings first and Air Pad last.
    ClickHeader(CSoundLibraryPanel::kColName);
    ClickHeader(CSoundLibraryPanel::kColName);
    ClickRow(0);
    const Strings sorted = Column(CSoundLibraryPanel::kColName);
    EXPECT_EQ(sorted, (Strings{"Warm Strings", "Lead", "Cello", "Air Pad"}));
    ASSERT_EQ(m_sl->GetList().GetFirstSelected(), 0);

    // The same partition and categories keep order and selection.
    RefreshPartition();
    EXPECT_EQ(Column(CSoundLibraryPanel::kColName), sorted);
    EXPECT_EQ(m_sl->GetList().GetFirstSelected(), 0);
    // A changed category rebuilds the list in catalogue order.
    m_view.categories = {{"Ensembles", kEnsembles}, {"Pads", MakeCategoryID(5, 1)}};
    // The view is only asked when the panel is told of a change. The catalogue's Pads bank has
    // category 5,0, so 5,1 matches nothing and Air Pad drops out. The rebuild also drops the
    // selection, hence -1.
    m_sl->OnPartitionChange();
    EXPECT_EQ(Column(CSoundLibraryPanel::kColName), (Strings{"Warm Strings", "Lead", "Cello"}));
    EXPECT_EQ(m_sl->GetList().GetFirstSelected(), -1);

    // Another partition hides the panel while an instrument is connected, not without one.
    m_view.partitionName = "Program";
    // Setting the name alone does nothing; this call makes the panel read it. The view still
    // reports an instrument, so the panel hides. The same call after the connection is gone shows
    // it again, without rows.
    m_sl->OnPartitionChange();
    EXPECT_FALSE(m_sl->IsShown());
    m_view.connected = false;
    m_sl->OnPartitionChange();
    EXPECT_TRUE(m_sl->IsShown());
    EXPECT_EQ(m_sl->GetList().GetItemCount(), 0);

    m_sl->SetPanelDisplayMode(CSoundLibraryPanel::kPanelDisplayModeHidden);
    EXPECT_FALSE(m_sl->IsShown());
    m_sl->SetPanelDisplayMode(CSoundLibraryPanel::kPanelDisplayModeShown);
    EXPECT_TRUE(m_sl->IsShown());
    EXPECT_FALSE(m_sl->GetTransferButton().IsEnabled());

    // The status column fills what the others leave, never narrower than 32 pixels.
    wxListView& list = m_sl->GetList();
    int others = 0;
    for (int col = 0; col < 6; ++col)
        others += list.GetColumnWidth(col);
    // The six other columns are summed as they stand, and the status column gets the rest of the
    // client width.
    EXPECT_EQ(list.GetColumnWidth(6), std::max(32, list.GetClientSize().x - others));
    // The two panels share the frame equally, so the list gets less than 350 pixels. The fixed
    // columns alone take 40 + 40 + 175 + 70 + 70 = 395, which leaves nothing over and brings the
    // lower limit of 32 into play. The resize is handled through events, so the width is waited
    // for.
    m_panelFrame->SetSize(wxSize(700, 500));
    EXPECT_TRUE(TestSupport::RunEventsUntil([&] { return list.GetColumnWidth(6) == 32; }))
        << list.GetColumnWidth(6);
}

TEST_F(SoundLibraryPanelTest, AChangedBankOfALinkedPaneRefillsThePanel) {
    Open({});
    CLibrarianCtrl& pane = *m_panel->GetPane(CPartitionCtrl::kPaneLeft);
    // SetSelection changes the choice without sending an event, so the event of a user's pick is
    // built by hand and passed to the control's handlers.
    const auto choose = [&](int selection) {
        wxChoice& choice = pane.GetBankChoice();
        choice.SetSelection(selection);
        wxCommandEvent event(wxEVT_CHOICE, choice.GetId());
        event.SetEventObject(&choice);
        event.SetInt(selection);
        choice.GetEventHandler()->ProcessEvent(event);
    };
    struct SCase {
        const char* how;
        std::function<void()> change;
    };
    const Strings all{"Warm Strings", "Lead", "Cello", "Air Pad"};
    // Three ways to change the bank, each run twice. With the pane unlinked the rows must stay as
    // they were, which shows that the link is what carries the news; once linked, the same change
    // must refill the panel, even though the bank number is the one already set.
    for (const SCase& c :
         {SCase{"chooser", [&] { choose(0); }}, SCase{"by program", [&] { pane.SetBank(1); }},
          SCase{"bank list", [&] { pane.BankSelectionChanged(0); }}}) {
        // The instrument side now shows only pads: nothing tells the panel until the bank changes.
        m_view.categories = {{"Pads", kPads}};
        pane.ConnectSoundLibraryPanel(nullptr);
        c.change();
        EXPECT_EQ(Column(CSoundLibraryPanel::kColName), all) << c.how;
        pane.ConnectSoundLibraryPanel(m_sl);
        c.change();
        EXPECT_EQ(Column(CSoundLibraryPanel::kColName), (Strings{"Air Pad"})) << c.how;
        m_view.categories = {{"Ensembles", kEnsembles}, {"Pads", kPads}};
        // Brings back all four rows for the next case. It is asserted, since the next case first
        // checks that these rows stay unchanged.
        m_sl->OnPartitionChange();
        ASSERT_EQ(Column(CSoundLibraryPanel::kColName), all) << c.how;
    }
    pane.ConnectSoundLibraryPanel(nullptr);
}

TEST_F(SoundLibraryPanelTest, HeaderClicksSortAndMarkTheSortedColumn) {
    Open({"Cello"});
    PutInCache("Lead.vsmp");
    m_sl->UpdateList();
    const auto headers = [&] {
        Strings texts;
        // Cache, Name and Size are the columns clicked in this test. Reading all three shows that
        // the arrow sits on one column only and leaves the one sorted before.
        for (int col : {0, 2, 5}) {
            wxListItem item;
            item.SetMask(wxLIST_MASK_TEXT);
            m_sl->GetList().GetColumn(col, item);
            texts.push_back(Text(item.GetText()));
        }
        return texts;
    };
    struct SCase {
        int col;
        Strings names;
        Strings headers;
    };
    // The stored sort column starts as "Cache", ascending: the first click on it sorts descending.
    for (const SCase& c :
         {SCase{0, {"Lead", "Warm Strings", "Cello", "Air Pad"}, {"Cache ▼", "Name", "Size"}},
          SCase{2, {"Air Pad", "Cello", "Lead", "Warm Strings"}, {"Cache", "Name ▲", "Size"}},
          SCase{2, {"Warm Strings", "Lead", "Cello", "Air Pad"}, {"Cache", "Name ▼", "Size"}},
          SCase{5, {"Air Pad"}, {"Cache", "Name", "Size ▲"}}}) {
        ClickHeader(c.col);
        const Strings names = Column(CSoundLibraryPanel::kColName);
        if (c.col == 0) {
            // Ties keep no defined order: only the cached row is placed.
            EXPECT_EQ(names.front(), "Lead");
        } else if (c.col == 5) {
            // The other three sounds are 3072 kB each and so tie; only Air Pad with its 7 kB has a
            // certain place.
            EXPECT_EQ(names.front(), c.names.front());
        } else {
            EXPECT_EQ(names, c.names) << c.col;
        }
        EXPECT_EQ(headers(), c.headers) << c.col;
    }
    // A rebuild shows plain headers; the next click on the last column reverses it.
    m_view.categories = {{"Ensembles", kEnsembles}};
    // The rebuild removes the arrow but not the stored column and direction. Size was last sorted
    // upwards, so the next click on it sorts downwards instead of starting afresh.
    m_sl->OnPartitionChange();
    EXPECT_EQ(headers(), (Strings{"Cache", "Name", "Size"}));
    ClickHeader(5);
    EXPECT_EQ(headers(), (Strings{"Cache", "Name", "Size ▼"}));
}

TEST_F(SoundLibraryPanelTest, TypingInTheSearchFieldFiltersAfterAPauseAndEscapeClearsIt) {
    Open({});
    // The click gives the field the keyboard focus that the typed keys need.
    TestSupport::ClickAndWait(m_sl->GetSearch());
    // Odd capitals in two portions: the search ignores case, finds text inside a name, and takes
    // both portions as one word, "eLLo" matching Cello.
    Type("eLL");
    Type("o");
    ASSERT_TRUE(TestSupport::RunEventsUntil([&] { return m_sl->GetList().GetItemCount() == 1; }));
    EXPECT_EQ(Column(CSoundLibraryPanel::kColName), (Strings{"Cello"}));
    EXPECT_TRUE(m_sl->IsSearchActive());
    // Leaves time for a search timer that might still be running; a late second run must not
    // change the result.
    Pump(400);
    EXPECT_EQ(Column(CSoundLibraryPanel::kColName), (Strings{"Cello"}));

    // Escape both empties the field and ends the search, so all four rows return.
    m_input.Char(WXK_ESCAPE);
    ASSERT_TRUE(TestSupport::RunEventsUntil([&] { return m_sl->GetList().GetItemCount() == 4; }));
    EXPECT_FALSE(m_sl->IsSearchActive());
}

TEST_F(SoundLibraryPanelTest, DownloadStatusIsRefreshedWhileDownloadsRun) {
    Open({});
    // The server holds the reply for Lead until OpenGate, which keeps the download running as long
    // as the test needs. Cello is served at once, so only its place behind Lead keeps it waiting.
    Serve("Lead.vsmp", SReply::kHeld);
    Serve("Cello.vsmp");
    const wxListView& list = m_sl->GetList();
    const auto status = [&](const char* name) {
        return Text(list.GetItemText(RowOf(name), CSoundLibraryPanel::kColStatus));
    };
    // Bold marks a download that is running or queued; it goes when the download ends, whether
    // done or failed.
    const auto bold = [&](const char* name) {
        return list.GetItemFont(RowOf(name)).GetWeight() == wxFONTWEIGHT_BOLD;
    };
    const CColors& colors = CColors::S_Get();

    // A download the server refuses (it does not serve Air Pad).
    ClickRow(RowOf("Air Pad"));
    TestSupport::ClickAndWait(m_sl->GetCacheButton());
    // The failure may be reported a moment before its download stops counting as running.
    EXPECT_TRUE(TestSupport::RunEventsUntil([&] {
        // Refreshing on every poll keeps the wait independent of when the panel's own timer runs.
        m_sl->UpdateList();
        return status("Air Pad") == "Download Fail" && !bold("Air Pad");
    })) << status("Air Pad")
        << (bold("Air Pad") ? ", bold" : "");
    // The warning colour replaces the row's alternating background.
    EXPECT_EQ(list.GetItemBackgroundColour(RowOf("Air Pad")), colors.Get(CColors::kWarningRow));

    // One download held by the server, one queued behind it.
    ClickRow(RowOf("Lead"));
    // Lead was selected first and stands above Cello, and it is the one that downloads first.
    ClickRow(RowOf("Cello"), true);
    TestSupport::ClickAndWait(m_sl->GetCacheButton());
    // Asking for downloads does not refresh the rows; the next refresh does (a partition state,
    // a header click), and the refresh timer keeps them current from the first refresh that
    // sees a download running.
    ASSERT_TRUE(TestSupport::RunEventsUntil([&] {
        m_sl->UpdateList();
        return status("Lead") == "Downloading... (0%)";
    }));
    EXPECT_EQ(status("Cello"), "Queued");
    EXPECT_TRUE(bold("Lead"));
    EXPECT_TRUE(bold("Cello"));
    // The new batch forgot the failure.
    EXPECT_EQ(status("Air Pad"), "");
    // Air Pad is row 3, an odd one, and gets its usual background back with the cleared status.
    EXPECT_EQ(list.GetItemBackgroundColour(RowOf("Air Pad")), colors.Get(CColors::kOddRow));
    // Time for the panel's timer to refresh the rows several times; with the gate closed the
    // progress must stay at 0%.
    Pump(500);
    EXPECT_EQ(status("Lead"), "Downloading... (0%)");

    m_server.OpenGate();
    // Unlike the waits above, this one never calls UpdateList: the rows can only reach "Download
    // Done" through the panel's own refreshing.
    ASSERT_TRUE(TestSupport::RunEventsUntil(
        [&] { return status("Lead") == "Download Done" && status("Cello") == "Download Done"; }));
    EXPECT_FALSE(bold("Lead"));
    // The finished files now lie in the cache, so both rows carry its mark; the failed Air Pad
    // left nothing there.
    EXPECT_EQ(Image(list, RowOf("Lead"), 0), 1);
    EXPECT_EQ(Image(list, RowOf("Cello"), 0), 1);
    EXPECT_EQ(Image(list, RowOf("Air Pad"), 0), -1);
}

TEST_F(SoundLibraryPanelTest, LightAndDarkAppearance) {
    // Skipping before Open leaves no panel behind; the tear-down finds m_sl null and passes over
    // that part.
    if (!kThemeSwitchRuns)
        GTEST_SKIP() << "no theme switch under ThreadSanitizer";
    Open({"Lead"});
    PutInCache("Cello.vsmp");
    ClickRow(RowOf("Lead"));
    // Light comes first and dark second, so the dark pass is a real switch with the panel already
    // on screen.
    for (const bool dark : {false, true}) {
        ASSERT_TRUE(SwitchTheme(dark));
        Settle();
        EXPECT_EQ(CColors::S_Get().IsDark(), dark);
        EXPECT_EQ(m_sl->GetTransferButton().IsDark(), dark);
        // Row 2 is Cello, an even row outside the selection, so it shows the plain background of
        // the current theme.
        EXPECT_EQ(m_sl->GetList().GetItemBackgroundColour(2), CColors::S_Get().Get(CColors::kEvenRow));
        // The partition panel's status strip under its panes follows as well.
        const wxWindow& strip = *m_panel->FindWindow(CPartitionCtrl::kIdUsageText)->GetParent();
        EXPECT_EQ(strip.GetBackgroundColour(), wxSystemSettings::GetColour(wxSYS_COLOUR_LISTBOX)) << dark;
        EXPECT_FALSE(TestSupport::SaveScreenshot(*m_panelFrame, dark ? "soundlibrary-panel-dark"
                                                                     : "soundlibrary-panel-light")
                         .empty());
    }
    // The loop ends in dark; light is put back for the tests that run after this one.
    ASSERT_TRUE(SwitchTheme(false));
}

} // namespace
} // namespace FileManagerGuiTest
