/*
 * Plays a user's mouse and modifier keys into the shown keyboard panel and checks the events its
 * window records, the panel's visual state (preview, selection box, cursor, help ids) and the
 * project. Several tests take a snapshot, act, call Delivered and compare, which tells a preview
 * on a copy from an edit of the project. Simulated input is followed by a run of the event loop,
 * since it has no effect until it is handled. The recorded events pile up over a test, so they are
 * cleared before a step that looks at the first one.
 */
#include "Src/Panel/Keyboard/KbdCursor.h"
#include "app/controls/Tooltip.h"
#include "tests/Src/Panel/Keyboard/PnlKeyboardFixture.h"
#include "tests/app/controls/ScriptedDesktop.h"
#include "tests/support/Screenshot.h"

#include <gtest/gtest.h>

using namespace Kbd;
using Project::CFocus;
using Project::EParamZone;
using TestSupport::PumpFor;
using TestSupport::RunEventsUntil;
using Tooltip::CTooltip;

// Has the same name as its base in TestSupport, so the TEST_F cases here form a suite of that name
// and also get the helpers below.
class PnlKeyboardTest : public TestSupport::PnlKeyboardTest {
protected:
    // The events of one type the window has received.
    std::vector<CPnlKbdEvent> Events(CPnlKbdEvent::EType type) const {
        // Copies in the order of arrival, so the result stays valid when receiver.events is
        // cleared.
        std::vector<CPnlKbdEvent> found;
        for (const CPnlKbdEvent& event : receiver.events)
            if (event.GetType() == type)
                found.push_back(event);
        return found;
    }
    // A key of the zone that is neither its root nor at its edges.
    int InnerKey(int root) { return root + 2; }
};

TEST_F(PnlKeyboardTest, APressOnAKeySendsItsLeftDownBeforeAnyDrag) {
    // InnerKey(60) is key 62. Nothing moves after the press, so the event checked next cannot have
    // been caused by a drag.
    Press(OnKey(InnerKey(60)));
    ASSERT_FALSE(receiver.events.empty());
    EXPECT_EQ(receiver.events[0].GetType(), CPnlKbdEvent::kLeftDown);
    EXPECT_EQ(receiver.events[0].GetKey(), InnerKey(60));
    EXPECT_EQ(receiver.events[0].GetHitbox(), kHitKeyboard);
    // The press already counts as the start of a drag, although the pointer has not moved.
    EXPECT_TRUE(keyboard->IsDragging());
    Release();
    EXPECT_FALSE(keyboard->IsDragging());
    ASSERT_EQ(Events(CPnlKbdEvent::kLeftUp).size(), 1u);
    // The release names no key, even with the pointer still over 62.
    EXPECT_EQ(Events(CPnlKbdEvent::kLeftUp)[0].GetKey(), -1);

    receiver.events.clear();
    // The same gesture on the zone's root key reports a hitbox of its own.
    Click(OnKey(60));
    ASSERT_FALSE(receiver.events.empty());
    EXPECT_EQ(receiver.events[0].GetKey(), 60);
    EXPECT_EQ(receiver.events[0].GetHitbox(), kHitZoneRoot);
}

TEST_F(PnlKeyboardTest, TheRightQuarterOfATakeButtonActsAsItsDoubleClick) {
    const CTakeArea takes = Takes();
    ASSERT_EQ(takes.GetTakeCnt(), 3);
    // Take areas count from 0, so this is the second of the three takes of the focused zone at 60.
    const Quarn::Widget::CRect button = takes.GetRect(static_cast<ETakeArea>(1));
    // Two pixels in from the right edge is within the last quarter of any button at least 8 pixels
    // wide. A single click there must arrive as kLeftDouble.
    Click(wxPoint(button.x + button.width - 2, button.y + button.height / 2));
    ASSERT_FALSE(receiver.events.empty());
    EXPECT_EQ(receiver.events[0].GetType(), CPnlKbdEvent::kLeftDouble);
    EXPECT_EQ(receiver.events[0].GetTake(), 1);
    EXPECT_EQ(receiver.events[0].GetKey(), -1);
    EXPECT_EQ(receiver.events[0].GetHitbox(), kHitTake);

    receiver.events.clear();
    // Three pixels in from the left edge, the same button gives an ordinary press.
    Click(wxPoint(button.x + 3, button.y + button.height / 2));
    ASSERT_FALSE(receiver.events.empty());
    EXPECT_EQ(receiver.events[0].GetType(), CPnlKbdEvent::kLeftDown);
    EXPECT_EQ(receiver.events[0].GetTake(), 1);
}

