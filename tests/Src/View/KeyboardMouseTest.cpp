// The user's hand on the keyboard panel of the single page: each click, double click, right
// click, zone drag and file drop goes through the display server to the panel, which sends
// its event to the view; the events that arrive and what the view makes of them are checked.
#include "app/kbd/Engine.h"
#include "app/kbd/Painter.h"
#include "app/kbd/PnlKbdEvent.h"
#include "app/kbd/TakeArea.h"
#include "app/kbd/ZoneBorder.h"
#include "app/project/Project.h"
#include "tests/Src/View/ViewApp.h"
#include "tests/Src/View/ZoneFixture.h"
#include "tests/app/kbd/FlagPress.h"
#include "tests/support/FileDrag.h"
#include "tests/support/GuiEnvironment.h"

#include <wx/app.h>
#include <wx/eventfilter.h>
#include <wx/menu.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using Project::EParamZone;
using ViewTest::PumpFor;
using ViewTest::Settle;

// Writes down each keyboard event as "<type>/<hitbox>" (the button's release left out) and
// the first item of each menu that opens, which it then closes with Escape.
class CEventLog : public wxEventFilter {
public:
    // A wxWidgets filter sees the application's events before their handlers do, so the log needs
    // no connection to the panel or the view. It is registered for exactly as long as the object
    // lives.
    explicit CEventLog(wxUIActionSimulator& simulator) : m_simulator(simulator) {
        wxEvtHandler::AddFilter(this);
    }
    // Without this the application would go on calling a filter that no longer exists.
    ~CEventLog() override { wxEvtHandler::RemoveFilter(this); }
    // A copy would not be registered itself, yet its destructor would remove a filter, so copying
    // is ruled out.
    CEventLog(const CEventLog&) = delete;
    CEventLog& operator=(const CEventLog&) = delete;

    // Writes both parts as numbers: a double click on a zone's header becomes "2/5". It returns
    // Event_Skip in all cases, so watching never keeps an event from its handler.
    int FilterEvent(wxEvent& event) override {
        if (event.GetEventType() == wxEVT_PNL_KEYBOARD) {
            const auto& keyboard = static_cast<const CPnlKbdEvent&>(event);
            if (keyboard.GetType() != CPnlKbdEvent::kLeftUp)
                events.push_back(std::to_string(keyboard.GetType()) + "/" +
                                 std::to_string(keyboard.GetHitbox()));
        } else if (event.GetEventType() == wxEVT_MENU_OPEN) {
            const wxMenu* menu = static_cast<const wxMenuEvent&>(event).GetMenu();
            // A menu without items has no first label to read. While an Escape is pending, further
            // open events are ignored, so one gesture can't send the key twice.
            if (menu && menu->GetMenuItemCount() > 0 && !m_closing) {
                menus.push_back(menu->FindItemByPosition(0)->GetItemLabelText().ToStdString());
                m_closing = true;
                // The menu is not yet on the screen during its open event, so the key is sent
                // later, after a short wait. The function uses this object, so the log must live
                // until the menu has closed.
                wxTheApp->CallAfter([this] {
                    PumpFor(150);
                    m_simulator.Char(WXK_ESCAPE);
                    m_closing = false;
                });
            }
        }
        return Event_Skip;
    }

    std::vector<std::string> events;
    std::vector<std::string> menus;

private:
    // Held by reference, so the simulator has to outlive the log.
    wxUIActionSimulator& m_simulator;
    bool m_closing = false;
};

