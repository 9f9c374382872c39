/*
 * Drives the drag-and-drop handlers with made-up mouse points and checks what they show and what
 * they perform. A point goes to the factory, which describes the place under it and makes a
 * handler for that place; the tests then call the handler's hover, begin, drag and drop in the
 * order a mouse would. The handler asks the fake for hit tests and answers through SetVisual and
 * Perform, so the fake's vectors hold the whole outcome in order. Project changes and queued
 * events arrive with Delivered(), which is why it stands between an action and the checks on its
 * results.
 */
#include "app/kbd/DragDropFactory.h"
#include "app/kbd/DragDropZone.h"
#include "app/project/UndoHandler.h"
#include "tests/app/kbd/KbdFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Kbd;
using Project::CFocus;
using Project::EParamZone;
using EKind = SDragDrop::EKind;

namespace TestSupport {

// A keyboard of plain geometry: key k spans x 10k .. 10k + 9 in the key band y 20 to
// 99, the header strip is y 20 to 29, and the take row above it holds one button per
// 40 pixels. It records every visual it is asked to show and every action; validity
// and actions go to the real engine.
class CFakeDragDrop : public IDragDrop {
public:
    int GetKeyCentreX(int key) const override { return key * 10 + 5; }
    // Outside the band the method fails and leaves *key untouched. As a negative x is refused
    // first, the division gives the key directly: x 627 is key 62.
    bool GetKeyExact(const wxPoint& point, int* key) const override {
        if (point.y < 20 || point.y >= 100 || point.x < 0 || point.x >= kKeyCount * 10)
            return false;
        *key = point.x / 10;
        return true;
    }
    // Unlike GetKeyExact, this clamps x to the outermost keys instead of failing, so x -50 gives
    // key 0. A y outside the band still fails.
    bool GetKeyBorder(const wxPoint& point, int* key) const override {
        if (point.y < 20 || point.y >= 100)
            return false;
        *key = std::clamp(point.x / 10, 0, kKeyCount - 1);
        return true;
    }
    // The answer depends on y and the public field alone, so a test turns the whole header strip
    // into a border by setting the field before it asks the factory.
    EZoneBorder GetZoneBorder(const wxPoint& point) const override {
        return point.y >= 20 && point.y < 30 ? border : kBorderNone;
    }
    // The button's index is used as the enum value: with three takes, x 85 gives 85 / 40 = 2, and
    // x 120 is past the last button.
    ETakeArea GetTakeArea(const wxPoint& point) const override {
        return point.y < 20 && point.x >= 0 && point.x < 40 * takes ? static_cast<ETakeArea>(point.x / 40)
                                                                    : kTakeNone;
    }
    // 2 means no button, 1 the right quarter of a button's 40 pixels and 0 the rest: x 75 gives 75
    // % 40 = 35 and so 1, x 45 gives 5 and so 0.
    int GetTakeSubArea(const wxPoint& point) const override {
        if (GetTakeArea(point) == kTakeNone)
            return 2;
        return point.x % 40 >= 30 ? 1 : 0;
    }
    // The fake does not know the focus, so each point in the header strip counts as the focused
    // zone's header.
    bool IsFocusedZoneHeader(const wxPoint& point) const override { return IsZoneHeader(point); }
    bool IsZoneHeader(const wxPoint& point) const override { return point.y >= 20 && point.y < 30; }
    bool IsRootCircle(const wxPoint&) const override { return false; }
    void SetVisual(const SVisual& visual, const wxString& tag) override {
        visuals.push_back(visual);
        tags.push_back(tag);
    }
    // Before the first SetVisual this is a default visual. Later it refers into the vector, so the
    // reference must not be kept across another SetVisual.
    const SVisual& GetVisual() const override { return visuals.empty() ? m_default : visuals.back(); }
    bool IsValid(EAction action, EEntity entity, int key) const override {
        return CEngine::S_Get()->DnD_IsValid(action, entity, key);
    }
    // The action is noted before the engine sees it, so it is on record even when the engine only
    // queues an event for it.
    void Perform(EAction action, EEntity entity, int key) override {
        performed.push_back({action, entity, key});
        CEngine::S_Get()->DnD_Perform(action, entity, key);
    }
    // The box is recorded and goes no further, so a selection box drawn in these tests leaves the
    // project's selection as it was.
    void Perform_SelectBoundingBox(const Quarn::Widget::CRect& box, bool firstIsFocus) override {
        boxes.push_back({box, firstIsFocus});
    }
    wxSize GetKeyboardSize() const override { return wxSize(kKeyCount * 10, 100); }

