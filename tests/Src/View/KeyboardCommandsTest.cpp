// The view as the receiver of the keyboard: clicks on the keyboard panel, its context menu
// with the zone commands, removal with its questions, the keys the main frame passes on and
// the notes played on the instrument.
#include "app/kbd/Engine.h"
#include "app/kbd/PnlKbdEvent.h"
#include "app/project/ClipboardHandler.h"
#include "app/project/Project.h"
#include "app/project/UndoHandler.h"
#include "lib/protocol/midix/MIDIXEvent.h"
#include "tests/Src/View/ViewApp.h"
#include "tests/Src/View/ZoneFixture.h"
#include "tests/support/GuiEnvironment.h"
#include "tests/support/Screenshot.h"

#include <wx/dcscreen.h>
#include <wx/filename.h>
#include <wx/menu.h>

#include <string>
#include <vector>

namespace {

using Project::EParamZone;
using ViewTest::Frame;
using ViewTest::PumpFor;
using ViewTest::Settle;

// "<id>:<label>[ on| off][ checked]" for each item, "-" for a separator.
std::vector<std::string> Items(const wxMenu& menu) {
    std::vector<std::string> items;
    // The result keeps the menu's order, so an entry's position equals the item's position; the
    // checks below rely on that with [2], [3], [4] and back().
    for (const wxMenuItem* item : menu.GetMenuItems()) {
        // A separator has no label or state to write, but it still takes a position in the result.
        if (item->IsSeparator()) {
            items.push_back("-");
            continue;
        }
        // GetItemLabelText leaves out mnemonic marks and accelerators, so the expected strings
        // hold only the plain label.
        std::string text = std::to_string(item->GetId()) + ":" + item->GetItemLabelText().ToStdString() +
                           (item->IsEnabled() ? " on" : " off");
        // The checked state is asked for only when the item can be checked. A checkable item that
        // is not checked gets no mark and so reads like a plain one.
        if (item->IsCheckable() && item->IsChecked())
            text += " checked";
        items.push_back(text);
    }
    return items;
}

// Adds a clipboard handler that lives for one test, and short ways to read a menu, send a menu
// command and move the focus without the mouse.
class KeyboardCommandsTest : public ViewTest::ZoneFixture {
protected:
    // The clipboard handler comes after the base fixture and goes before it. A new handler for
    // each test matters to the menu test, which expects the paste items to be off at first.
    void SetUp() override {
        ZoneFixture::SetUp();
        CClipboardHandler::S_Create();
    }
    void TearDown() override {
        CClipboardHandler::S_Destroy();
        ZoneFixture::TearDown();
    }
    // Builds the menu through the view without opening it, so no menu loop has to be ended. The
    // pointer owns the menu and deletes it on return, hence the copy into strings. A null menu
    // becomes the single entry "none", which can't be mistaken for a menu without items.
    std::vector<std::string> Menu(int key, int hitbox) {
        std::unique_ptr<wxMenu> menu = view->CreateKbdMenu(key, hitbox);
        return menu ? Items(*menu) : std::vector<std::string>{"none"};
    }
    // Sends the command to the view as a chosen menu item would. The event carries an id and no
    // key, so a command that acts on the popup key needs a right click or a drop before it.
    void Command(int id) {
        wxCommandEvent event(wxEVT_MENU, id);
        view->GetEventHandler()->ProcessEvent(event);
        Settle();
    }
    // Sets the focus through the project rather than by a click. The popup key stays at -1 after
    // it, which the recording test relies on.
    void Focus(int key) {
        Project().Focus_SetNote(key, Project::EMultiSel::kSingle);
        Settle();
    }
};

// The steps build on one another: each click starts from the selection and focus the previous one
// left, so their order can't be changed.
TEST_F(KeyboardCommandsTest, ClicksOnKeysSelectAndFocusZones) {
    // Keys inside the zones of 60 and 72 but not their roots, and a key outside every zone.
    constexpr int kIn60 = 62;
    constexpr int kIn72 = 76;
    constexpr int kOutside = 100;
    // The modifier passed as the last argument of Fire, standing for the Control key.
    constexpr unsigned kToggle = 2;
    Fire(CPnlKbdEvent::kLeftDown, Kbd::kHitKeyboard, kIn60);
    EXPECT_EQ(FocusedRoot(), 60);
    EXPECT_EQ(SelectedRoots(), (std::vector<int>{60}));

    // Control toggles: 72 joins the selection and takes the focus; clicked again while focused,
    // the focus goes back to the zone selected before it and 72 leaves the selection.
    Fire(CPnlKbdEvent::kLeftDown, Kbd::kHitKeyboard, kIn72, kToggle);
    // The roots are compared in the order in which the zones joined the selection. It matches key
    // order here only because 60 was clicked first.
    EXPECT_EQ(SelectedRoots(), (std::vector<int>{60, 72}));
    EXPECT_EQ(FocusedRoot(), 72);
    Fire(CPnlKbdEvent::kLeftDown, Kbd::kHitKeyboard, kIn72, kToggle);
    EXPECT_EQ(SelectedRoots(), (std::vector<int>{60}));
    EXPECT_EQ(FocusedRoot(), 60);
    // Toggling the only selected zone changes nothing.
    Fire(CPnlKbdEvent::kLeftDown, Kbd::kHitKeyboard, kIn60, kToggle);
    EXPECT_EQ(SelectedRoots(), (std::vector<int>{60}));

    // A key outside every zone clears the selection of several zones.
    Fire(CPnlKbdEvent::kLeftDown, Kbd::kHitKeyboard, kIn72, kToggle);
    // The toggle before this made the selection two zones again; with only one, the click outside
    // would have no multiple selection to clear.
    Fire(CPnlKbdEvent::kLeftDown, Kbd::kHitKeyboard, kOutside);
    // At most one zone may remain. The check requires the multiple selection to be gone and leaves
    // open whether a single zone stays selected.
    EXPECT_LE(SelectedRoots().size(), 1u);
}

// One long sequence on a single project. The range click leaves three zones selected, and the root
// and header clicks after it need that selection to show that they keep it.
TEST_F(KeyboardCommandsTest, EventTypesOverTheHitboxesSelectFocusAndChangeZones) {
    constexpr unsigned kToggle = 2;
    constexpr unsigned kRange = 4;
    // The focus is the start of the range. From 48 to 72 it takes in the zones of 48, 60 and 72,
    // hence the count of three.
    Fire(CPnlKbdEvent::kLeftDown, Kbd::kHitKeyboard, 48);
    EXPECT_EQ(FocusedRoot(), 48);
    Fire(CPnlKbdEvent::kLeftDown, Kbd::kHitZoneRoot, 72, kRange);
    EXPECT_EQ(SelectedRoots().size(), 3u) << "the range from the focused zone to the clicked one";
    // A click on a selected zone's root or header focuses it and keeps the selection.
    Fire(CPnlKbdEvent::kLeftDown, Kbd::kHitZoneRoot, 60);
    EXPECT_EQ(FocusedRoot(), 60);
    EXPECT_EQ(SelectedRoots().size(), 3u);
    // Moves the focus away from 60 first, so that the header click has a change of focus to show.
    Fire(CPnlKbdEvent::kLeftDown, Kbd::kHitZoneRoot, 72);
    Click(OnHeader(60));
    EXPECT_EQ(FocusedRoot(), 60) << "through the header";
    EXPECT_EQ(SelectedRoots().size(), 3u);
    // Elsewhere on a selected zone the click focuses it alone.
    Fire(CPnlKbdEvent::kLeftDown, Kbd::kHitKeyboard, 72);
    EXPECT_EQ(SelectedRoots(), (std::vector<int>{72}));

    // A double click on the focused zone's header shrinks it to its root key when it cannot
    // grow, and expands it again when it can.
    const Project::CZone& zone = *Project().Zone_GetFromRoot(72);
    // The zone is held by reference, so each check reads the bounds as they are after the latest
    // click. Here both bounds fall to the root, 72.
    Fire(CPnlKbdEvent::kLeftDouble, Kbd::kHitZoneHeader, 72);
    EXPECT_EQ(zone.Get(EParamZone::m_topNote).ToInt(), 72);
    EXPECT_EQ(zone.Get(EParamZone::m_btmNote).ToInt(), 72);
    // Sent while the zone is one key wide: if this hitbox were treated like the header, the zone
    // would expand and the top note would rise above 72.
    Fire(CPnlKbdEvent::kLeftDouble, Kbd::kHitKeyboard, 72);
    EXPECT_EQ(zone.Get(EParamZone::m_topNote).ToInt(), 72) << "off the header nothing happens";
    Fire(CPnlKbdEvent::kLeftDouble, Kbd::kHitZoneHeader, 72);
    // Only growth past the root is checked, not the exact top note.
    EXPECT_GT(zone.Get(EParamZone::m_topNote).ToInt(), 72);

    // A disabled zone is clicked through its root key.
    Project().Zone_EnableNoStrokes(*Project().Zone_GetFromRoot(48), false, true);
    Settle();
    Fire(CPnlKbdEvent::kLeftDown, Kbd::kHitZoneRoot, 48);
    EXPECT_EQ(Project().Focus_GetZoneId(), ZoneId(48));
    // Toggling from the disabled zone adds 60 to it, which shows that 48 was really selected by
    // the click and not just focused.
    Fire(CPnlKbdEvent::kLeftDown, Kbd::kHitZoneRoot, 60, kToggle);
    EXPECT_EQ(SelectedRoots(), (std::vector<int>{48, 60}));

    // A zone dropped on a key is copied there; the popup key follows the drop.
    Focus(60);
    // The event names only the target key. What is copied is the focused zone, so 60 must have the
    // focus before the drop.
    Fire(CPnlKbdEvent::kZoneCopy, Kbd::kHitKeyboard, 84);
    EXPECT_EQ(view->GetPopupKey(), 84);
    ASSERT_TRUE(Project().Zone_GetFromRoot(84));
    // Zone 60 starts with two takes, and the copy has to bring both.
    EXPECT_EQ(Project().Zone_GetFromRoot(84)->Stroke_Cnt(), 2);

    // Files dropped on a key are imported from that key.
    wxArrayString files;
    files.Add(tone);
    // This event carries a list of files besides its type, hitbox and key, so it is built here and
    // handed to the keyboard engine.
    CPnlKbdEvent drop(CPnlKbdEvent::kFilesDropped, Kbd::kHitFileDrop, 36, files);
    Kbd::CEngine::S_Get()->EmitEvent(drop, true);
    Settle();
    EXPECT_EQ(view->GetPopupKey(), 36);
    ASSERT_TRUE(Project().Zone_GetFromRoot(36));
}

// Tries three ways in: a click on the panel, a left press sent as an event, and a zone copy. The
// flag on the frame is the only thing changed before them.
TEST_F(KeyboardCommandsTest, WhileARecordingIsArmedOrRunningClicksDoNothing) {
    Focus(60);
    // Set after the focus, so that there is a known focus at 60 which the clicks must leave alone.
    Frame().recModeInput = true;
    Click(OnKey(76));
    Fire(CPnlKbdEvent::kLeftDown, Kbd::kHitKeyboard, 48);
    Fire(CPnlKbdEvent::kZoneCopy, Kbd::kHitKeyboard, 84);
    // The click at 76 would have focused 72 and the press at 48 would have focused 48. The popup
    // key keeps -1, the value it has before a right click or drop.
    EXPECT_EQ(FocusedRoot(), 60);
    EXPECT_FALSE(Project().Zone_GetFromRoot(84));
    EXPECT_EQ(view->GetPopupKey(), -1);
}

TEST_F(KeyboardCommandsTest, TheContextMenuOffersItsItemsByHitbox) {
    const Project::CZone* zone60 = Project().Zone_GetFromRoot(60);
    // Read from the zone rather than written as a number, since it depends on how the keys are
    // shared out. With the file drop hitbox this key offers the import, although it lies inside a
    // zone.
    const int btm = zone60->Get(EParamZone::m_btmNote).ToInt();
    struct SCase {
        int key;
        int hitbox;
        std::vector<std::string> items;
    };
    // The hitbox decides the items and the key their state. Key 60 as a plain key offers an import
    // that is off, its root offers the zone commands, and its borders offer joining and detaching
    // with different ids for left and right. Zone 72 can't be detached on its right, as no zone
    // lies above it.
    const std::vector<SCase> cases = {
        {24,
         Kbd::kHitKeyboard,
         {"4:Import Audio File Here... on", "-", "13:Paste as New Zone off", "-", "15:Record To Key on"}},
        {60,
         Kbd::kHitKeyboard,
         {"4:Import Audio File Here... off", "-", "13:Paste as New Zone off", "-", "15:Record To Key on"}},
        {60,
         Kbd::kHitZoneRoot,
         {"1:Zone Enabled on checked", "-", "12:Copy Zone/Sample Properties on",
          "14:Paste Properties to Zone off", "3:Remove Sample on", "-", "15:Record To Key on"}},
        {btm,
         Kbd::kHitFileDrop,
         {"4:Import Audio File Here... on", "-", "13:Paste as New Zone off", "-", "15:Record To Key on"}},
        {60,
         Kbd::kHitZoneHeader,
         {"1:Zone Enabled on checked", "-", "12:Copy Zone/Sample Properties on",
          "14:Paste Properties to Zone off", "3:Remove Sample on"}},
        {60, Kbd::kHitBorderLeft, {"9:Join Zones off", "11:Detach Zones on"}},
        {60, Kbd::kHitBorderRight, {"8:Join Zones off", "10:Detach Zones on"}},
        {72, Kbd::kHitBorderRight, {"8:Join Zones off", "10:Detach Zones off"}},
        {60, Kbd::kHitTake, {"none"}},
    };
    // The checks don't stop the loop, so one run reports each case that differs.
    for (const SCase& c : cases)
        EXPECT_EQ(Menu(c.key, c.hitbox), c.items) << c.key << " hitbox " << c.hitbox;

    // Detached from its neighbour, the border can be joined again.
    Focus(60);
    // Zone 60 now covers only its root, leaving free keys up to the zone of 72. That turns joining
    // on and detaching off, the reverse of the state in the table.
    view->ShrinkZone(Project().Zone_GetFromRoot(60));
    Settle();
    EXPECT_EQ(Menu(60, Kbd::kHitBorderRight),
              (std::vector<std::string>{"8:Join Zones on", "10:Detach Zones off"}));
    // Free keys above are not enough for joining; there must also be a zone beyond them, and 72 is
    // the highest.
    view->ShrinkZone(Project().Zone_GetFromRoot(72));
    Settle();
    EXPECT_EQ(Menu(72, Kbd::kHitBorderRight),
              (std::vector<std::string>{"8:Join Zones off", "10:Detach Zones off"}))
        << "the top zone joins nothing above it";

    // With a copied zone the paste items enable; with several zones the labels count them.
    view->CopyZone(Project().Zone_GetFromRoot(48));
    // With several zones selected the copy item goes off, while the zone already in the clipboard
    // keeps the paste items on.
    Project().Focus_Selection_AddAll();
    Settle();
    // Position 1 is the separator, so the copy, paste and remove items are at 2, 3 and 4.
    const std::vector<std::string> multi = Menu(60, Kbd::kHitZoneHeader);
    EXPECT_EQ(multi[2], "12:Copy Zone/Sample Properties off");
    EXPECT_EQ(multi[3], "14:Paste Properties to Selected Zones on");
    EXPECT_EQ(multi[4], "3:Remove Selected Samples on");
    EXPECT_EQ(Menu(24, Kbd::kHitKeyboard)[2], "13:Paste as New Zone on");

    // A zone holding the most takes a zone can hold records nothing more.
    AddZone(60, 14);
    // The two takes of zone 60 and the 14 added make 16. The test stops here on another count,
    // because the check of the record item would then prove nothing.
    ASSERT_EQ(Project().Zone_GetFromRoot(60)->Stroke_Cnt(), 16);
    EXPECT_EQ(Menu(60, Kbd::kHitZoneRoot).back(), "15:Record To Key off");
}

// Opens a real menu. The popup call does not return while the menu is open, so the picture and the
// Escape key that closes it have to be arranged from within the open event.
TEST_F(KeyboardCommandsTest, ARightClickOpensTheMenuAtTheKeyAndItsCommandsActThere) {
    std::vector<std::string> shown;
    wxString screenshot;
    const auto onOpen = [&](wxMenuEvent& event) {
        // Lets the event go on to other handlers.
        event.Skip();
        // Only the first menu with items is recorded, so a later open event can't overwrite the
        // result or schedule a second picture.
        if (event.GetMenu() && event.GetMenu()->GetMenuItemCount() > 0 && shown.empty()) {
            shown = Items(*event.GetMenu());
            // Put off until the event has been handled, when the menu can appear. The function
            // refers to local variables of the test, so the test must wait for it before it ends.
            view->CallAfter([&] {
                PumpFor(200);
                // The menu is a window of its own, so the picture is taken of the screen.
                wxScreenDC screen;
                const wxSize size = wxGetDisplaySize();
                wxBitmap bitmap(size);
                wxMemoryDC memory(bitmap);
                memory.Blit(0, 0, size.x, size.y, &screen, 0, 0);
                // The bitmap has to be taken out of the memory context before it can be saved.
                memory.SelectObject(wxNullBitmap);
                // The path returned for the frame's own picture supplies the folder, so both
                // pictures lie side by side. A name that is no longer empty also ends the wait
                // below.
                screenshot =
                    wxFileName(
                        wxFileName(TestSupport::SaveScreenshot(Frame(), "view_kbd_before_menu")).GetPath(),
                        "view_kbd_context_menu.png")
                        .GetFullPath();
                bitmap.SaveFile(screenshot, wxBITMAP_TYPE_PNG);
                // Closes the menu without choosing an item, so no command runs yet.
                simulator.Char(WXK_ESCAPE);
            });
        }
    };
    view->Bind(wxEVT_MENU_OPEN, onOpen);
    Click(OnKey(60), wxMOUSE_BTN_RIGHT);
    // The name is filled in by the delayed function, so this waits until that has run. Going on
    // earlier would leave a menu open during the commands.
    ASSERT_TRUE(TestSupport::RunEventsUntil([&] { return !screenshot.empty(); }));
    PumpFor(300);
    // The handler refers to local variables and must not outlive them. Unbind finds it by the same
    // function object, which is why it is kept in a variable.
    view->Unbind(wxEVT_MENU_OPEN, onOpen);
    EXPECT_EQ(view->GetPopupKey(), 60);
    EXPECT_EQ(FocusedRoot(), 60);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), "1:Zone Enabled on checked") << "the root key of zone 60";
    EXPECT_TRUE(wxFileExists(screenshot));

    // The commands act on the popup key.
    Command(CView::kPopupZoneEnable);
    EXPECT_FALSE(Project().Zone_GetFromRoot(60)->Get(EParamZone::m_isEnabled).ToBool());
    Command(CView::kPopupZoneEnable);
    EXPECT_TRUE(Project().Zone_GetFromRoot(60)->Get(EParamZone::m_isEnabled).ToBool());
    // Shrinking comes before joining on purpose, as only a gap above zone 60 gives the join
    // something to close.
    Command(CView::kPopupShrinkZone);
    EXPECT_EQ(Project().Zone_GetFromRoot(60)->Get(EParamZone::m_topNote).ToInt(), 60);
    EXPECT_EQ(Project().Zone_GetFromRoot(60)->Get(EParamZone::m_btmNote).ToInt(), 60);
    Command(CView::kPopupJoinTop);
    EXPECT_GT(Project().Zone_GetFromRoot(60)->Get(EParamZone::m_topNote).ToInt(), 60);
    Command(CView::kPopupCopyZone);
    ASSERT_TRUE(CClipboardHandler::S_Get()->GetZone());
    // The drop moves the popup key from 60 to 30 and puts a copy of the focused zone there.
    Fire(CPnlKbdEvent::kZoneCopy, Kbd::kHitKeyboard, 30);
    ASSERT_TRUE(Project().Zone_GetFromRoot(30));
    Project().Focus_Selection_Clear();
    // Moves the popup key on to 96, the key at which the paste command then acts.
    Fire(CPnlKbdEvent::kZoneCopy, Kbd::kHitKeyboard, 96);
    Command(CView::kPopupPasteZone);
    ASSERT_TRUE(Project().Zone_GetFromRoot(96)) << "pasted as a new zone at the popup key";
}

