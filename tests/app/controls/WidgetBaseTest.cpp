/*
 * Checks the behaviour shared by custom widgets: colours by state, presses and clicks,
 * auto-repeat, and creation from layouts. Mouse events are sent straight to a test widget, which
 * records its clicks, drags and hook calls for comparison. Repeat and animation timers are fired
 * by hand, so the timing tests count milliseconds without waiting. The last tests load XML layouts
 * and request hidden controls by class name, checking the resulting class, id, visibility and
 * parent.
 */
#include "lib/widget/StaticText.h"
#include "tests/app/controls/ControlsFixture.h"
#include "tests/app/controls/TestWidget.h"

#include <wx/checkbox.h>
#include <wx/sstream.h>
#include <wx/xml/xml.h>

namespace {

class WidgetBaseTest : public ControlsFixture {
protected:
    // Creation has two steps, as with layouts: a default-constructed widget, then CreateFromXML to
    // give it its window. The frame becomes the parent and so the owner.
    CTestWidget* MakeWidget() {
        auto* widget = new CTestWidget;
        widget->CreateFromXML(frame, 4711, wxPoint(10, 10), wxSize(40, 20), 0);
        return widget;
    }
};

TEST_F(WidgetBaseTest, DefaultColourSetsComeFromTheSkinByState) {
    CTestWidget* widget = MakeWidget();
    // The states are 0 normal, 1 hovered, 2 pressed and 3 disabled. Each has four consecutive skin
    // colours from 50 on, so state 2 uses 58 for edge, 59 for body, 60 for outline and 61 for
    // text, while all states share one background.
    for (int state = 0; state < 4; ++state) {
        const CWidgetBase::SColor& colors = widget->GetColors(state);
        EXPECT_EQ(colors.m_background, CSkin::GetColor(kColorWidgetBackground)) << state;
        EXPECT_EQ(colors.m_edge, CSkin::GetColor(EColor(50 + 4 * state))) << state;
        EXPECT_EQ(colors.m_body, CSkin::GetColor(EColor(51 + 4 * state))) << state;
        EXPECT_EQ(colors.m_outline, CSkin::GetColor(EColor(52 + 4 * state))) << state;
        EXPECT_EQ(colors.m_text, CSkin::GetColor(EColor(53 + 4 * state))) << state;
    }
}

TEST_F(WidgetBaseTest, EdgeBodyAndTextChangeOnlyTheNormalLookWhileBackgroundChangesAll) {
    CTestWidget* widget = MakeWidget();
    const wxColour red(200, 0, 0), green(0, 200, 0), blue(0, 0, 200), grey(50, 50, 50);
    widget->SetEdgeColor(red);
    widget->SetBodyColor(green);
    widget->SetTextColor(blue);
    widget->SetBackgroundColour(grey);
    EXPECT_EQ(widget->GetColors(0).m_edge, red);
    EXPECT_EQ(widget->GetColors(0).m_body, green);
    EXPECT_EQ(widget->GetColors(0).m_text, blue);
    for (int state = 1; state < 4; ++state) {
        EXPECT_EQ(widget->GetColors(state).m_edge, CSkin::GetColor(EColor(50 + 4 * state)));
        EXPECT_EQ(widget->GetColors(state).m_text, CSkin::GetColor(EColor(53 + 4 * state)));
    }
    for (int state = 0; state < 4; ++state) {
        EXPECT_EQ(widget->GetColors(state).m_background, grey);
    }
}

TEST_F(WidgetBaseTest, ColourStateFollowsHoverPressAndDisabling) {
    CTestWidget* widget = MakeWidget();
    EXPECT_EQ(widget->GetColorState(), 0);
    widget->Send(wxEVT_ENTER_WINDOW);
    EXPECT_EQ(widget->GetColorState(), 1);
    widget->Send(wxEVT_LEFT_DOWN);
    EXPECT_EQ(widget->GetColorState(), 2);
    // Pressed wins even outside the widget during a drag.
    widget->Send(wxEVT_LEAVE_WINDOW, wxPoint(100, 100), true);
    EXPECT_EQ(widget->GetColorState(), 2);
    widget->Enable(false);
    // Disabled outranks pressed, just as pressed outranks hovered.
    EXPECT_EQ(widget->GetColorState(), 3);
    widget->Enable(true);
    widget->Send(wxEVT_LEFT_UP, wxPoint(100, 100));
    // The pointer left during the press, so the release falls back to normal rather than to
    // hovered.
    EXPECT_EQ(widget->GetColorState(), 0);
}

TEST_F(WidgetBaseTest, ReleaseAnywhereAfterAPressClicksOnceAndSynchronously) {
    CTestWidget* widget = MakeWidget();
    widget->Send(wxEVT_LEFT_DOWN, wxPoint(5, 5));
    EXPECT_TRUE(widget->HasCapture());
    // The point lies far outside the 40 by 20 widget; capture is what would bring such moves to it
    // in real use.
    widget->Send(wxEVT_MOTION, wxPoint(300, 200), true);
    widget->Send(wxEVT_LEFT_UP, wxPoint(300, 200));
    EXPECT_FALSE(widget->HasCapture());
    // No pending events are processed before this check, so it passes only if the click was
    // delivered during the release itself.
    EXPECT_EQ(widget->clicks, std::vector<int>{4711});
    ASSERT_FALSE(widget->drags.empty());
    // A drag entry pairs the point of the press with the current point.
    EXPECT_EQ(widget->drags.front().first, wxPoint(5, 5));
    EXPECT_EQ(widget->drags.front().second, wxPoint(300, 200));
}

TEST_F(WidgetBaseTest, PressesThatEndWithoutAClick) {
    // A disabled release, a lost capture and hiding each end the press without a click.
    const std::function<void(CTestWidget&)> endings[] = {
        [](CTestWidget& w) {
            w.Enable(false);
            w.Send(wxEVT_LEFT_UP);
        },
        [](CTestWidget& w) {
            wxMouseCaptureLostEvent lost(w.GetId());
            w.ProcessWindowEvent(lost);
            w.Send(wxEVT_LEFT_UP);
        },
        [](CTestWidget& w) {
            w.Show(false);
            w.Send(wxEVT_LEFT_UP);
        },
    };
    for (const auto& end : endings) {
        CTestWidget* widget = MakeWidget();
        // With repeat on, the press starts the repeat timer, so the interval of 0 checked below
        // shows that the ending stopped it too.
        widget->SetRepeatEnabled(true);
        widget->Send(wxEVT_LEFT_DOWN);
        end(*widget);
        EXPECT_TRUE(widget->clicks.empty());
        EXPECT_EQ(widget->RepeatInterval(), 0);
        // A synthetic ending may leave the real capture in place, and wxWidgets does not allow a
        // window to be destroyed while it holds the mouse.
        if (widget->HasCapture()) {
            widget->ReleaseMouse();
        }
        widget->Destroy();
    }
}

TEST_F(WidgetBaseTest, RightButtonNeverClicks) {
    CTestWidget* widget = MakeWidget();
    for (wxEventType type : {wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP, wxEVT_RIGHT_DCLICK, wxEVT_RIGHT_UP}) {
        widget->Send(type);
    }
    EXPECT_TRUE(widget->clicks.empty());
    // The double-click event stands in for the second press, so it is reported as another
    // "rightdown".
    EXPECT_EQ(widget->hooks, (std::vector<std::string>{"rightdown", "rightup", "rightdown", "rightup"}));
}

TEST_F(WidgetBaseTest, DoubleClickClicksTwiceAndPressesWithoutCapture) {
    CTestWidget* widget = MakeWidget();
    widget->Send(wxEVT_LEFT_DOWN);
    widget->Send(wxEVT_LEFT_UP);
    // wxWidgets sends a double click as down, up, double click, up. The third event must therefore
    // act as a press itself, or the second release would have nothing to complete.
    widget->Send(wxEVT_LEFT_DCLICK);
    EXPECT_FALSE(widget->HasCapture());
    widget->Send(wxEVT_LEFT_UP);
    EXPECT_EQ(widget->clicks.size(), 2u);
    EXPECT_EQ(widget->hooks,
              (std::vector<std::string>{"leftdown", "leftup", "leftdown", "double", "leftup"}));
}

TEST_F(WidgetBaseTest, HeldButtonRepeatsFasterTheLongerItIsHeld) {
    CTestWidget* widget = MakeWidget();
    widget->SetRepeatEnabled(true);
    widget->Send(wxEVT_LEFT_DOWN);
    int now = widget->RepeatInterval();
    ASSERT_EQ(now, 750);
    // Pumps the repeat timer by hand for two seconds of holding.
    std::vector<int> clickTimes;
    while (now <= 2000) {
        // Firing the timer makes one click and returns the delay until the next one. The click
        // belongs to the current time, so that is recorded before the clock moves on.
        const int next = widget->FireRepeat();
        clickTimes.push_back(now);
        now += next;
    }
    widget->Send(wxEVT_LEFT_UP);
    std::vector<int> expected;
    // The first click comes at 750 ms and the next ten follow 100 ms apart, up to 1750. That
    // eleventh click shortens the delay to 50 ms, giving 1800 to 2000: 16 repeats in all, and 17
    // clicks with the release.
    for (int t = 750; t <= 1750; t += 100) {
        expected.push_back(t);
    }
    for (int t = 1800; t <= 2000; t += 50) {
        expected.push_back(t);
    }
    EXPECT_EQ(clickTimes, expected);
    EXPECT_EQ(widget->clicks.size(), expected.size() + 1) << "one more click on release";
    EXPECT_EQ(widget->RepeatInterval(), 0);
}

TEST(RepeatInterval, StepsDownWithTheRepeatCount) {
    // The rows sit on both sides of each step: the delay changes after counts 10, 30 and 50.
    const std::pair<int, int> table[] = {{1, 100}, {10, 100}, {11, 50}, {30, 50},
                                         {31, 25}, {50, 25},  {51, 12}};
    for (const auto& [count, interval] : table) {
        EXPECT_EQ(Quarn::Widget::CPressScheme::RepeatInterval(count), interval) << count;
    }
}

TEST_F(WidgetBaseTest, AnimateClickShowsThePressedLookWithoutAClick) {
    CTestWidget* widget = MakeWidget();
    widget->Send(wxEVT_ENTER_WINDOW);
    widget->AnimateClick();
    EXPECT_EQ(widget->GetColorState(), 2);
    EXPECT_TRUE(widget->IsAnimating());
    widget->FireAnimate();
    // The pointer is still over the widget, so the look returns to hovered, not to normal.
    EXPECT_EQ(widget->GetColorState(), 1);
    EXPECT_TRUE(widget->clicks.empty());
}

// Returns void because the ASSERT macros leave the function with a plain return. A failure ends
// only this helper, not the calling test.
void LoadLayout(const wxString& name, const wxString& xml) {
    wxStringInputStream stream(xml);
    // Allocated on the heap because the resource store takes ownership of the document in
    // LoadDocument.
    auto* doc = new wxXmlDocument;
    ASSERT_TRUE(doc->Load(stream));
    ASSERT_TRUE(wxXmlResource::Get()->LoadDocument(doc, name));
}

TEST_F(WidgetBaseTest, LayoutsCreateCustomClassesBySubclassHonourHiddenAndKeepTheirIds) {
    LoadLayout("widgets", R"(<?xml version="1.0"?>
<resource version="2.5.3.0">
  <object class="wxPanel" name="ID_TEST_PANEL">
    <object class="CWidgetBase" name="ID_SHOWN" subclass="CTestWidget"><size>30,20</size><style>wxNO_BORDER</style></object>
    <object class="CWidgetBase" name="ID_HIDDEN" subclass="CTestWidget"><hidden>1</hidden></object>
    <object class="CWidgetBase" name="ID_PLAIN"/>
    <object class="CPnlCustomBase" name="ID_PANEL">
      <object class="wxCheckBox" name="ID_CHILD"><label>x</label></object>
    </object>
  </object>
</resource>)");
    wxPanel* panel = wxXmlResource::Get()->LoadPanel(frame, "ID_TEST_PANEL");
    ASSERT_NE(panel, nullptr);
    auto* shown = wxDynamicCast(panel->FindWindow(XRCID("ID_SHOWN")), CTestWidget);
    auto* hidden = wxDynamicCast(panel->FindWindow(XRCID("ID_HIDDEN")), CTestWidget);
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(hidden, nullptr);
    EXPECT_TRUE(shown->IsShown());
    EXPECT_FALSE(hidden->IsShown());
    EXPECT_TRUE(shown->HasFlag(wxNO_BORDER));
    wxWindow* plain = panel->FindWindow(XRCID("ID_PLAIN"));
    ASSERT_NE(plain, nullptr);
    // Compares the exact class, since a cast would also accept a derived one; without a subclass
    // attribute the base class itself is created.
    EXPECT_EQ(plain->GetClassInfo(), wxCLASSINFO(CWidgetBase));
    auto* custom = wxDynamicCast(panel->FindWindow(XRCID("ID_PANEL")), CPnlCustomBase);
    ASSERT_NE(custom, nullptr);
    EXPECT_NE(custom->FindWindow(XRCID("ID_CHILD")), nullptr);
    // A click from the layout's widget carries the layout id.
    shown->Send(wxEVT_LEFT_DOWN);
    shown->Send(wxEVT_LEFT_UP);
    EXPECT_EQ(shown->clicks, std::vector<int>{XRCID("ID_SHOWN")});
    wxXmlResource::Get()->Unload("widgets");
}

TEST_F(WidgetBaseTest, HiddenStandInsForMissingControls) {
    const size_t before = frame->GetChildren().size();
    // An unknown class yields null and must not leave a stray child on the frame, hence the count
    // taken before.
    EXPECT_EQ(CreateHiddenControl(frame, "CNoSuchControl", "ID_MISSING"), nullptr);
    EXPECT_EQ(frame->GetChildren().size(), before);
    for (const char* className : {"CTestWidget", "CPnlCustomBase", "wxCheckBox"}) {
        auto* control = static_cast<wxWindow*>(CreateHiddenControl(frame, className, "ID_MISSING"));
        ASSERT_NE(control, nullptr) << className;
        EXPECT_EQ(control->GetClassInfo()->GetClassName(), wxString(className));
        EXPECT_FALSE(control->IsShown()) << className;
        EXPECT_EQ(control->GetParent(), frame) << className;
    }
    // A class of ours derived from a toolkit control is made by that control's handler.
    auto* label =
        wxDynamicCast(CreateHiddenControl(frame, "CStaticText", "ID_MISSING"), Quarn::Widget::CStaticText);
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->IsShown());
    EXPECT_EQ(label->GetParent(), frame);
    // The stand-in can be used without effect.
    auto* box = wxDynamicCast(CreateHiddenControl(frame, "wxCheckBox", "ID_MISSING"), wxCheckBox);
    ASSERT_NE(box, nullptr);
    box->SetValue(true);
    EXPECT_TRUE(box->GetValue());
}

} // namespace