class KeyboardMouseTest : public ViewTest::ZoneFixture {
protected:
    // The painter works out the take buttons for the current visual state, so the point is right
    // only until the focus or the size changes. A third of the width keeps clear of the button's
    // right quarter: at 24 pixels wide it is x + 8, and the quarter starts at x + 18.
    wxPoint OnTake(int index) {
        Kbd::CTakeArea area;
        Keyboard().GetBase().GetPainter().GetTakeArea(Kbd::CEngine::S_Get()->GetVisualState(), area);
        const Quarn::Widget::CRect rect = area.GetRect(Kbd::ETakeArea(index));
        return wxPoint(rect.x + rect.width / 3, rect.y + rect.height / 2);
    }
    // The right quarter of a take button, which acts as its double click.
    wxPoint OnTakeEnd(int index) {
        Kbd::CTakeArea area;
        Keyboard().GetBase().GetPainter().GetTakeArea(Kbd::CEngine::S_Get()->GetVisualState(), area);
        const Quarn::Widget::CRect rect = area.GetRect(Kbd::ETakeArea(index));
        // An eighth in from the right edge is the middle of that quarter: at 24 pixels wide it is
        // x + 21.
        return wxPoint(rect.x + rect.width - rect.width / 8, rect.y + rect.height / 2);
    }
    // Border flags belong to the focused zone, so the zone wanted must have the focus before this
    // is called.
    wxPoint OnFlag(Kbd::EFlag flag) {
        Kbd::CZoneBorder border;
        Keyboard().GetBase().GetPainter().GetFocusedZoneBorder(Kbd::CEngine::S_Get()->GetVisualState(),
                                                               border);
        return FlagPress(border, flag);
    }
    // The lowest and highest key of the zone rooted at the key; -1 and -1 when there is none.
    std::pair<int, int> Span(int root) {
        const Project::CZone* zone = Project().Zone_GetFromRoot(root);
        if (!zone)
            return {-1, -1};
        return {zone->Get(EParamZone::m_btmNote).ToInt(), zone->Get(EParamZone::m_topNote).ToInt()};
    }
    // Presses at one key's place, moves to another's with the Alt key held (a copy), and
    // releases there.
    void CopyDrag(const wxPoint& from, const wxPoint& to) {
        // The pointer is in place before the key and the button go down, so the press falls on the
        // source key.
        simulator.MouseMove(Keyboard().ClientToScreen(from));
        PumpFor(40);
        // Alt goes down before the button and comes up after it, so it is held at both the press
        // and the release.
        simulator.KeyDown(WXK_ALT);
        simulator.MouseDown();
        PumpFor(40);
        for (int step = 1; step <= 8; ++step) {
            // Moves in eight steps, so that the panel sees a drag and not one jump. Over 80 pixels
            // the offsets are 10, 20 and so on up to 80; multiplying before dividing makes the
            // last step land exactly on the target's x. The height stays that of the start.
            simulator.MouseMove(Keyboard().ClientToScreen(from + wxPoint((to.x - from.x) * step / 8, 0)));
            PumpFor(30);
        }
        simulator.MouseUp();
        PumpFor(40);
        simulator.KeyUp(WXK_ALT);
        Settle();
    }
    // Drags the file from a window of its own onto the place of the keyboard, as a desktop's
    // file manager does: the drag starts at the press and follows the mouse until the release.
    void DropFile(const std::string& file, const wxPoint& target) {
        // The drag starts in another window, so the target is given in screen coordinates.
        TestSupport::DropFileAt(simulator, file, Keyboard().ClientToScreen(target));
        Settle();
    }
};

