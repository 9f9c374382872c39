// What the sound-library panel does when its buttons, popup menu and rows are used beside a
// partition panel of the simulated instrument: the refusals with their messages, transfers of
// cached and downloaded sounds into the instrument, a substitution, caching, and the results
// that come back from the sound library's job thread.
#include "lib/filemanager/gui/LibrarianCtrl.h"
#include "lib/filemanager/gui/SoundLibraryButton.h"
#include "lib/filemanager/replace/Replace.h"
#include "lib/product/Product.h"
#include "tests/lib/filemanager/gui/SoundLibraryPanelFixture.h"
#include "tests/lib/soundlibrary/LoggedStatus.h"

#include <gtk/gtk.h>
#include <wx/menu.h>

#include <algorithm>
#include <optional>

namespace FileManagerGuiTest {
namespace {

using Strings = std::vector<std::string>;
using SReply = TestSupport::CHttpsServer::SReply;

constexpr uint64_t kMiB = 1048576;

// The entries of a menu as "id text", "(off)" when disabled, separators as "-", submenus indented.
Strings Entries(const wxMenu& menu, const std::string& indent = "") {
    Strings entries;
    for (const wxMenuItem* item : menu.GetMenuItems()) {
        if (item->IsSeparator()) {
            entries.push_back(indent + "-");
            continue;
        }
        entries.push_back(indent + std::to_string(item->GetId()) + " " + Text(item->GetItemLabelText()) +
                          (item->IsEnabled() ? "" : " (off)"));
        if (item->GetSubMenu())
            for (const std::string& sub : Entries(*item->GetSubMenu(), indent + "  "))
                entries.push_back(sub);
    }
    return entries;
}

class SoundLibraryActionsTest : public SoundLibraryPanelTest {
protected:
    std::string Model() const { return Text(Quarn::Product::Get()->GetName()); }
    // Runs the action and answers the boxes it showed, as "caption|message".
    Strings BoxesOf(const std::function<void()>& action) {
        m_boxes.boxes.clear();
        action();
        Settle();
        return Boxes();
    }
    // Selects rows of the partition panel's left pane, each added to the selection.
    void SelectOnInstrument(const std::vector<long>& rows) {
        for (size_t i = 0; i < rows.size(); ++i)
            ClickPaneRow(Left(), rows[i], i > 0 ? wxMOD_CONTROL : wxMOD_NONE);
    }
    void SelectSounds(const std::vector<std::string>& names) {
        for (size_t i = 0; i < names.size(); ++i)
            ClickRow(RowOf(names[i]), i > 0);
    }
    // Selects the row, takes the entries of the popup it would show, and chooses the entry id
    // the way the menu reports a choice.
    Strings PopupChoose(long row, int id) {
        ClickRow(row);
        const Strings shown = Entries(*m_sl->BuildPopupMenu());
        wxCommandEvent choice(wxEVT_MENU, id);
        m_sl->GetEventHandler()->ProcessEvent(choice);
        Settle();
        return shown;
    }
    // Opens the popup menu with a right click on the row and clicks the entry with the mouse.
    // The menu runs its own modal loop, so the entry is clicked from inside it; answers the
    // entries the menu showed.
    Strings PopupClick(long row, int id) {
        wxListView& list = m_sl->GetList();
        Strings shown;
        wxMenu* opened = nullptr;
        bool clicked = false;
        const auto onOpen = [&](wxMenuEvent& event) {
            event.Skip();
            if (opened || !event.GetMenu())
                return;
            opened = event.GetMenu();
            shown = Entries(*opened);
            wxTheApp->CallAfter([&] {
                const wxMenuItem* item = opened->FindItem(id);
                // A missing entry closes the menu instead.
                if (!item) {
                    m_input.Char(WXK_ESCAPE);
                    return;
                }
                // The entry is clicked once the menu shows it in place and under the pointer.
                std::optional<wxPoint> last;
                const bool shown = TestSupport::RunEventsUntil([&] {
                    const std::optional<wxPoint> now = ScreenCentre(*item);
                    const bool still = now && now == last;
                    last = now;
                    return still;
                });
                EXPECT_TRUE(shown) << "entry " << id << " not shown";
                if (!shown) {
                    m_input.Char(WXK_ESCAPE);
                    return;
                }
                m_input.MouseMove(*last);
                GtkWidget* entry = item->GetMenuItem();
                EXPECT_TRUE(TestSupport::RunEventsUntil([&] {
                    return (gtk_widget_get_state_flags(entry) & GTK_STATE_FLAG_PRELIGHT) != 0;
                })) << "entry "
                    << id << " not under the pointer";
                m_input.MouseClick();
                clicked = true;
            });
        };
        list.Bind(wxEVT_MENU_OPEN, onOpen);
        wxRect rect;
        list.GetItemRect(row, rect);
        TestSupport::ClickAndWait(
            list, {.at = wxPoint(rect.x + 150, rect.y + rect.height / 2), .button = wxMOUSE_BTN_RIGHT});
        EXPECT_TRUE(opened) << "no menu";
        list.Unbind(wxEVT_MENU_OPEN, onOpen);
        EXPECT_TRUE(clicked) << id;
        Settle();
        return shown;
    }
    // Where the menu entry shows on the screen, once shown: the entry is drawn in its menu's window.
    static std::optional<wxPoint> ScreenCentre(const wxMenuItem& item) {
        GtkWidget* widget = item.GetMenuItem();
        if (!gtk_widget_get_mapped(widget))
            return std::nullopt;
        GtkAllocation area;
        gtk_widget_get_allocation(widget, &area);
        int x = 0;
        int y = 0;
        gdk_window_get_origin(gtk_widget_get_window(widget), &x, &y);
        if (area.width <= 1 || area.height <= 1)
            return std::nullopt;
        return wxPoint(x + area.x + area.width / 2, y + area.y + area.height / 2);
    }
    bool InCache(const std::string& file) {
        return m_library->FileExistsInCache(wxString::FromUTF8(Url(file)));
    }
};

// With the protocol manager's substitute feature, which carries out the panel's substitutions.
class SoundLibrarySubstituteTest : public SoundLibraryActionsTest {
protected:
    static void SetUpTestSuite() {
        SoundLibraryActionsTest::SetUpTestSuite();
        Quarn::FileManager::Feature::RegisterReplaceFeature();
    }
    static void TearDownTestSuite() {
        Quarn::FileManager::Feature::FeatureMakers() = {};
        SoundLibraryActionsTest::TearDownTestSuite();
    }
    void SetUp() override {
        SoundLibraryActionsTest::SetUp();
        m_features = Quarn::ProtocolManager::kFeatureReplace;
    }
};

TEST_F(SoundLibraryActionsTest, RefusedActionsShowTheirMessages) {
    Open({"Lead"}, 5 * kMiB);
    const std::string model = Model();
    EXPECT_EQ(
        BoxesOf([&] { m_sl->TransferSelectedFilesToKeyboard(); }),
        Strings{"|Select at least 1 file in the Sound Library that you want to transfer to the keyboard"});

    // Lead (on the instrument) and Cello, 3 MiB each, do not fit into 5 MiB together.
    SelectSounds({"Lead", "Cello"});
    EXPECT_EQ(BoxesOf([&] { TestSupport::ClickAndWait(m_sl->GetTransferButton()); }),
              Strings{"|Not enough available space in partition. 5 MB free. 6 MB required"});
    EXPECT_EQ(BoxesOf([&] { TestSupport::ClickAndWait(m_sl->GetSubstituteButton(), {.disabled = true}); }),
              Strings{});
    EXPECT_EQ(
        BoxesOf([&] { m_sl->SubstituteSelectedFile(); }),
        Strings{"Error|Select 1 file in Sound Library and 1 file on " + model + " to substitute sounds"});
    SelectSounds({"Lead"});
    EXPECT_EQ(
        BoxesOf([&] { TestSupport::ClickAndWait(m_sl->GetTransferButton()); }),
        Strings{
            "All selected files already exist on instrument|All selected files already exist on instrument"});

    // The instrument busy, and busy with downloads, as its file manager reports it.
    SelectOnInstrument({0});
    SelectSounds({"Air Pad"});
    m_panel->OnState(kSampLib, Quarn::FileManager::ICallback::kStateBusy, wxString());
    EXPECT_EQ(BoxesOf([&] { m_sl->TransferSelectedFilesToKeyboard(); }),
              Strings{"Info|Transfer file not available. " + model + " is busy"});
    for (const auto state :
         {Quarn::FileManager::ICallback::kStateBusy, Quarn::FileManager::ICallback::kStateBusyDownload}) {
        m_panel->OnState(kSampLib, state, wxString());
        EXPECT_EQ(BoxesOf([&] { m_sl->SubstituteSelectedFile(); }),
                  Strings{"Info|Substitute not available. " + model + " is busy"});
    }
    m_panel->OnState(kSampLib, Quarn::FileManager::ICallback::kStateReady, wxString());
    ASSERT_EQ(m_panel->GetFileManagerState(), Quarn::FileManager::ICallback::kStateReady);

    // One occupied and one empty location as targets.
    m_panel->SetExpanded(true);
    Settle();
    SelectOnInstrument({0, 3});
    ASSERT_EQ(m_panel->GetSelectionInclEmpty().size(), 2u);
    EXPECT_EQ(
        BoxesOf([&] { TestSupport::ClickAndWait(m_sl->GetTransferButton()); }),
        Strings{"|Mixing empty and occupied slots on keyboard is not valid as targets for file transfer"});

    PutInCache("Air Pad.vsmp");
    EXPECT_EQ(BoxesOf([&] { TestSupport::ClickAndWait(m_sl->GetCacheButton()); }),
              Strings{"All files already cached locally|All files already cached locally"});

    // Without an instrument only the status line hears of it.
    m_view.connected = false;
    EXPECT_EQ(BoxesOf([&] { m_sl->TransferSelectedFilesToKeyboard(); }), Strings{});
    EXPECT_TRUE(m_statusTexts.Heard("0 No instrument is connected"));
    EXPECT_EQ(BoxesOf([&] { m_sl->SubstituteSelectedFile(); }), Strings{});
    EXPECT_EQ(m_sl->GetTransferHelper().GetDownloadPendingCount(), 0u);
}

TEST_F(SoundLibraryActionsTest, SelectedSoundsGoToTheSelectedEmptyLocationsAfterTheirDownloads) {
    Open({"Lead"});
    // Both downloads wait at the server's gate, so that neither is done before the count below.
    Serve("Warm Strings 2.00.vsmp", SReply::kHeld);
    Serve("Air Pad.vsmp", SReply::kHeld);
    PutInCache("Cello.vsmp");
    m_panel->SetExpanded(true);
    Settle();
    SelectOnInstrument({3, 4});
    SelectSounds({"Warm Strings", "Cello", "Air Pad"});
    TestSupport::ClickAndWait(m_sl->GetTransferButton());
    EXPECT_EQ(Boxes(), Strings{});
    // The cached sound went at once to the second location; the other two wait for their files.
    EXPECT_EQ(m_sl->GetTransferHelper().GetDownloadPendingCount(), 2u);
    EXPECT_EQ(m_sl->GetTransferHelper().GetTotalPendingTransferSize("Samp Lib"),
              2 * 3072 * 1024 - 3072 * 1024 + 7 * 1024);
    ASSERT_TRUE(WaitForSim({"0/0 Lead", "0/4 Cello"})) << testing::PrintToString(SimNames());
    m_server.OpenGate();
    // The sound without a target went where the instrument put it, the first free location.
    const bool arrived = WaitForSim({"0/0 Lead", "0/1 Air Pad", "0/3 Warm Strings 2.00", "0/4 Cello"});
    ASSERT_TRUE(TestSupport::RunEventsUntil([&] { return m_manager->IsIdle(); }));
    ASSERT_TRUE(arrived) << testing::PrintToString(SimNames());
    EXPECT_EQ(m_sl->GetTransferHelper().GetDownloadPendingCount(), 0u);
    ASSERT_TRUE(TestSupport::RunEventsUntil([&] {
        return Text(m_sl->GetList().GetItemText(RowOf("Air Pad"), CSoundLibraryPanel::kColStatus)) ==
               "Download Done";
    }));
}

TEST_F(SoundLibraryActionsTest, ASubstitutionWaitsForItsDownloadThenGoesToTheInstrument) {
    Open({"Lead", "Cello"});
    Serve("Air Pad.vsmp", SReply::kHeld);
    const wxString url = wxString::FromUTF8(Url("Air Pad.vsmp"));
    SelectOnInstrument({1});
    SelectSounds({"Air Pad"});
    ASSERT_TRUE(TestSupport::RunEventsUntil([&] { return m_sl->GetSubstituteButton().IsEnabled(); }));
    TestSupport::ClickAndWait(m_sl->GetSubstituteButton());
    EXPECT_EQ(Boxes(), Strings{});
    EXPECT_EQ(m_sl->GetTransferHelper().GetDownloadPendingCount(), 1u);
    // The job waits with the instrument file chosen now, whatever is selected meanwhile.
    SelectOnInstrument({0});
    m_server.OpenGate();
    ASSERT_TRUE(TestSupport::RunEventsUntil(
        [&] { return m_sl->GetTransferHelper().GetDownloadPendingCount() == 0; }));
    // Handed on to the instrument's replace feature (which this protocol manager does not carry):
    // the log's record left the state a download for the cache alone ends in.
    EXPECT_NE(SoundLibraryTest::LoggedStatus(*m_library, url), Quarn::SoundLibrary::kSoundTaskDownloadDone);
    EXPECT_TRUE(InCache("Air Pad.vsmp"));
}

TEST_F(SoundLibraryActionsTest, ThePopupMenuOffersWhatTheSelectionAllowsAndItsEntriesAct) {
    Open({"Lead"});
    Serve("Cello.vsmp");
    EXPECT_EQ(Entries(*m_sl->BuildPopupMenu()),
              (Strings{"30002 Cache file for offline use (off)", "30003 Transfer to keyboard (off)",
                       "30004 Substitute (off)", "-", "30005 Cache all files for offline use",
                       "30006 Cancel all pending downloads"}));
    EXPECT_EQ(
        PopupChoose(RowOf("Cello"), CSoundLibraryPanel::kIdPopupCacheFile),
        (Strings{"30002 Cache file for offline use", "30003 Transfer to keyboard", "30004 Substitute (off)",
                 "-", "30005 Cache all files for offline use", "30006 Cancel all pending downloads"}));
    ASSERT_TRUE(TestSupport::RunEventsUntil([&] { return InCache("Cello.vsmp"); }));
    ASSERT_TRUE(TestSupport::RunEventsUntil([&] {
        return Text(m_sl->GetList().GetItemText(RowOf("Cello"), CSoundLibraryPanel::kColStatus)) ==
               "Download Done";
    }));
    // On the instrument and cached: nothing left to offer but substitution.
    SelectOnInstrument({0});
    SelectSounds({"Lead"});
    PutInCache("Lead.vsmp");
    EXPECT_EQ(Entries(*m_sl->BuildPopupMenu())[0], "30002 Cache file for offline use (off)");
    EXPECT_EQ(Entries(*m_sl->BuildPopupMenu())[1], "30003 Transfer to keyboard (off)");
    EXPECT_EQ(Entries(*m_sl->BuildPopupMenu())[2], "30004 Substitute");
}

TEST_F(SoundLibraryActionsTest, PopupEntriesClickedWithTheMouseAct) {
    Open({"Lead"}, 5 * kMiB);
    const Strings files{"Warm Strings 2.00.vsmp", "Lead.vsmp", "Cello.vsmp", "Air Pad.vsmp"};
    for (const std::string& file : files)
        Serve(file);
    // Lead (on the instrument) and Cello, 3 MiB each, do not fit into 5 MiB together.
    SelectSounds({"Lead", "Cello"});
    Strings shown;
    EXPECT_EQ(BoxesOf([&] { shown = PopupClick(RowOf("Cello"), CSoundLibraryPanel::kIdPopupTransfer); }),
              Strings{"|Not enough available space in partition. 5 MB free. 6 MB required"});
    EXPECT_EQ(shown, (Strings{"30002 Cache file for offline use", "30003 Transfer to keyboard",
                              "30004 Substitute (off)", "-", "30005 Cache all files for offline use",
                              "30006 Cancel all pending downloads"}));

    SelectSounds({"Air Pad"});
    EXPECT_EQ(BoxesOf([&] { PopupClick(RowOf("Air Pad"), CSoundLibraryPanel::kIdPopupCacheAll); }),
              Strings{});
    EXPECT_TRUE(TestSupport::RunEventsUntil([&] {
        return std::all_of(files.begin(), files.end(),
                           [&](const std::string& file) { return InCache(file); });
    }));

    // A cached sound goes to the instrument's first free location.
    SelectSounds({"Cello"});
    EXPECT_EQ(BoxesOf([&] { PopupClick(RowOf("Cello"), CSoundLibraryPanel::kIdPopupTransfer); }), Strings{});
    EXPECT_TRUE(WaitForSim({"0/0 Lead", "0/1 Cello"})) << testing::PrintToString(SimNames());
}

TEST_F(SoundLibrarySubstituteTest, TheSubstituteEntryReplacesTheSelectedSoundInTheInstrument) {
    Open({"Lead", "Cello"});
    PutInCache("Air Pad.vsmp");
    SelectOnInstrument({1});
    SelectSounds({"Air Pad"});
    EXPECT_EQ(BoxesOf([&] { PopupClick(RowOf("Air Pad"), CSoundLibraryPanel::kIdPopupSubstitute); }),
              Strings{});
    EXPECT_TRUE(WaitForSim({"0/0 Lead", "0/1 Air Pad"})) << testing::PrintToString(SimNames());
    ASSERT_TRUE(TestSupport::RunEventsUntil([&] { return m_manager->IsIdle(); }));
}

TEST_F(SoundLibraryActionsTest, APianoChosenFromTheSizeSubmenu) {
    m_view.categories = {{"Grands", kGrands}};
    Open({}, 64 * kMiB, "Zezud");
    const Strings entries = PopupChoose(0, CSoundLibraryPanel::kIdPopupSizeFirst + 1);
    ASSERT_EQ(entries.size(), 11u) << testing::PrintToString(entries);
    EXPECT_EQ(entries[6], "-");
    EXPECT_TRUE(entries[7].ends_with(" Select Size")) << entries[7];
    EXPECT_EQ(Strings(entries.begin() + 8, entries.end()),
              (Strings{"  31000 sml 512 kB", "  31001 med 1 MB", "  31002 lrg 4 MB"}));
    EXPECT_EQ(m_sl->GetSounds()[0].selectedFile, 1);
    EXPECT_EQ(Text(m_sl->GetList().GetItemText(0, CSoundLibraryPanel::kColSize)), "1 MB");
    EXPECT_EQ(Text(m_sl->GetList().GetItemText(0, CSoundLibraryPanel::kColSizeDescription)), "med");
    // Six variants list six entries.
    ClickRow(RowOf("Felt"));
    EXPECT_EQ(Entries(*m_sl->BuildPopupMenu()).size(), 14u);
}

TEST_F(SoundLibraryActionsTest, JobThreadResultsArriveAsQueuedEventsAndStopWithThePanel) {
    Open({});
    // A catalogue refresh, heard on the job thread, rebuilds the list on the main thread.
    m_view.categories = {{"Pads", kPads}};
    m_library->Refresh(false);
    ASSERT_TRUE(TestSupport::RunEventsUntil([&] { return m_sl->GetList().GetItemCount() == 1; }));
    EXPECT_EQ(Column(CSoundLibraryPanel::kColName), Strings{"Air Pad"});

    // The panel goes while its download runs: the result reaches nobody.
    Serve("Air Pad.vsmp", SReply::kHeld);
    TestSupport::ClickAndWait(m_sl->GetCacheButton());
    const wxString url = wxString::FromUTF8(Url("Air Pad.vsmp"));
    ASSERT_TRUE(TestSupport::RunEventsUntil([&] { return m_library->FileIsDownloading(url); }));
    m_panel->ConnectSoundLibraryPanel(nullptr);
    m_sl->Destroy();
    m_sl = nullptr;
    m_server.OpenGate();
    ASSERT_TRUE(TestSupport::RunEventsUntil(
        [&] { return InCache("Air Pad.vsmp") && !m_library->FileIsDownloading(url); }));
    m_library->Refresh(false);
    Pump(300);
}

} // namespace
} // namespace FileManagerGuiTest