// The answers are queued before each call, because the message box is answered while the call
// runs. The box is recorded with its text, caption and style for the checks.
TEST_F(KeyboardCommandsTest, RemovalAsksItsQuestionAndOnlyYesRemoves) {
    struct SCase {
        std::vector<int> selected;
        bool strokes;
        std::string question;
        std::string title;
    };
    // Keys 48, 60 and 72 are C3, C4 and C5. In the third case zone 48 has a single take, so
    // removing its sample asks about the whole zone under the title for samples. Zone 60 has two,
    // so there the question names the sample.
    const std::vector<SCase> cases = {
        {{48}, false, "Are you sure you want to remove Zone C3 from the Project?", "Remove Zones"},
        {{48, 72},
         false,
         "Are you sure you want to remove 2 selected Zones from the Project?",
         "Remove Zones"},
        {{48}, true, "Are you sure you want to remove Zone C3 from the Project?", "Remove Samples"},
        {{60}, true, "Are you sure you want to remove Sample 2 from Zone C4?", "Remove Samples"},
    };
    for (const SCase& c : cases) {
        Focus(c.selected.front());
        // Starts at the second entry, since the focus already selected the first.
        for (size_t i = 1; i < c.selected.size(); ++i)
            Project().Focus_Selection_Add(Project::CFocus::kZones, ZoneId(c.selected[i]));
        // The last take of zone 60 is its second, which gives "Sample 2" in the question.
        if (c.strokes && c.selected.front() == 60)
            Project().Focus_SetStroke(Takes(60).back(), Project::CProject::kNonExclusive);
        Settle();
        // Both counts are taken before the two answers, so Yes is measured against the same
        // numbers as No.
        const int zones = Project().Zone_Cnt();
        const int strokes = Project().Stroke_GetCnt();
        // No has to come first: it leaves the project unchanged, so the same question can be asked
        // again for Yes.
        for (int answer : {wxNO, wxYES}) {
            // Emptied so that the single box expected below belongs to this answer.
            boxes.boxes.clear();
            boxes.answers.push_back(answer);
            c.strokes ? view->RemoveStrokes() : view->RemoveZones();
            Settle();
            ASSERT_EQ(boxes.boxes.size(), 1u) << c.question;
            EXPECT_EQ(boxes.boxes[0].message, c.question);
            EXPECT_EQ(boxes.boxes[0].caption, c.title);
            EXPECT_EQ(boxes.boxes[0].style, wxYES_NO | wxICON_QUESTION);
            if (answer == wxNO) {
                EXPECT_EQ(Project().Zone_Cnt(), zones);
                EXPECT_EQ(Project().Stroke_GetCnt(), strokes);
            }
        }
        // The number of takes falls in both kinds of removal, since a removed zone takes its takes
        // with it. One check therefore serves all the cases.
        EXPECT_LT(Project().Stroke_GetCnt(), strokes) << c.question;
        // Puts back what a later case needs: zone 48 for the second and third cases, zone 72 for
        // the popup's removal after the loop. The last case works on zone 60 and needs nothing
        // restored.
        if (c.selected.front() == 48 && !c.strokes)
            AddZone(48, 1);
        if (c.selected.size() > 1)
            AddZone(72, 1);
    }
    // The popup's removal asks about the zones selected.
    Focus(72);
    // Sets the popup key to 72, the focused zone's own root, before the command is sent without a
    // menu.
    Fire(CPnlKbdEvent::kZoneCopy, Kbd::kHitKeyboard, 72);
    boxes.boxes.clear();
    boxes.answers.push_back(wxYES);
    Command(CView::kPopupZoneRemove);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].message, "Are you sure you want to remove Zone C5 from the Project?");
    EXPECT_FALSE(Project().Zone_GetFromRoot(72));
}