    struct SAction {
        EAction action;
        EEntity entity;
        int key;
        // Lets a test compare a recorded action with an expected one in a single EXPECT_EQ.
        bool operator==(const SAction&) const = default;
    };
    EZoneBorder border = kBorderNone;
    int takes = 0;
    std::vector<SVisual> visuals;
    std::vector<wxString> tags;
    std::vector<SAction> performed;
    std::vector<std::pair<wxRect, bool>> boxes;

private:
    SVisual m_default;
};

} // namespace TestSupport

using TestSupport::CFakeDragDrop;

namespace {

const CKbdModifier_Kbd kPlain(CKbdModifier::kNone);
const CKbdModifier_Kbd kAlt(CKbdModifier::kAlt);
const CKbdModifier_Kbd kCtrl(CKbdModifier::kCtrl);
const CKbdModifier_Kbd kShift(CKbdModifier::kShift);
const CKbdModifier_Kbd kCtrlShift(CKbdModifier::kCtrl | CKbdModifier::kShift);

// The centre of a key in the fake's key band, below the header strip.
wxPoint OnKey(int key) {
    // The x equals GetKeyCentreX(key), so a press here has no distance to the key's centre.
    return wxPoint(key * 10 + 5, 60);
}

// In the fake's header strip.
wxPoint OnHeader(int key) {
    return wxPoint(key * 10 + 5, 25);
}

} // namespace

// Zones at 48, 60 and 72 with one take each, the zone at 60 focused alone; the
// handlers work on a fake keyboard over the real project and engine, and every
// change set goes past the undo handler as the main view passes it.
class DragDropTest : public TestSupport::KbdProjectTest {
protected:
    // The undo handler must exist before FocusNote delivers the first change sets, because
    // OnSynchronize below uses it without a check.
    void SetUp() override {
        KbdProjectTest::SetUp();
        CUndoHandler::S_Create();
        const int media = AddMedia("/tmp/a.wav");
        for (int root : {48, 60, 72})
            AddTake(root, media, 0.0);
        FocusNote(60);
    }
    void TearDown() override {
        CUndoHandler::S_Destroy();
        KbdProjectTest::TearDown();
    }
    void OnSynchronize(const Project::CProject& p, const Project::CSync& sync) override {
        CUndoHandler::S_Get()->AddUndoPoint(p, sync);
        KbdProjectTest::OnSynchronize(p, sync);
    }

    // The kind of place is settled here from the fake's state at this moment. A test that changes
    // the border or the takes afterwards has to ask for a new handler.
    std::unique_ptr<CDragDropBase> Handler(const wxPoint& point) {
        CDragDropFactory factory(fake);
        return factory.Create(factory.Get(point));
    }
    // Needs at least one recorded visual, as back() on an empty vector is undefined.
    const IDragDrop::SVisual& Last() const { return fake.visuals.back(); }
    // Looks the zone up by its root on each call, so it follows the project through a drag but
    // needs a zone still rooted at that key.
    int Param(int root, EParamZone param) { return Zone(root).Get(param).ToInt(); }

    CFakeDragDrop fake;
};