TEST_F(PnlKeyboardTest, ADoubleClickOnTheFocusedZonesHeaderAsksToShrinkOrExpandIt) {
    const auto before = Snapshot();
    MoveTo(OnHeader(60));
    // Sent as one double click, since two calls of Click would each wait for their own handling.
    simulator.MouseDblClick();
    PumpFor(100);
    const std::vector<CPnlKbdEvent> doubles = Events(CPnlKbdEvent::kLeftDouble);
    ASSERT_EQ(doubles.size(), 1u);
    // The focused zone's header is told by the hitbox alone; the event carries no key.
    EXPECT_EQ(doubles[0].GetKey(), -1);
    EXPECT_EQ(doubles[0].GetHitbox(), kHitZoneHeader);
    Delivered();
    EXPECT_TRUE(before->GetDiff(project).IsEmpty()) << "clicking a header moves nothing";
}

TEST_F(PnlKeyboardTest, RightClicksReportTheZoneOrNothing) {
    // The header of 72 is clicked above key 74, and the event has to name the root, 72. The same
    // column on the keys, further down, reports 74 itself.
    Click(OnHeader(InnerKey(72)), wxMOUSE_BTN_RIGHT);
    ASSERT_EQ(Events(CPnlKbdEvent::kRightDown).size(), 1u);
    EXPECT_EQ(Events(CPnlKbdEvent::kRightDown)[0].GetKey(), 72) << "the root of the zone whose header it is";

    receiver.events.clear();
    Click(OnKey(InnerKey(72)), wxMOUSE_BTN_RIGHT);
    ASSERT_EQ(Events(CPnlKbdEvent::kRightDown).size(), 1u);
    EXPECT_EQ(Events(CPnlKbdEvent::kRightDown)[0].GetKey(), InnerKey(72));

    receiver.events.clear();
    Click(OnHeader(InnerKey(60)), wxMOUSE_BTN_RIGHT);
    ASSERT_EQ(Events(CPnlKbdEvent::kRightDown).size(), 1u);
    EXPECT_EQ(Events(CPnlKbdEvent::kRightDown)[0].GetKey(), 60) << "the focused zone's header";

    receiver.events.clear();
    const Quarn::Widget::CRect button = Takes().GetRect(static_cast<ETakeArea>(2));
    Click(wxPoint(button.x + 3, button.y + 3), wxMOUSE_BTN_RIGHT);
    ASSERT_EQ(Events(CPnlKbdEvent::kRightDown).size(), 1u);
    EXPECT_EQ(Events(CPnlKbdEvent::kRightDown)[0].GetTake(), 2);

    receiver.events.clear();
    // The point is over key 40 at the height of the take buttons, which belong to the focused
    // zone. The whole list must stay empty, so an event of another type would fail too.
    Click(wxPoint(keyboard->GetKeyCentreX(40), 3), wxMOUSE_BTN_RIGHT);
    EXPECT_TRUE(receiver.events.empty()) << "the take row beside the buttons";
}

TEST_F(PnlKeyboardTest, CtrlOrShiftOnAPressDropsAtOnce) {
    const auto before = Snapshot();
    for (int key : {WXK_CONTROL, WXK_SHIFT}) {
        receiver.events.clear();
        // The modifier goes down and is handled before the press, so the press already finds it
        // held.
        simulator.KeyDown(key);
        PumpFor(40);
        Press(OnKey(InnerKey(72)));
        EXPECT_FALSE(keyboard->IsDragging()) << "the press acted as a click";
        ASSERT_FALSE(receiver.events.empty());
        EXPECT_EQ(receiver.events[0].GetType(), CPnlKbdEvent::kLeftDown);
        // Each flag is compared with the key of the round, so both are checked set and unset: Ctrl
        // must give toggle without range, Shift range without toggle.
        EXPECT_EQ(receiver.events[0].GetModifiers().Selection_IsToggle(), key == WXK_CONTROL);
        EXPECT_EQ(receiver.events[0].GetModifiers().Selection_IsRange(), key == WXK_SHIFT);
        // Moving on with the button held draws no box.
        MoveTo(OnKey(InnerKey(72)) + wxPoint(60, -20));
        EXPECT_FALSE(keyboard->GetVisual().selectBox.shown);
        Release();
        // Let go before the next round, or the Shift round would run with Ctrl held as well.
        simulator.KeyUp(key);
        PumpFor(40);
    }
    Delivered();
    EXPECT_TRUE(before->GetDiff(project).IsEmpty());
}