// The first flag of the arrow functions is Control and the second is Shift. Each step starts where
// the last one ended.
TEST_F(KeyboardCommandsTest, ArrowKeysEscapeAndSelectAllMoveTheFocusAndTheSelection) {
    Focus(60);
    const std::vector<int32_t> takes = Takes(60);
    // Down goes to the next lower zone and up to the next higher one, both without Control.
    view->OnKeyDownArrow(false, false);
    Settle();
    EXPECT_EQ(FocusedRoot(), 48);
    view->OnKeyUpArrow(false, false);
    Settle();
    EXPECT_EQ(FocusedRoot(), 60);
    view->OnKeyRightArrow(true, false);
    Settle();
    EXPECT_EQ(FocusedRoot(), 72) << "with Control the step is a zone";
    view->OnKeyLeftArrow(true, false);
    Settle();
    EXPECT_EQ(FocusedRoot(), 60);
    // Kept so that the next step can be told from no step at all: the zone stays the same, and
    // only the take's id shows the move.
    const int32_t first = Project().Focus_GetStrokeId();
    view->OnKeyRightArrow(false, false);
    Settle();
    EXPECT_EQ(FocusedRoot(), 60) << "without Control the step is a take";
    EXPECT_NE(Project().Focus_GetStrokeId(), first);
    // The focus is on the second take here, so extending to the left brings the first one in and
    // makes two.
    view->OnKeyLeftArrow(false, true);
    Settle();
    EXPECT_EQ(Project().Focus_Selection_Get(Project::CFocus::kStrokes).GetIds().size(), 2u)
        << "with Shift the stroke selection grows";

    view->OnMenuSelectAll();
    Settle();
    EXPECT_EQ(SelectedRoots().size(), 3u);
    wxCommandEvent key;
    view->OnKeyEsc(key);
    Settle();
    EXPECT_LE(SelectedRoots().size(), 1u) << "Escape clears a selection of several zones";
    // The first call selects the three zones and the second finds everything selected, which turns
    // it into a deselection.
    view->OnMenuSelectAll();
    view->OnMenuSelectAll();
    Settle();
    EXPECT_LE(SelectedRoots().size(), 1u) << "select all again deselects";

    // Takes the focus away altogether, so that the step forward has no zone to start from.
    Project().Focus_SetInvalid();
    Settle();
    view->IncFocus(true, false, CView::kIncForward);
    Settle();
    EXPECT_TRUE(Project().Focus_IsValid_NoAssert()) << "without a focus the first zone is focused";
}