TEST_F(DragDropTest, TheFactoryPicksThePlaceUnderTheMouse) {
    CDragDropFactory factory(fake);
    EXPECT_EQ(factory.Get(OnKey(60)).kind, SDragDrop::kZoneRoot);
    EXPECT_EQ(factory.Get(OnKey(61)).kind, SDragDrop::kKey);
    EXPECT_EQ(factory.Get(OnKey(61)).key, 61);
    // A header grabbed right of its root remembers the distance.
    const SDragDrop header = factory.Get(OnHeader(62));
    EXPECT_EQ(header.kind, SDragDrop::kZoneHeader);
    EXPECT_EQ(header.key, 60);
    // The mouse at x 625 less the root's centre at 605.
    EXPECT_EQ(header.xOffset, 20);
    // Below the key band there is still a description of kind kKey; its key -1 says that no key
    // was hit.
    EXPECT_EQ(factory.Get(wxPoint(5, 200)).kind, SDragDrop::kKey);
    EXPECT_EQ(factory.Get(wxPoint(5, 200)).key, -1);
    fake.takes = 3;
    EXPECT_EQ(factory.Get(wxPoint(85, 5)).kind, SDragDrop::kTake);
    EXPECT_EQ(factory.Get(wxPoint(85, 5)).take, 2);

    // The same point was a header a moment ago: a border under the mouse is preferred to the
    // header it lies in.
    fake.border = kBorderRight;
    const SDragDrop border = factory.Get(OnHeader(62));
    EXPECT_EQ(border.kind, SDragDrop::kZoneBorder);
    EXPECT_EQ(border.border, kBorderRight);
    // For a border the distance is measured from the centre of the zone's top key, not from its
    // root.
    EXPECT_EQ(border.xOffset, 625 - fake.GetKeyCentreX(Param(60, EParamZone::m_topNote)));
    // With several zones selected the focused zone's border flags cannot be dragged.
    project.Focus_Selection_Add(CFocus::kZones, Zone(72).GetId());
    Delivered();
    EXPECT_EQ(factory.Get(OnHeader(62)).kind, SDragDrop::kZoneHeader);

    // Descriptions of nothing are equal whatever else they hold.
    SDragDrop a, b;
    b.key = 5;
    EXPECT_EQ(a, b);
    // Once both describe a key, the key numbers count, and a's is still the default one.
    a.kind = b.kind = SDragDrop::kKey;
    EXPECT_FALSE(a == b);
}

TEST_F(DragDropTest, ARootKeyShowsWhatItsModifiersDo) {
    struct SCase {
        CKbdModifier_Kbd modifiers;
        ECursor cursor;
        bool withPoint;
    };
    // Alt, Ctrl and Shift have a meaning only when held alone, so Ctrl and Shift together fall
    // back to the plain arrow without a cursor point.
    for (const SCase& c : {SCase{kPlain, kCursorOpenHand, false}, SCase{kAlt, kCursorDragCopy, true},
                           SCase{kCtrl, kCursorArrow2, true}, SCase{kShift, kCursorArrow1, true},
                           SCase{kCtrlShift, kCursorArrow, false}}) {
        // A new handler for each case keeps the earlier case from influencing what is shown.
        Handler(OnKey(60))->OnHover(OnKey(60), c.modifiers);
        EXPECT_EQ(Last().hoverKey, 60);
        EXPECT_EQ(Last().cursor, c.cursor) << c.modifiers.Get().GetBits();
        EXPECT_EQ(Last().cursorPoint, c.withPoint ? OnKey(60) : wxPoint(0, 0));
    }
}

TEST_F(DragDropTest, AZoneMovedByItsRootChangesTheProjectOnlyOnTheDrop) {
    // The copy is the base for GetDiff: an empty difference proves that the previews left the
    // project as it was.
    const auto before = std::unique_ptr<Project::CProject>(project.Clone());
    auto handler = Handler(OnKey(60));
    // False leaves the press free to end as a click, whereas a border handler answers true.
    EXPECT_FALSE(handler->OnBegin(OnKey(60), kPlain));

    // Its own root: nothing to preview.
    handler->OnDrag(OnKey(60), kPlain);
    EXPECT_EQ(Last().preview.visualize, IDragDrop::kVisualizeNone);
    EXPECT_EQ(Last().cursor, kCursorClosedHand);
    // A free key inside the zone: a valid move.
    handler->OnDrag(OnKey(62), kPlain);
    EXPECT_EQ(Last().preview.mode, IDragDrop::kPreviewMove);
    EXPECT_EQ(Last().preview.entity, kEntityZoneRoot);
    EXPECT_EQ(Last().preview.visualize, IDragDrop::kVisualizeAction);
    EXPECT_EQ(Last().preview.key, 62);
    EXPECT_EQ(Last().cursor, kCursorClosedHand);
    // The same key with the same modifiers does no work again.
    const size_t shown = fake.visuals.size();
    // x 627 still divides down to key 62, so the handler must notice the unchanged key and send no
    // further visual.
    handler->OnDrag(OnKey(62) + wxPoint(2, 0), kPlain);
    EXPECT_EQ(fake.visuals.size(), shown);
    // Off the keys: not allowed.
    handler->OnDrag(wxPoint(625, 150), kPlain);
    EXPECT_EQ(Last().cursor, kCursorNotAllowed);
    EXPECT_EQ(Last().preview.mode, IDragDrop::kPreviewNone);
    EXPECT_TRUE(before->GetDiff(project).IsEmpty()) << "dragging never changes the project";

    handler->OnDrag(OnKey(62), kPlain);
    handler->OnDrop(OnKey(62), kPlain);
    // Several drags over key 62 came before, yet there is one action: it is the drop that
    // performs.
    ASSERT_EQ(fake.performed.size(), 1u);
    EXPECT_EQ(fake.performed[0], (CFakeDragDrop::SAction{kActionMove, kEntityZoneRoot, 62}));
    Delivered();
    EXPECT_EQ(project.Zone_GetFromRoot(60), nullptr);
    EXPECT_NE(project.Zone_GetFromRoot(62), nullptr);
}