TEST_F(PnlKeyboardTest, DragCursorsWaitWhileSelectionCursorsShowAtOnce) {
    // A switcher of the test's own, so that the calls below alone decide what it shows, whatever
    // the pointer does over the panel.
    CCursor cursor(*keyboard, keyboard->GetBase().GetPainter());
    cursor.SetCursor(kCursorOpenHand, wxPoint(0, 0));
    EXPECT_EQ(cursor.GetShown(), kCursorArrow);
    // The open hand is a drag cursor and appears only after its delay, hence the wait here and the
    // arrow just before.
    EXPECT_TRUE(RunEventsUntil([&] { return cursor.GetShown() == kCursorOpenHand; }));

    cursor.SetCursor(kCursorArrow, wxPoint(0, 0));
    EXPECT_EQ(cursor.GetShown(), kCursorArrow) << "the default cursor shows at once";
    cursor.SetCursor(kCursorNotAllowed, wxPoint(0, 0));
    cursor.SetCursor(kCursorArrow, wxPoint(0, 0));
    // Three times the delay gives a waiting cursor that was not cancelled ample time to show up.
    PumpFor(3 * CCursor::kDelayMs);
    EXPECT_EQ(cursor.GetShown(), kCursorArrow) << "a change back in time cancels the waiting cursor";

    for (ECursor selection : {kCursorArrow1, kCursorArrow2}) {
        cursor.SetCursor(kCursorOpenHand, wxPoint(0, 0));
        // The open hand is still waiting at this point. The selection cursor has to show without a
        // delay and also keep the hand from replacing it later.
        cursor.SetCursor(selection, wxPoint(5, 5));
        EXPECT_EQ(cursor.GetShown(), selection);
        PumpFor(3 * CCursor::kDelayMs);
        EXPECT_EQ(cursor.GetShown(), selection) << "the waiting cursor was dropped";
    }

    // The panel's own switcher: a root key offers its zone to be moved.
    MoveTo(OnKey(60));
    EXPECT_TRUE(RunEventsUntil([&] { return keyboard->GetCursorSwitcher().GetShown() == kCursorOpenHand; }));
}

TEST_F(PnlKeyboardTest, HelpIdsFollowThePlaceUnderThePointer) {
    // Keys below the lowest zone belong to none.
    project.Zone_Set(Zone(36), EParamZone::m_btmNote, Project::SValue(30));
    Delivered();
    // With the lowest zone starting at 30, key 24 has no zone. The check for kAreaKeyOutside below
    // depends on this.
    ASSERT_EQ(project.Zone_GetFromNote_Enabled(24), nullptr);
    PumpFor(20);
    // Help ids are asked for by screen position, so the panel point is converted first. The offset
    // is handed back only to callers that want it.
    const auto idAt = [&](const wxPoint& point, wxPoint* offset = nullptr) {
        wxPoint local;
        const int id = keyboard->GetHelpTextId(keyboard->ClientToScreen(point), local);
        if (offset)
            *offset = local;
        return id;
    };
    wxPoint offset;
    EXPECT_EQ(idAt(OnHeader(InnerKey(60)), &offset), CTooltip::kAreaZoneHeader);
    // The offset depends on the area: its y is the top of the border flags for a header and 0 for
    // a take button.
    EXPECT_EQ(offset.y, Border().GetFlagTopY());
    EXPECT_EQ(idAt(OnHeader(InnerKey(72))), CTooltip::kAreaZoneHeader);
    EXPECT_EQ(idAt(OnFlag(kFlagRight)), CTooltip::kAreaZoneBoundary);
    EXPECT_EQ(idAt(OnKey(24)), CTooltip::kAreaKeyOutside);
    // Key 72 is the root of a zone without focus, and being a root decides. Keys 62 and 74 below
    // are told apart by their zone's focus.
    EXPECT_EQ(idAt(OnKey(72)), CTooltip::kAreaRootKey);
    EXPECT_EQ(idAt(OnKey(InnerKey(60))), CTooltip::kAreaKeyFocused);
    EXPECT_EQ(idAt(OnKey(InnerKey(72))), CTooltip::kAreaKeyUnfocused);
    const Quarn::Widget::CRect button = Takes().GetRect(kTakeFirst);
    EXPECT_EQ(idAt(wxPoint(button.x + 3, button.y + 3), &offset), CTooltip::kAreaSamples);
    EXPECT_EQ(offset.y, 0);
    EXPECT_EQ(idAt(wxPoint(keyboard->GetKeyCentreX(30), 3)), CTooltip::kAreaNone);
    // The same place gets another id while Shift is held, without any movement of the pointer.
    simulator.KeyDown(WXK_SHIFT);
    PumpFor(40);
    EXPECT_EQ(idAt(OnFlag(kFlagRight)), CTooltip::kAreaZoneBoundaryModified);
    simulator.KeyUp(WXK_SHIFT);
    PumpFor(40);
}

