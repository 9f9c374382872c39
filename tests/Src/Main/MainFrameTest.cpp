/*
 * Tests the main frame as start-up leaves it: its services, menus, protocol settings, status line,
 * text fields and layout. The tests take the shared frame from Frame() directly and do not use
 * CFrameFixture, so nothing resets it between them. A change stays unless the test takes it back,
 * and some checks, such as that for an empty undo list, count on earlier tests having left no
 * trace. The helpers at the top and before the layout test reduce menus and windows to plain
 * values that can be compared whole.
 */
#include "Src/Framework/Progress.h"
#include "Src/Framework/ProgressPnl.h"
#include "Src/Main/InstrumentConnection.h"
#include "Src/Panel/Keyboard/PnlKeyboard.h"
#include "Src/Panel/RecentProjectHandler.h"
#include "Src/Tab/Simple/TabSimple.h"
#include "Src/Tab/Synth/TabSynth.h"
#include "Src/View/NoteBook.h"
#include "Src/View/View.h"
#include "app/audio/StrokeCache.h"
#include "app/audio/ThumbCache.h"
#include "app/controls/TextCtrl.h"
#include "app/core/App.h"
#include "app/core/Registry.h"
#include "app/kbd/ZoneStatus.h"
#include "app/project/Settings.h"
#include "app/projectmanager/ProjectManager.h"
#include "lib/filemanager/FileManager.h"
#include "lib/product/Product.h"
#include "lib/protocolmanager/ConnectionChecks.h"
#include "lib/protocolmanager/FeatureHandler.h"
#include "lib/protocolmanager/Manager.h"
#include "tests/Src/Main/FrameFixture.h"
#include "tests/support/GuiEnvironment.h"
#include "tests/support/Screenshot.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/time.h>
#include <wx/xrc/xmlres.h>

#include <chrono>
#include <utility>
#include <vector>