TEST_F(DragDropTest, AltOnARootCopiesOnlyOntoFreeKeys) {
    auto handler = Handler(OnKey(60));
    handler->OnBegin(OnKey(60), kAlt);
    // On its own root the copy cursor already shows, but there is no place yet for a copy to be
    // previewed.
    handler->OnDrag(OnKey(60), kAlt);
    EXPECT_EQ(Last().cursor, kCursorDragCopy2);
    EXPECT_EQ(Last().preview.mode, IDragDrop::kPreviewNone);
    handler->OnDrag(OnKey(64), kAlt);
    EXPECT_EQ(Last().cursor, kCursorDragCopy2);
    EXPECT_EQ(Last().cursorPoint, OnKey(64));
    EXPECT_EQ(Last().preview.mode, IDragDrop::kPreviewCopy);
    // Onto another zone's root with Alt nothing is dropped.
    handler->OnDrop(OnKey(72), kAlt);
    EXPECT_TRUE(fake.performed.empty());
    // Onto a free key the copy goes to the view as a zone-copy event.
    handler->OnDrop(OnKey(64), kAlt);
    ASSERT_EQ(fake.performed.size(), 1u);
    EXPECT_EQ(fake.performed[0].action, kActionCopy);
    // The engine queues the copy as an event, which reaches the receiver only during delivery.
    Delivered();
    ASSERT_EQ(receiver.events.size(), 1u);
    EXPECT_EQ(receiver.events[0].GetType(), CPnlKbdEvent::kZoneCopy);
    EXPECT_EQ(receiver.events[0].GetKey(), 64);
    // A selection click drops nothing.
    handler->OnDrop(OnKey(64), kCtrl);
    EXPECT_EQ(fake.performed.size(), 1u);
}

TEST_F(DragDropTest, AHeaderDraggedOntoAnotherRootIsRefused) {
    const auto before = std::unique_ptr<Project::CProject>(project.Clone());
    auto handler = Handler(OnHeader(60));
    // The highlight follows the key under the mouse, not the zone's root: 61 is lit although the
    // root is 60. With a modifier held it goes back to -1.
    handler->OnHover(OnHeader(61), kPlain);
    EXPECT_EQ(Last().cursor, kCursorOpenHand);
    EXPECT_EQ(Last().headerHighlight, 61);
    handler->OnHover(OnHeader(61), kCtrl);
    EXPECT_EQ(Last().cursor, kCursorArrow2);
    EXPECT_EQ(Last().headerHighlight, -1);

    handler->OnBegin(OnHeader(60), kPlain);
    handler->OnDrag(OnHeader(60), kPlain);
    // Key 72 is the root of another zone. The preview still names the entity and the header stays
    // lit, but the move is marked invalid and the drop below performs nothing.
    handler->OnDrag(OnHeader(72), kPlain);
    EXPECT_EQ(Last().cursor, kCursorNotAllowed);
    EXPECT_EQ(Last().preview.visualize, IDragDrop::kVisualizeInvalid);
    EXPECT_EQ(Last().preview.entity, kEntityZoneHeader);
    EXPECT_EQ(Last().headerHighlight, 72);
    handler->OnDrop(OnHeader(72), kPlain);
    EXPECT_TRUE(fake.performed.empty());
    Delivered();
    EXPECT_TRUE(before->GetDiff(project).IsEmpty());
}