TEST_F(PnlKeyboardTest, HoveringEverywhereNeverChangesTheProject) {
    const auto before = Snapshot();
    const Quarn::Widget::CRect button = Takes().GetRect(kTakeFirst);
    for (const wxPoint& point :
         {OnKey(60), OnHeader(InnerKey(60)), OnFlag(kFlagLeft), OnFlag(kFlagRight), OnKey(InnerKey(48)),
          OnHeader(84), wxPoint(button.x + 3, button.y + 3),
          wxPoint(button.x + button.width - 2, button.y + 3), OnKey(17), wxPoint(5, 5)})
        MoveTo(point);
    // The root key and the right flag are visited again with Alt held, so hovering with a modifier
    // is covered too.
    simulator.KeyDown(WXK_ALT);
    MoveTo(OnKey(60));
    MoveTo(OnFlag(kFlagRight));
    simulator.KeyUp(WXK_ALT);
    PumpFor(40);
    // Stricter than the comparison that follows: a change that was later taken back would leave no
    // difference, but it would have been delivered.
    EXPECT_TRUE(Delivered().empty());
    EXPECT_TRUE(before->GetDiff(project).IsEmpty());
    EXPECT_EQ(Engine().GetVisualFocus(), CEngine::kStateProject);
}

TEST_F(PnlKeyboardTest, AZoneMovedByItsHeaderChangesTheProjectOnlyOnTheDrop) {
    const auto before = Snapshot();
    const int target = 64;
    // Key 64 must not be a root beforehand, or finding one there after the drop would prove
    // nothing.
    ASSERT_EQ(project.Zone_GetFromRoot(target), nullptr);
    Press(OnHeader(60));
    // The way leads over 62, so the preview has to follow the pointer and not stay at the first
    // key it met.
    MoveTo(OnHeader(62));
    MoveTo(OnHeader(target));
    EXPECT_EQ(keyboard->GetVisual().preview.key, target);
    EXPECT_EQ(keyboard->GetVisual().preview.visualize, IDragDrop::kVisualizeAction);
    EXPECT_EQ(Engine().GetVisualFocus(), CEngine::kStatePreview);
    // The engine's visual state already has a root at 64, while the snapshot comparison below
    // shows the project unchanged.
    EXPECT_TRUE(Engine().GetVisualState().GetState(target).isRoot) << "the preview shows the zone moved";
    EXPECT_TRUE(
        RunEventsUntil([&] { return keyboard->GetCursorSwitcher().GetShown() == kCursorClosedHand; }));
    EXPECT_FALSE(TestSupport::SaveScreenshot(*keyboard, "kbdpanel-drag-preview").empty());
    // Called before comparing, so that a change still on its way would be noticed.
    Delivered();
    EXPECT_TRUE(before->GetDiff(project).IsEmpty()) << "the preview ran on a copy";
    Release();
    Delivered();
    EXPECT_NE(project.Zone_GetFromRoot(target), nullptr);
    EXPECT_EQ(project.Zone_GetFromRoot(60), nullptr);
    EXPECT_EQ(Engine().GetVisualFocus(), CEngine::kStateProject);
}

TEST_F(PnlKeyboardTest, AZoneMovedByItsRootKeyChangesTheProjectOnlyOnTheDrop) {
    const auto before = Snapshot();
    // OnKey aims below the black keys, so only a white key is sure to be under the point.
    const int target = 57; // a white key, like the key passed on the way
    Press(OnKey(60));
    MoveTo(OnKey(59));
    MoveTo(OnKey(target));
    // Grabbing the key drags the zone by its root, so the preview's entity is kEntityZoneRoot.
    EXPECT_EQ(keyboard->GetVisual().preview.entity, kEntityZoneRoot);
    EXPECT_EQ(keyboard->GetVisual().preview.key, target);
    Delivered();
    EXPECT_TRUE(before->GetDiff(project).IsEmpty());
    Release();
    Delivered();
    ASSERT_NE(project.Zone_GetFromRoot(target), nullptr);
    // Three takes identify the zone from 60: those at 36, 48 and 72 hold one each and the one at
    // 84 holds two.
    EXPECT_EQ(project.Zone_GetFromRoot(target)->Stroke_Cnt(), 3) << "the same zone, rooted elsewhere";
}