// The gestures run in order on one project, and each check describes the state the next gesture
// starts from.
TEST_F(KeyboardMouseTest, EveryEventTypeOverEveryHitboxComesFromTheMouseAndActs) {
    Project().Focus_SetNote(60, Project::EMultiSel::kSingle);
    Settle();
    // Created after the focus is set, so that only the gestures are logged.
    CEventLog log(simulator);
    struct SCase {
        std::string gesture;
        std::function<void()> act;
        std::vector<std::string> events;
        std::vector<std::string> menus;
        std::function<void()> check;
    };
    // The first number of an event is its type and the second its hitbox. A double click arrives
    // as a press and then the double click, "0/5" and "2/5", while one click on the end of a take
    // arrives as "2/6" alone. The Alt drag reports hitbox 2, that of the root where it began,
    // though it ends on a free key. Moving a case breaks the ones after it: the second double
    // click can expand only what the first has shrunk.
    const std::vector<SCase> cases = {
        {"a click on a key of a zone",
         [&] { Click(OnKey(76)); },
         {"0/0"},
         {},
         [&] {
             EXPECT_EQ(FocusedRoot(), 72);
             EXPECT_EQ(SelectedRoots(), (std::vector<int>{72}));
         }},
        {"a Control click on a key of another zone",
         [&] { Click(OnKey(62), wxMOUSE_BTN_LEFT, true); },
         {"0/0"},
         {},
         [&] {
             EXPECT_EQ(FocusedRoot(), 60);
             EXPECT_EQ(SelectedRoots(), (std::vector<int>{72, 60}));
         }},
        {"a click on a selected zone's root",
         [&] { Click(OnKey(72)); },
         {"0/2"},
         {},
         [&] {
             EXPECT_EQ(FocusedRoot(), 72);
             EXPECT_EQ(SelectedRoots().size(), 2u);
         }},
        {"a click on a selected zone's header",
         [&] { Click(OnHeader(60)); },
         {"0/5"},
         {},
         [&] {
             EXPECT_EQ(FocusedRoot(), 60);
             EXPECT_EQ(SelectedRoots().size(), 2u);
         }},
        {"a double click on the focused zone's header shrinks it to its root",
         [&] { DoubleClick(OnHeader(60)); },
         {"0/5", "2/5"},
         {},
         [&] {
             EXPECT_EQ(Span(60), (std::pair<int, int>{60, 60}));
         }},
        {"another double click there expands it again",
         [&] { DoubleClick(OnHeader(60)); },
         {"0/5", "2/5"},
         {},
         [&] {
             // Growth on both sides of the root is required; the exact bounds are left open.
             const auto [bottom, top] = Span(60);
             EXPECT_LT(bottom, 60);
             EXPECT_GT(top, 60);
         }},
        {"a click on the second take",
         [&] { Click(OnTake(1)); },
         {"0/6"},
         {},
         [&] { EXPECT_EQ(Project().Focus_GetStrokeId(), Takes(60)[1]); }},
        {"a click on the end of the first take",
         [&] { Click(OnTakeEnd(0)); },
         {"2/6"},
         {},
         [&] {
             // Takes are looked up by id at the moment of the check, after the click has changed
             // them.
             const auto enabled = [&](int32_t id) {
                 return Project().Stroke_Get(id)->Get(Project::EParamStroke::m_isEnabled).ToBool();
             };
             EXPECT_TRUE(enabled(Takes(60)[0]));
             EXPECT_FALSE(enabled(Takes(60)[1])) << "the zone's only enabled take";
         }},
        {"a right click beside every zone",
         [&] { Click(OnKey(24), wxMOUSE_BTN_RIGHT); },
         {"3/0"},
         {"Import Audio File Here..."},
         [&] { EXPECT_EQ(view->GetPopupKey(), 24); }},
        {"a right click on a root",
         [&] { Click(OnKey(72), wxMOUSE_BTN_RIGHT); },
         {"3/2"},
         {"Zone Enabled"},
         [&] {
             EXPECT_EQ(view->GetPopupKey(), 72);
             EXPECT_EQ(FocusedRoot(), 72);
         }},
        {"a right click on the focused zone's header",
         [&] { Click(OnHeader(72), wxMOUSE_BTN_RIGHT); },
         {"3/5"},
         {"Zone Enabled"},
         [&] { EXPECT_EQ(view->GetPopupKey(), 72); }},
        {"a right click on the left border",
         [&] { Click(OnFlag(Kbd::kFlagLeft), wxMOUSE_BTN_RIGHT); },
         {"3/3"},
         {"Join Zones"},
         [&] { EXPECT_EQ(view->GetPopupKey(), 72); }},
        {"a right click on the right border",
         [&] { Click(OnFlag(Kbd::kFlagRight), wxMOUSE_BTN_RIGHT); },
         {"3/4"},
         {"Join Zones"},
         [&] { EXPECT_EQ(view->GetPopupKey(), 72); }},
        {"a right click on a take",
         [&] { Click(OnTake(0), wxMOUSE_BTN_RIGHT); },
         {"3/6"},
         {"Activate Sample"},
         [&] { EXPECT_EQ(Project().Focus_GetStrokeId(), Takes(72)[0]); }},
        {"a root dragged with Alt onto a free key",
         [&] { CopyDrag(OnKey(72), OnKey(96)); },
         {"0/2", "5/2"},
         {},
         [&] {
             // The popup key is the key of the release, 96, and not that of the press.
             EXPECT_EQ(view->GetPopupKey(), 96);
             ASSERT_TRUE(Project().Zone_GetFromRoot(96)) << "copied there";
             EXPECT_TRUE(Project().Zone_GetFromRoot(72)) << "and kept";
         }},
        {"a file dragged from outside onto a free key",
         [&] { DropFile(tone, OnKey(36)); },
         {"4/1"},
         {},
         [&] {
             EXPECT_EQ(view->GetPopupKey(), 36);
             EXPECT_TRUE(Project().Zone_GetFromRoot(36)) << "imported there";
         }},
    };
    for (const SCase& c : cases) {
        // Emptied before each gesture, so that the lists hold only what this one caused.
        log.events.clear();
        log.menus.clear();
        c.act();
        // The events have to arrive before the lists are compared, or they would count for the
        // next case.
        Settle();
        // Whole lists are compared, so an extra event or a wrong order fails as much as a missing
        // one.
        EXPECT_EQ(log.events, c.events) << c.gesture;
        EXPECT_EQ(log.menus, c.menus) << c.gesture;
        c.check();
    }
}