TEST_F(DragDropTest, AHeaderStopsAtTheNeighboursRootWhileTheMouseIsBetweenThem) {
    // Grabbed left of its root: the root runs ahead of the mouse.
    const wxPoint grab = OnHeader(55);
    auto handler = Handler(grab);
    handler->OnBegin(grab, kPlain);
    handler->OnDrag(grab, kPlain); // the first call finds the neighbours 48 and 72
    // x 665 less -50 is 715, which is key 71, still short of the neighbour's root.
    handler->OnDrag(OnHeader(66), kPlain);
    EXPECT_EQ(Last().preview.key, 71);
    // The root would pass 72 here; it stops on the neighbour's root instead.
    handler->OnDrag(OnHeader(70), kPlain);
    EXPECT_EQ(Last().preview.key, 72);
    // Beyond the neighbour the zone follows the mouse directly.
    handler->OnDrag(OnHeader(80), kPlain);
    EXPECT_EQ(Last().preview.key, 80);
    EXPECT_EQ(Last().cursor, kCursorClosedHand);
    handler->OnDrop(OnHeader(80), kPlain);
    EXPECT_EQ(fake.performed.back(), (CFakeDragDrop::SAction{kActionMove, kEntityZoneHeader, 80}));
}

TEST_F(DragDropTest, ABorderDraggedAcrossFiveKeysLeavesOneUndoPoint) {
    fake.border = kBorderRight;
    const int top = Param(60, EParamZone::m_topNote);
    const int neighbourBtm = Param(72, EParamZone::m_btmNote);
    ASSERT_EQ(neighbourBtm, top + 1) << "the borders are glued";
    auto handler = Handler(OnHeader(62));
    // A plain drag moves both zones' glued edges, hence the two-way cursor. Alt splits them and
    // the cursor points to this zone's side only.
    handler->OnHover(OnHeader(62), kPlain);
    EXPECT_EQ(Last().cursor, kCursorResizeLeftRight);
    EXPECT_EQ(Last().borderHighlight, kBorderRight);
    handler->OnHover(OnHeader(62), kAlt);
    EXPECT_EQ(Last().cursor, kCursorResizeRight);

    // Counted here because setting up the project may already have left undo points.
    const uint32_t undoPoints = CUndoHandler::S_Get()->GetUndoSize();
    const wxPoint grab = OnHeader(62);
    EXPECT_TRUE(handler->OnBegin(grab, kPlain)) << "a press on a border is no click";
    // Keeping this distance stops the border from jumping to the mouse. If top were 65, it would
    // be 625 - 655 = -30, and the first step would put the mouse at 665 - 30 = 635.
    const int offset = grab.x - fake.GetKeyCentreX(top);
    for (int step = 1; step <= 5; ++step) {
        handler->OnDrag(wxPoint(fake.GetKeyCentreX(top + step) + offset, 25), kPlain);
        // Each step is delivered on its own, so the undo handler sees five change sets and must
        // hold them back until the drop closes them into one point.
        Delivered();
        EXPECT_EQ(Param(60, EParamZone::m_topNote), top + step);
        EXPECT_EQ(Param(72, EParamZone::m_btmNote), top + step + 1) << "the shared border moves";
        EXPECT_EQ(CUndoHandler::S_Get()->GetUndoSize(), undoPoints);
    }
    handler->OnDrop(wxPoint(fake.GetKeyCentreX(top + 5) + offset, 25), kPlain);
    Delivered();
    EXPECT_EQ(CUndoHandler::S_Get()->GetUndoSize(), undoPoints + 1);

    // Off the keys: not allowed, and the border stays highlighted.
    handler->OnDrag(wxPoint(10, 150), kPlain);
    EXPECT_EQ(Last().cursor, kCursorNotAllowed);
    EXPECT_EQ(Last().borderHighlight, kBorderRight);
}