TEST_F(PnlKeyboardTest, AnInvalidPlaceShowsNotAllowedAndDropsNothing) {
    const auto before = Snapshot();
    Press(OnHeader(60));
    // Key 64 is a valid place and 72 is the root of another zone, so the preview has to turn from
    // an action into a refusal during the drag.
    MoveTo(OnHeader(64));
    MoveTo(OnHeader(72));
    EXPECT_TRUE(
        RunEventsUntil([&] { return keyboard->GetCursorSwitcher().GetShown() == kCursorNotAllowed; }));
    EXPECT_EQ(keyboard->GetVisual().preview.visualize, IDragDrop::kVisualizeInvalid);
    // The selected zone is previewed as removed.
    EXPECT_EQ(Engine().GetVisualFocus(), CEngine::kStatePreview);
    // Only the dragged zone vanishes from the preview; the zone it would have landed on stays.
    EXPECT_FALSE(Engine().GetVisualState().GetState(60).isRoot);
    EXPECT_TRUE(Engine().GetVisualState().GetState(72).isRoot);
    Release();
    Delivered();
    EXPECT_TRUE(before->GetDiff(project).IsEmpty());
    // After the release the visual state shows the project again, with 60 back in place.
    EXPECT_TRUE(Engine().GetVisualState().GetState(60).isRoot);
}

TEST_F(PnlKeyboardTest, WithSeveralZonesSelectedTheBorderFlagsAreNotDraggable) {
    MoveTo(OnFlag(kFlagRight));
    // First shows that the flag can be dragged with one zone selected, so the opposite result
    // below comes from the second selection.
    EXPECT_EQ(keyboard->GetHoverDescription().kind, SDragDrop::kZoneBorder);
    project.Focus_Selection_Add(CFocus::kZones, Zone(72).GetId());
    Delivered();
    // Leaves the flag and returns, because moving to the place where the pointer already is might
    // cause no motion event and leave the old hover description.
    MoveTo(OnKey(30));
    MoveTo(OnFlag(kFlagRight));
    EXPECT_NE(keyboard->GetHoverDescription().kind, SDragDrop::kZoneBorder);
}

TEST_F(PnlKeyboardTest, ABorderDraggedAcrossFiveKeysLeavesOneUndoPoint) {
    const int top = Param(60, EParamZone::m_topNote);
    const uint32_t undoPoints = CUndoHandler::S_Get()->GetUndoSize();
    const wxPoint grab = OnFlag(kFlagRight);
    // The flag need not lie on the key's centre. If it is 7 pixels to the right, each step aims 7
    // pixels right of the next key's centre, so every move is exactly one key from the grab.
    const int offset = grab.x - keyboard->GetKeyCentreX(top);
    Press(grab);
    for (int step = 1; step <= 5; ++step) {
        MoveTo(wxPoint(keyboard->GetKeyCentreX(top + step) + offset, grab.y));
        // Unlike a moved zone, a dragged border changes the project during the drag, one key at a
        // time.
        Delivered();
        EXPECT_EQ(Param(60, EParamZone::m_topNote), top + step) << "the project follows each key";
    }
    // Five changes have gone past the undo handler by now, but none may add an undo point before
    // the release. The whole drag is then undone in one go.
    EXPECT_EQ(CUndoHandler::S_Get()->GetUndoSize(), undoPoints);
    Release();
    Delivered();
    EXPECT_EQ(CUndoHandler::S_Get()->GetUndoSize(), undoPoints + 1);
    // The zones stay adjacent: the top note ends at top + 5, so the neighbour now begins at top +
    // 6.
    EXPECT_EQ(Param(72, EParamZone::m_btmNote), top + 6);
}