// Zones of one key side by side, each beside the focused one, at the width of each of the page's
// layouts: a click on the neighbour's header where the focused zone's border flag is drawn over it
// selects that neighbour.
TEST_F(KeyboardMouseTest, AClickOnANarrowNeighboursHeaderUnderTheFlagSelectsIt) {
    // Keys 62, 64, 65 and 67 are D, E, F and G, white keys next to one another. Each new zone gets
    // one take.
    for (const int root : {62, 64, 65, 67})
        AddZone(root, 1);
    Settle();
    // Each neighbouring pair is tried in both directions, so both the left and the right flag are
    // covered.
    const std::vector<std::pair<int, int>> pairs = {{62, 64}, {64, 62}, {64, 65},
                                                    {65, 64}, {65, 67}, {67, 65}};
    for (const int width : {1100, 1280, 1400}) {
        Frame().SetSize(width, 800);
        // The window system may apply the new size later. Positions worked out before that would
        // belong to the old layout.
        ASSERT_TRUE(TestSupport::RunEventsUntil([&] { return Frame().GetSize().x == width; }));
        Settle();
        for (const auto& [focused, neighbour] : pairs) {
            Project().Focus_SetNote(focused, Project::EMultiSel::kSingle);
            Settle();
            // The flag is drawn for the focused zone, so with another focus the positions below
            // would be meaningless.
            ASSERT_EQ(FocusedRoot(), focused);
            const Kbd::CPainter& painter = Keyboard().GetBase().GetPainter();
            const auto [first, last] = Span(neighbour);
            const Quarn::Widget::CRect header = painter.GetHdrRect(first, last);
            Kbd::CZoneBorder border;
            ASSERT_TRUE(painter.GetFocusedZoneBorder(Kbd::CEngine::S_Get()->GetVisualState(), border));
            // A neighbour with a lower root lies to the left, so the flag on that side is the one
            // over its header.
            const Quarn::Widget::CRect flag =
                border.flags[neighbour < focused ? Kbd::kFlagLeft : Kbd::kFlagRight].rect;
            // The middle of the neighbour's header under the flag.
            const int left = std::max(header.x, flag.x);
            // The overlap runs from the larger left edge to the smaller right edge. A header from
            // 100 to 120 and a flag from 110 to 130 share 110 to 120, and the click goes to 115.
            const int right = std::min(header.x + header.width, flag.x + flag.width);
            const std::string where = std::to_string(width) + " wide, from " + std::to_string(focused) +
                                      " to " + std::to_string(neighbour);
            // Without an overlap the click would miss the flag or the header and the case would
            // test nothing.
            ASSERT_LT(left, right) << where << ": the flag is drawn over the neighbour's header";
            Click(wxPoint((left + right) / 2, header.y + header.height / 2));
            // The click passes through the display server, so the change of focus is waited for
            // rather than read at once.
            EXPECT_TRUE(TestSupport::RunEventsUntil([&] { return FocusedRoot() == neighbour; })) << where;
        }
    }
}

} // namespace