namespace MainFrameTest {
namespace {

// The titles keep their mnemonic mark, which is why the expected list has "&Help" although the
// menu is looked up as "Help".
std::vector<wxString> MenuTitles(const wxMenuBar& bar) {
    std::vector<wxString> titles;
    for (size_t index = 0; index < bar.GetMenuCount(); ++index)
        titles.push_back(bar.GetMenuLabel(index));
    return titles;
}

// A label comes with its mnemonic and, after a tab, its shortcut text, so a changed shortcut shows
// up here too. Separators become "-", which keeps their places in the comparison.
std::vector<wxString> ItemLabels(const wxMenu& menu) {
    std::vector<wxString> labels;
    for (const wxMenuItem* item : menu.GetMenuItems())
        labels.push_back(item->IsSeparator() ? wxString("-") : item->GetItemLabel());
    return labels;
}

// Lets the window draw.
void Settle() {
    // Runs the event loop for half a second. A plain sleep would hold up the paint events that
    // this wait is for.
    const wxLongLong until = wxGetLocalTimeMillis() + 500;
    TestSupport::RunEventsUntil([&] { return wxGetLocalTimeMillis() > until; });
}

TEST(MainFrameTest, StartUpMakesTheServicesAndBindsTheLayout) {
    CFrameUnderTest& frame = Frame();
    EXPECT_NE(CSettings::Get(), nullptr);
    EXPECT_NE(VAudio::CStrokeCache::S_Get(), nullptr);
    EXPECT_NE(VAudio::CThumbCache::S_Get(), nullptr);
    EXPECT_NE(CUndoHandler::S_Get(), nullptr);
    EXPECT_NE(CZoneStatus::S_Get(), nullptr);
    EXPECT_NE(CClipboardHandler::S_Get(), nullptr);
    // Fatal, unlike the checks above it: a failure here ends the test.
    ASSERT_NE(CRecentProjectHandler::S_Get(), nullptr);
    EXPECT_NE(frame.GetProjectManager(), nullptr);
    // The view and the progress panel are the layout's own, shown.
    EXPECT_EQ(frame.GetMainView(), frame.FindWindow(XRCID("ID_VIEW_BASE")));
    EXPECT_TRUE(frame.GetMainView()->IsShown());
    EXPECT_EQ(Progress::CProgress::S_Get()->GetPnl(), frame.FindWindow(XRCID("ID_PROGRESS_BASE")));
    // The project manager puts the project's name in front.
    EXPECT_TRUE(frame.GetTitle().EndsWith("Vesk Sample Editor")) << frame.GetTitle();
    EXPECT_EQ(frame.GetMinSize(), wxSize(1024, 720));
    EXPECT_EQ(frame.GetMaxSize(), wxSize(1440, 900));
    EXPECT_EQ(CApp::S_Get()->GetMainFrame(), &frame);
}

TEST(MainFrameTest, StartUpPrunesTheMenusAndSwitchesToSimpleMode) {
    CFrameUnderTest& frame = Frame();
    ASSERT_NE(frame.GetMenuBar(), nullptr);
    // The six menus left after pruning, in their order on the bar. "Manager" is not among them,
    // and looking it up gives null.
    const std::vector<wxString> titles = {"File", "Edit", "Instrument", "Tools", "Settings", "&Help"};
    EXPECT_EQ(MenuTitles(*frame.GetMenuBar()), titles);
    EXPECT_EQ(frame.GetMenu("Manager"), nullptr);

    const std::vector<wxString> file = {"&New\tCTRL+N",
                                        "&Open...\tCTRL+O",
                                        "&Save\tCTRL+S",
                                        "Save As...\tSHIFT+CTRL+S",
                                        "&Close\tCTRL+W",
                                        "Consolidate Project",
                                        "-",
                                        "Import Auto...\tCTRL+I",
                                        "Import Manual...",
                                        "-",
                                        "Exit\tCTRL+Q"};
    // The size is asserted first because the comparison takes the first eleven labels by iterator,
    // which would run past the end of a shorter list.
    const std::vector<wxString> fileItems = ItemLabels(*frame.GetMenu("File"));
    // The recent projects follow the layout's items.
    ASSERT_GE(fileItems.size(), file.size());
    EXPECT_EQ(std::vector<wxString>(fileItems.begin(), fileItems.begin() + file.size()), file);
    const std::vector<wxString> edit = {"&Undo\tCTRL+Z",
                                        "&Redo\tCTRL+SHIFT+Z",
                                        "-",
                                        "&Copy Zone/Sample Properties\tCTRL+C",
                                        "&Paste Zone/Sample Properties\tCTRL+V",
                                        "Remove Sample\tDelete",
                                        "-",
                                        "&Select All\tCTRL+A"};
    EXPECT_EQ(ItemLabels(*frame.GetMenu("Edit")), edit);
    EXPECT_EQ(ItemLabels(*frame.GetMenu("Settings")), std::vector<wxString>{"Configuration...\tCTRL+,"});
    EXPECT_EQ(ItemLabels(*frame.GetMenu("Tools")),
              (std::vector<wxString>{"Level", "-", "&Zoom In\tCTRL++", "&Zoom Out\tCTRL+-", "-",
                                     "&Record\tCTRL+R"}));
    EXPECT_EQ(ItemLabels(*frame.GetMenu("Help")), std::vector<wxString>{"About..."});
    // The label has just been compared; this makes sure that the item also carries the standard
    // id.
    EXPECT_NE(frame.GetMenu("Help")->FindItem(wxID_ABOUT), nullptr);
    EXPECT_FALSE(frame.FixAppleMenuQuit());

    EXPECT_FALSE(frame.GetMainView()->IsAdvancedMode());
}

TEST(MainFrameTest, MenuItemsAreFoundByTheirExactLabel) {
    CFrameUnderTest& frame = Frame();
    // No undo point yet, and nothing in the zone clipboard.
    const wxMenu& edit = *frame.GetMenu("Edit");
    EXPECT_FALSE(edit.IsEnabled(XRCID("ID_MENUITEM_UNDO")));
    EXPECT_FALSE(edit.IsEnabled(XRCID("ID_MENUITEM_REDO")));
    EXPECT_FALSE(edit.IsEnabled(XRCID("ID_MENUITEM_PASTE_ZONE")));

    // The result tells whether the item was found, not the state it now has: it is true for
    // disabling and for enabling alike. The item is switched back on, as the tests that follow use
    // the same menu.
    EXPECT_TRUE(frame.EnableMenuItem("Edit", "&Select All\tCTRL+A", false));
    EXPECT_FALSE(edit.IsEnabled(XRCID("ID_SELECT_ALL")));
    EXPECT_TRUE(frame.EnableMenuItem("Edit", "&Select All\tCTRL+A", true));
    EXPECT_TRUE(edit.IsEnabled(XRCID("ID_SELECT_ALL")));
    // The same words with the mnemonic on another letter do not match, and neither does the label
    // without its shortcut text.
    EXPECT_FALSE(frame.EnableMenuItem("Edit", "Select &All\tCTRL+A", false));
    EXPECT_FALSE(frame.EnableMenuItem("Edit", "&Select All", false));
    EXPECT_FALSE(frame.EnableMenuItem("Manager", "Delete", true));
    EXPECT_FALSE(frame.CheckMenuItem("Settings", "Advanced Mode", true));
    EXPECT_FALSE(frame.EnableMenu("Manager", true));
    EXPECT_TRUE(frame.EnableMenu("Instrument", true));
    // Removing a name that is not there must change nothing, hence the count of six at the end.
    frame.RemoveMenuItem("Edit", "Not There");
    frame.RemoveMenu("Not There");
    EXPECT_EQ(frame.GetMenuBar()->GetMenuCount(), 6u);
}

TEST(MainFrameTest, TheManagerPagesOrganizeTickReachesTheFramesMenu) {
    CFrameUnderTest& frame = Frame();
    CTabSynth* page = frame.GetMainView()->GetNoteBook()->GetTab_Manager();
    ASSERT_NE(page, nullptr);
    // Simple mode removed the layout's "Manager" menu: one in its place takes the tick.
    auto* menu = new wxMenu;
    // The id is made up on the spot, so the titles "Manager" and "Organize" are what tie this item
    // to the page.
    const wxMenuItem* organize = menu->AppendCheckItem(wxID_ANY, "Organize");
    frame.GetMenuBar()->Append(menu, "Manager");
    const bool before = page->IsOrganize();
    // A new check item starts without its tick, so in this sequence each step has to change it:
    // on, off, and on again.
    for (bool on : {true, false, true}) {
        page->OnOrganize(on);
        EXPECT_EQ(organize->IsChecked(), on);
    }
    page->OnOrganize(before);
    frame.RemoveMenu("Manager");
    EXPECT_EQ(frame.GetMenu("Manager"), nullptr);
}

TEST(MainFrameTest, TheProtocolManagerTakesTheInstrumentsProtocolsAndConfiguration) {
    const Quarn::ProtocolManager::CManager* manager = Frame().GetProtocolManager();
    ASSERT_NE(manager, nullptr);
    const Quarn::USB::CDeviceSpec& devices = manager->GetDeviceSpec();
    EXPECT_EQ(devices.GetInterfaceType(), 0);
    // Collected into a list so that the order of the ids is compared along with their values. The
    // first, 33, is also the product id that the simulated instrument is started with.
    std::vector<Dufa::EInstrumentId> ids;
    for (int index = 0; index < devices.GetProductIDCnt(); ++index)
        ids.push_back(devices.GetProductID(index));
    EXPECT_EQ(ids, (std::vector<Dufa::EInstrumentId>{33, 39, 35, 7, 11, 40, 34, 5, 38, 46, 41, 59, 42, 45, 57,
                                                     43, 56, 44}));
    EXPECT_EQ(manager->GetProtocols(), 14u);
    // The manager is held through a pointer to const, on which GetFeatureHandler cannot be called.
    // The test only asks the handler and changes nothing.
    auto& features = const_cast<Quarn::ProtocolManager::CManager*>(manager)->GetFeatureHandler();
    // Goes through all 32 bits: the value doubles from 1 up to 2147483648, and the next shift
    // pushes the bit out of the 32-bit type, leaving 0, which ends the loop.
    for (uint32_t bit = 1; bit != 0; bit <<= 1)
        EXPECT_FALSE(features.IsEnabled(static_cast<Quarn::ProtocolManager::EFeatureSpec>(bit))) << bit;
    const Quarn::FileManager::SConfig& config = manager->GetConfig();
    EXPECT_FALSE(config.organizeUniqueNames);
    EXPECT_FALSE(config.fileCacheEnabled);
    EXPECT_EQ(config.cacheFolder, "");
    EXPECT_EQ(config.cacheMaxMiB, 1024u);
    EXPECT_EQ(manager->GetPortMode(), Quarn::ProtocolManager::kPortModeSingle);
    // Compared with the registry's answer and not a fixed path, since the program runs with a
    // scratch home.
    EXPECT_EQ(manager->GetWorkingDir(), CApp::S_Get()->GetRegistry()->GetWorkingDir());
}

TEST(MainFrameTest, TheStatusLineGreetsAndThenNamesTheConnectedInstrument) {
    // The greeting was written down when start-up ended. The live line may have moved on by now,
    // so it is not read for this.
    EXPECT_EQ(StatusAtStart(), "Vesk Sample Editor, at your service.");
    CFrameUnderTest& frame = Frame();
    ASSERT_TRUE(TestSupport::RunEventsUntil([&] { return frame.IsSynthConnected(); }));
    ASSERT_NE(Quarn::Product::Get(), nullptr);
    // A wait of its own, because the line may change later than the connection state does. The
    // product is asserted just before, as the condition reads its name.
    ASSERT_TRUE(TestSupport::RunEventsUntil([&] {
        return StatusLine() == Quarn::Product::Get()->GetName() + " connected.";
    })) << StatusLine();
    // The second argument picks the text that changes: kLabelConnection the panel's connection
    // text, kLabelStatus the status line. Two different texts are used so that a mix-up would
    // show. The status line keeps "A word" after this test.
    frame.SetStatusLabel("Connected to the test", Quarn::ProtocolManager::ICallback::kLabelConnection);
    EXPECT_EQ(Progress::CProgress::S_Get()->GetPnl()->GetConnectedText()->GetLabel(),
              "Connected to the test");
    frame.SetStatusLabel("A word", Quarn::ProtocolManager::ICallback::kLabelStatus);
    EXPECT_EQ(StatusLine(), "A word");

    // The frame is brought to the front and given time to draw before its picture is taken.
    frame.Raise();
    Settle();
    TestSupport::SaveScreenshot(frame, "main_frame_started");
}

// The buttons take the arrow-key table; every text field is collected and leaves its keys alone.
TEST(MainFrameTest, AcceleratorsGoToTheButtonsAndTextFieldsAreCollected) {
    CFrameUnderTest& frame = Frame();
    auto* encode = dynamic_cast<wxButton*>(frame.FindWindow(XRCID("ID_BUTTON_GLOBALPROGRESS_ENCODE")));
    ASSERT_NE(encode, nullptr);
    // Asserted before the next line reads through the pointer.
    ASSERT_NE(encode->GetAcceleratorTable(), nullptr);
    EXPECT_TRUE(encode->GetAcceleratorTable()->IsOk());
    EXPECT_TRUE(frame.GetAcceleratorTable()->IsOk());
    // Without a field the loop below would check nothing and still pass.
    ASSERT_FALSE(frame.GetTextCtrls().empty());
    for (wxWindow* window : frame.GetTextCtrls())
        EXPECT_NE(dynamic_cast<CTextCtrl*>(window), nullptr);
}

// With the focus in a text field, Select All, Copy, Remove and Paste from the menu act on its text.
TEST(MainFrameTest, EditCommandsGoToTheFocusedTextField) {
    CFrameUnderTest& frame = Frame();
    CTextCtrl* text = nullptr;
    // There is no break, so the last shown field in the list is the one used. A hidden field could
    // not take the focus that the commands depend on.
    for (wxWindow* window : frame.GetTextCtrls())
        if (window->IsShownOnScreen())
            text = dynamic_cast<CTextCtrl*>(window);
    ASSERT_NE(text, nullptr);
    text->SetFocus();
    // The commands go by the focus, so nothing is typed or sent before it has reached the field.
    ASSERT_TRUE(TestSupport::RunEventsUntil([&] { return wxWindow::FindFocus() == text; }));
    for (const wxUniChar c : wxString("Kit"))
        text->HackProcessChar(c);
    // The field may hold text already, so only its end is checked. The whole value is kept for the
    // comparison after pasting: if the field held "My " and the caret stood at its end, this would
    // be "My Kit".
    const wxString typed = text->GetValue();
    ASSERT_TRUE(typed.EndsWith("Kit")) << typed;

    const auto send = [&](const char* name) {
        // ProcessEvent handles the command before it returns, so the field can be read right after
        // a call with no wait.
        wxCommandEvent command(wxEVT_MENU, XRCID(name));
        frame.GetEventHandler()->ProcessEvent(command);
    };
    // The order matters: the selection decides what is copied and removed, and the copy must be
    // taken while the text is still there. The empty field in between proves that the text
    // compared at the end came from the paste.
    send("ID_SELECT_ALL");
    send("ID_MENUITEM_COPY_ZONE");
    send("ID_MENUITEM_REMOVE");
    EXPECT_EQ(text->GetValue(), "");
    send("ID_MENUITEM_PASTE_ZONE");
    EXPECT_EQ(text->GetValue(), typed);
}

// Whether the single page lies inside the window's client area with its keyboard whole: the keys'
// bottom border within the keyboard, the keyboard within the page, nothing of the page beyond it.
testing::AssertionResult PageWhole(wxFrame& frame) {
    // The keyboard is found first and the page from it, by climbing its parents. This way a
    // keyboard shown on some other page is reported as a failure instead of being measured.
    CPnlKeyboard* keyboard = FindKeyboard(frame);
    if (!keyboard)
        return testing::AssertionFailure() << "no keyboard shown";
    wxWindow* holder = keyboard->GetParent();
    while (holder && !dynamic_cast<CTabSimple*>(holder))
        holder = holder->GetParent();
    if (!holder)
        return testing::AssertionFailure() << "the keyboard shown is not the single page's";
    wxWindow& page = *holder;
    // The client area is moved to screen coordinates, because the rectangles of the page and the
    // keyboard are in those as well.
    const wxRect client(frame.ClientToScreen(wxPoint(0, 0)), frame.GetClientSize());
    const wxRect onPage = page.GetScreenRect();
    const wxRect keys = keyboard->GetScreenRect();
    // Counted from the top of the keyboard itself, so it is compared with the keyboard's client
    // height. Equal is already too low: at a height of 100 the last visible row is 99.
    const int bottom = keyboard->GetBase().GetPainter().GetKeyDim(60).p[3].y;
    // The least room the page's layout asks for. It catches what the rectangles alone do not: a
    // page of 900x590 inside the window still fails if its contents need 900x600.
    const wxSize needed = page.GetSizer()->CalcMin();
    if (!client.Contains(onPage) || !onPage.Contains(keys) || bottom >= keyboard->GetClientSize().y ||
        needed.x > onPage.width || needed.y > onPage.height)
        return testing::AssertionFailure()
               << "window " << client.width << "x" << client.height << ", page " << onPage.width << "x"
               << onPage.height << " needing " << needed.x << "x" << needed.y << ", keyboard at "
               << keys.y - client.y << " " << keys.width << "x" << keys.height << " with its keys' bottom at "
               << bottom;
    return testing::AssertionSuccess();
}

// Where each shown control within the window lies on the window.
std::vector<wxRect> Places(const wxWindow& frame, const wxWindow& parent) {
    // Lists a control before the controls inside it, siblings in child order. The order is the
    // same on each call while the windows stay the same, so two lists can be compared directly.
    // Positions count from the frame's client area, so a move of the whole window makes no
    // difference.
    std::vector<wxRect> places;
    for (const wxWindow* child : parent.GetChildren()) {
        const std::vector<wxRect> inner = Places(frame, *child);
        if (child->IsShownOnScreen())
            places.push_back(wxRect(frame.ScreenToClient(child->GetScreenPosition()), child->GetSize()));
        places.insert(places.end(), inner.begin(), inner.end());
    }
    return places;
}

TEST(MainFrameTest, TheSinglePageKeepsItsKeyboardInsideTheWindowAtEverySize) {
    CFrameUnderTest& frame = Frame();
    // The frame is shared, so its size is put back at the end for the tests that follow.
    const wxSize start = frame.GetSize();
    // Filled on the first pass only; being empty is what marks that pass.
    std::vector<wxRect> small;
    // The two sizes are the frame's minimum and maximum, as the start-up test has them. Returning
    // to the small one shows whether growing left anything displaced.
    for (const auto& [size, name] : {std::pair{wxSize(1024, 720), "main_frame_small"},
                                     {wxSize(1440, 900), "main_frame_large"},
                                     {wxSize(1024, 720), "main_frame_large_back_to_small"}}) {
        frame.SetSize(size);
        // Setting the size is only a request on some platforms, so the frame is watched until it
        // reports the new one.
        ASSERT_TRUE(TestSupport::RunEventsUntil([&] { return frame.GetSize() == size; })) << name;
        // The page and its keyboard follow the window over a few layouts.
        TestSupport::RunEventsUntil([&] { return bool(PageWhole(frame)); }, std::chrono::seconds(20));
        // The wait before this drops its result. Asking once more gives the measurements to the
        // failure message.
        EXPECT_TRUE(PageWhole(frame)) << name;
        TestSupport::SaveScreenshot(frame, name);
        if (small.empty()) {
            small = Places(frame, frame);
        } else if (size == wxSize(1024, 720)) {
            // Back at the size, every control is where it was before.
            TestSupport::RunEventsUntil([&] { return Places(frame, frame) == small; },
                                        std::chrono::seconds(20));
            // Reached on the third pass alone: the first fills the list, and the second has the
            // large size.
            EXPECT_TRUE(Places(frame, frame) == small) << name;
        }
    }
    frame.SetSize(start);
}

} // namespace
} // namespace MainFrameTest