TEST_F(PnlKeyboardTest, SelectionBoxes) {
    const auto before = Snapshot();
    const wxPoint start = OnKey(InnerKey(48));
    // The box ends 5 pixels right of and above its start, too small to count as a selection.
    Drag(start, {start + wxPoint(3, 0), start + wxPoint(5, -5)});
    Delivered();
    EXPECT_TRUE(before->GetDiff(project).IsEmpty()) << "a box of five pixels selects nothing";

    // Over the roots of 72 and 84, drawn rightwards.
    const wxPoint from(keyboard->GetKeyCentreX(70), KeysTop() + size.whiteHeight / 2);
    // The box spans keys 70 to 86, from the middle of the white keys up into the header strip. It
    // contains the roots 72 and 84 but not 60.
    const wxPoint to(keyboard->GetKeyCentreX(86), size.takeRowHeight + 2);
    Press(from);
    // This first move stays well short of the roots' far end; the second completes the box.
    MoveTo(from + wxPoint(20, 0));
    MoveTo(to);
    EXPECT_TRUE(keyboard->GetVisual().selectBox.shown);
    Delivered();
    EXPECT_TRUE(before->GetDiff(project).IsEmpty()) << "the box previews its selection on a copy";
    Release();
    Delivered();
    EXPECT_TRUE(project.Focus_Selection_Contains(CFocus::kZones, Zone(72).GetId()));
    EXPECT_TRUE(project.Focus_Selection_Contains(CFocus::kZones, Zone(84).GetId()));
    // Zone 60 was focused at the start, so the box replaces the selection instead of adding to it.
    EXPECT_FALSE(project.Focus_Selection_Contains(CFocus::kZones, Zone(60).GetId()));
    // Of the two selected zones, the focus goes to 72, the one nearer to where the drag began.
    EXPECT_EQ(Param(project.Focus_GetZone()->Get(EParamZone::m_rootKey).ToInt(), EParamZone::m_rootKey), 72);
    EXPECT_FALSE(keyboard->GetVisual().selectBox.shown);
}

TEST_F(PnlKeyboardTest, ScreenshotOfTheKeyboardWithZones) {
    // The pointer rests on the focused header so that the pictures are taken while hovering. Only
    // the saving is checked, not what the pictures show.
    MoveTo(OnHeader(InnerKey(60)));
    EXPECT_FALSE(TestSupport::SaveScreenshot(*keyboard, "kbdpanel-zones").empty());
    EXPECT_FALSE(TestSupport::SaveScreenshot(*frame, "kbdpanel-with-displays").empty());
}

TEST_F(PnlKeyboardTest, LayoutsCreateThePanelsByClassName) {
    for (const char* name : {"CPnlKeyboard", "CPnlNoteAttrGraph", "CPnlMapView"}) {
        // A class that is not registered with the toolkit's dynamic creation gives null here. The
        // objects have no parent window to delete them, so the pointer has to.
        std::unique_ptr<wxObject> object(wxCreateDynamicObject(name));
        EXPECT_NE(object, nullptr) << name;
    }
}

namespace TestSupport {

// The top panel's part: it answers the tooltips' questions with the keyboard panel's help ids.
class CTopPanelHelp : public Tooltip::IHelpText {
public:
    // Keeps a plain pointer and does not own the panel, which must outlive this object.
    explicit CTopPanelHelp(CPnlKeyboard* keyboard) : m_keyboard(keyboard) {}
    int GetHelpTextId(const wxPoint& screenPos, wxPoint& offset) const override {
        return m_keyboard->GetHelpTextId(screenPos, offset);
    }

private:
    CPnlKeyboard* m_keyboard;
};

} // namespace TestSupport

TEST_F(PnlKeyboardTest, TheHelpTooltipsAskTheKeyboardForItsHelpIds) {
    // Stands in for the real desktop: the window and the mouse position are set by hand, so no
    // simulated input or waiting is needed.
    TestSupport::CScriptedDesktop desktop;
    TestSupport::CTopPanelHelp topPanel(keyboard);
    CTooltip tooltip(&desktop);
    // The help source and the help map are set up before the first Update, which needs both to
    // turn a place into an id and a text.
    tooltip.Init(&topPanel, nullptr, nullptr);
    tooltip.CreateHelpMap();
    desktop.window = keyboard;
    desktop.mouse = keyboard->ClientToScreen(OnHeader(InnerKey(60)));
    wxPoint pos;
    // Returns true both for the first area and, further down, for the change from the header to
    // the root key.
    EXPECT_TRUE(tooltip.Update(pos));
    EXPECT_EQ(tooltip.GetCurrentId(), CTooltip::kAreaZoneHeader);
    EXPECT_FALSE(tooltip.GetTextLabel().empty());
    desktop.mouse = keyboard->ClientToScreen(OnKey(72));
    EXPECT_TRUE(tooltip.Update(pos));
    EXPECT_EQ(tooltip.GetCurrentId(), CTooltip::kAreaRootKey);
}