TEST_F(DragDropTest, ABorderWithoutANeighbourIsSingle) {
    fake.border = kBorderLeft;
    // 48 is the lowest zone, so nothing is glued to its left edge. With no neighbour to move
    // along, Ctrl makes no difference to the cursor.
    FocusNote(48);
    auto handler = Handler(OnHeader(40));
    handler->OnHover(OnHeader(40), kPlain);
    EXPECT_EQ(Last().cursor, kCursorResizeLeft);
    handler->OnHover(OnHeader(40), kCtrl);
    EXPECT_EQ(Last().cursor, kCursorResizeLeft);
    fake.border = kBorderRight;
    // The first handler was made for the left border, so the right one needs its own. This edge is
    // shared with the zone at 60.
    Handler(OnHeader(40))->OnHover(OnHeader(40), kCtrl);
    EXPECT_EQ(Last().cursor, kCursorArrow) << "a shared border with a modifier other than Alt";
}

TEST_F(DragDropTest, ASelectionBoxNeedsMoreThanFivePixels) {
    auto handler = Handler(OnKey(30));
    handler->OnBegin(OnKey(30), kPlain);
    handler->OnDrag(OnKey(30), kPlain);
    // The straight distance is about 7.1 pixels, yet no box appears: the limit applies to each
    // axis by itself.
    handler->OnDrag(OnKey(30) + wxPoint(5, -5), kPlain);
    // The handler may have shown nothing so far, and Last() must not be called on an empty vector.
    EXPECT_TRUE(fake.visuals.empty() || !Last().selectBox.shown);
    handler->OnDrop(OnKey(30) + wxPoint(5, 5), kPlain);
    EXPECT_TRUE(fake.boxes.empty());
    EXPECT_FALSE(Last().selectBox.shown);

    handler->OnDrag(OnKey(30), kPlain);
    // Six pixels on one axis are enough, even with none on the other.
    handler->OnDrag(OnKey(30) + wxPoint(-6, 0), kPlain);
    ASSERT_TRUE(Last().selectBox.shown);
    EXPECT_EQ(Last().selectBox.start, OnKey(30));
    // Clamped into the keyboard.
    handler->OnDrop(wxPoint(-50, 500), kPlain);
    ASSERT_EQ(fake.boxes.size(), 1u);
    // The start (305, 60) and the clamped end (0, 99) are put in order as top left and bottom
    // right. Built from two points, a wxRect includes both corners, so it is 306 wide and 40 high.
    EXPECT_EQ(fake.boxes[0].first, wxRect(wxPoint(0, 60), wxPoint(305, 99)));
    EXPECT_FALSE(fake.boxes[0].second) << "drawn leftwards, the focus goes to the box's other side";
    EXPECT_FALSE(Last().selectBox.shown);
    // A held modifier draws no box.
    handler->OnDrag(OnKey(30), kCtrl);
    handler->OnDrag(OnKey(40), kCtrl);
    EXPECT_FALSE(Last().selectBox.shown);
}

TEST_F(DragDropTest, TakeButtonsAndEmptyPlaces) {
    fake.takes = 3;
    // x 45 is 5 pixels into the second button, x 75 is 35 pixels into it and so past the 30 where
    // its right quarter begins.
    auto take = Handler(wxPoint(45, 5));
    take->OnHover(wxPoint(45, 5), kPlain);
    EXPECT_EQ(Last().takeHighlight, 1);
    EXPECT_FALSE(Last().takeHighlightActive);
    take->OnHover(wxPoint(75, 5), kShift);
    EXPECT_TRUE(Last().takeHighlightActive) << "the right quarter is the active part";
    EXPECT_EQ(Last().cursor, kCursorArrow1);

    CDragDropFactory factory(fake);
    // A description of nothing also yields a handler, so a caller can hover over an empty place
    // like over others.
    auto none = factory.Create(SDragDrop());
    none->OnHover(wxPoint(1, 1), kPlain);
    // The default visual wipes the highlight that the take button's handler left behind.
    EXPECT_EQ(Last(), IDragDrop::SVisual());
    EXPECT_EQ(fake.tags.back(), "CDragDropNone::OnHover");
}