// A change of focus by a note happens during playing, so it must not fill the undo list. The test
// compares the list's size before and after.
TEST_F(KeyboardCommandsTest, ANoteFromTheInstrumentMovesTheFocusOnlyWithAutoFocusAndAddsNoUndoPoint) {
    using Quarn::Protocol::MIDIX::CMIDIXEvent;
    Focus(60);
    // Sends the view a note event with velocity 100, the way the instrument's events reach it.
    const auto play = [&](CMIDIXEvent::EMessage message, int note) {
        CMIDIXEvent event(message, note, 100);
        view->GetEventHandler()->ProcessEvent(event);
        Settle();
    };
    Project().System_Set(Project::EParamSystem::autoFocus, Project::SValue(false));
    Settle();
    play(CMIDIXEvent::kNoteOn, 72);
    // The key is shown as played although the focus stays at 60: the display does not depend on
    // auto focus.
    EXPECT_EQ(FocusedRoot(), 60);
    EXPECT_TRUE(Kbd::CEngine::S_Get()->GetVisualState().IsPlayed(72));
    play(CMIDIXEvent::kNoteOff, 72);
    EXPECT_FALSE(Kbd::CEngine::S_Get()->GetVisualState().IsPlayed(72));

    Project().System_Set(Project::EParamSystem::autoFocus, Project::SValue(true));
    Settle();
    // Read after the setting has been changed and settled, so that only the note can account for a
    // difference.
    const uint32_t points = CUndoHandler::S_Get()->GetUndoSize();
    play(CMIDIXEvent::kNoteOn, 48);
    EXPECT_EQ(FocusedRoot(), 48);
    EXPECT_EQ(CUndoHandler::S_Get()->GetUndoSize(), points);
    // MIDI notes end at 127, so 200 has no key that could be focused or shown.
    play(CMIDIXEvent::kNoteOn, 200);
    EXPECT_EQ(FocusedRoot(), 48) << "notes off the keyboard are ignored";
    // Note 48 was never released, so it still counts as played; closing the connection has to
    // clear it.
    play(CMIDIXEvent::kClosed, 0);
    EXPECT_FALSE(Kbd::CEngine::S_Get()->GetVisualState().IsPlayed(48));
}

} // namespace
