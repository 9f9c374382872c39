/*
 * Checks how the skinned controls answer synthetic clicks, wheel turns, hovering and timer ticks.
 * Check boxes, segment bars and the volume wheel change their own state, while a click on a loop
 * or volume button only reports and leaves the new value to the owner. The fixture's events list
 * shows what has reached the owner; events that a control queues appear there only after
 * DeliverQueued, so several tests look at the list on both sides of that call.
 */
#include "tests/app/controls/ButtonsFixture.h"

#include "app/controls/ButtonBitmap.h"
#include "app/controls/ButtonSegment3.h"
#include "app/controls/ButtonToggle.h"
#include "app/controls/ButtonTransport.h"
#include "app/controls/CheckBox.h"
#include "app/controls/Text.h"

namespace {

using ButtonBehaviourTest = ButtonsFixture;

TEST_F(ButtonBehaviourTest, CheckBoxFlipsBeforeItsOwnerSeesTheClick) {
    struct SCase {
        bool checked;
        bool indeterminate;
        bool after;
    };
    // An indeterminate box ends up checked whatever value it held before; only a definite one
    // flips.
    const SCase table[] = {
        {false, false, true}, {true, false, false}, {false, true, true}, {true, true, true}};
    for (const SCase& c : table) {
        auto* box = Make<CCheckBox>(wxSize(120, 30), 4200);
        box->SetChecked(c.checked);
        if (c.indeterminate) {
            box->SetIndeterminate();
        }
        // Starting from the opposite of the expected value makes the check fail as well when the
        // handler does not run.
        bool seen = !c.after;
        box->Bind(wxEVT_BUTTON, [&](wxCommandEvent& event) {
            seen = box->IsChecked();
            // Without Skip the click would stop at this handler and be missing from the count
            // after the loop.
            event.Skip();
        });
        Click(*box);
        EXPECT_EQ(seen, c.after) << c.checked << c.indeterminate;
        EXPECT_EQ(box->IsChecked(), c.after);
        EXPECT_FALSE(box->IsIndeterminate());
        box->Destroy();
    }
    EXPECT_EQ(events.size(), std::size(table));
}

TEST_F(ButtonBehaviourTest, SymbolCheckBoxTogglesOnClick) {
    auto* box = Make<CCheckBoxSymbol>(wxSize(20, 20));
    Click(*box);
    EXPECT_TRUE(box->IsChecked());
    Click(*box);
    EXPECT_FALSE(box->IsChecked());
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(ButtonBehaviourTest, ToggleButtonsOnlyReportClicks) {
    auto* loop = Make<CButtonLoop>(wxSize(45, 27), 4300);
    loop->SetIndeterminate();
    Click(*loop);
    EXPECT_FALSE(loop->GetValue());
    EXPECT_TRUE(loop->IsIndeterminate());
    // The owner answers the click by setting the new value.
    loop->SetValue(!loop->GetValue());
    EXPECT_TRUE(loop->GetValue());
    EXPECT_FALSE(loop->IsIndeterminate());
    EXPECT_EQ(events, (std::vector<SEvent>{{wxEVT_BUTTON, 4300, 0, ""}}));
}

TEST_F(ButtonBehaviourTest, SegmentClickSelectsItAndQueuesThePanelsEventEveryTime) {
    auto* bar = Make<CButtonSegment3>(wxSize(120, 30), 4400);
    EXPECT_EQ(bar->GetValue(), CButtonSegment3::kButton0);
    EXPECT_TRUE(bar->GetSegment(0)->IsSelected());
    EXPECT_EQ(bar->GetSegment(2)->GetId(), 30512);
    // Three equal segments share the bar's width: 120 / 3 = 40.
    EXPECT_EQ(bar->GetSegment(1)->GetSize().x, 40);
    // The second round clicks a segment that is already selected: the value stays, yet the owner
    // is told again.
    for (int round = 0; round < 2; ++round) {
        Click(*bar->GetSegment(2));
        EXPECT_EQ(bar->GetValue(), CButtonSegment3::kButton2);
        EXPECT_TRUE(events.empty()) << "queued, and the segment's own click stays in the panel";
        DeliverQueued();
        EXPECT_EQ(events, (std::vector<SEvent>{{wxEVT_BUTTON, 4400, 0, ""}})) << round;
        events.clear();
    }
    EXPECT_FALSE(bar->GetSegment(0)->IsSelected());
    EXPECT_TRUE(bar->GetSegment(2)->IsSelected());
    // A value set from code sends nothing, so an owner can update the bar without setting off its
    // own handler.
    bar->SetValue(CButtonSegment3::kButton1);
    DeliverQueued();
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(bar->GetSegment(1)->IsSelected());
}

// Makes the handler callable, so that a test can pass it an id no segment has.
struct CTestSegments : CButtonSegment3 {
    using CButtonSegment3::OnBtn;
};

TEST_F(ButtonBehaviourTest, SegmentEventFromAForeignIdSelectsNone) {
    auto* bar = new CTestSegments;
    bar->CreateFromXML(frame, 4401, wxDefaultPosition, wxSize(120, 30), 0);
    // The last segment has the id 30512, so 30513 is foreign. The bar drops its selection and
    // still queues one event.
    wxCommandEvent foreign(wxEVT_BUTTON, 30513);
    bar->OnBtn(foreign);
    EXPECT_EQ(bar->GetValue(), CButtonSegment3::kButtonNone);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(bar->GetSegment(i)->IsSelected());
    }
    DeliverQueued();
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(ButtonBehaviourTest, SegmentBarEnablesItsSegmentsAndAnswersWhetherAllChanged) {
    auto* bar = Make<CButtonSegment3>(wxSize(120, 30));
    EXPECT_TRUE(bar->Enable(false));
    EXPECT_TRUE(bar->IsEnabled()) << "the panel itself stays enabled";
    EXPECT_FALSE(bar->GetSegment(1)->IsEnabled());
    EXPECT_FALSE(bar->Enable(false));
    // The answer is true only if all three segments changed. With segment 0 enabled beforehand the
    // other two still change, but the bar answers false.
    bar->GetSegment(0)->Enable(true);
    EXPECT_FALSE(bar->Enable(true)) << "one segment was enabled already";
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(bar->GetSegment(i)->IsEnabled())
            << "every segment is set, also after one reports no change";
    }
}

TEST_F(ButtonBehaviourTest, VolumeClickSendsTheClickThenQueuesTheNewVolume) {
    const std::string mark = CButtonVolume::s_kVolumeEventString.ToStdString();
    EXPECT_EQ(mark, "_btn_volume_hack_");
    auto* button = Make<CButtonVolume>(wxSize(30, 30), 4500);
    // A click asks for silence when there is sound, 35 giving 0, and for 80 when the volume is 0.
    // The request has the same type and id as the plain click, so only the mark in its string
    // tells an owner which one carries a volume.
    const std::pair<int, int> table[] = {{35, 0}, {0, 80}};
    for (const auto& [volume, asked] : table) {
        events.clear();
        button->SetVolume(volume);
        Click(*button);
        EXPECT_EQ(events, (std::vector<SEvent>{{wxEVT_BUTTON, 4500, 0, ""}}));
        DeliverQueued();
        EXPECT_EQ(events,
                  (std::vector<SEvent>{{wxEVT_BUTTON, 4500, 0, ""}, {wxEVT_BUTTON, 4500, asked, mark}}));
        EXPECT_EQ(button->GetVolume(), volume) << "the owner sets the volume";
    }
}

TEST_F(ButtonBehaviourTest, VolumeWheelStepsByFiveWithinRange) {
    auto* button = Make<CButtonVolume>(wxSize(30, 30), 4501);
    const std::string mark = CButtonVolume::s_kVolumeEventString.ToStdString();
    struct SCase {
        int from;
        int steps;
        int to;
    };
    // Each step is worth five and negative steps raise the volume. Two steps up from 95 would make
    // 105 and are held at 100; two down from 5 would make -5 and are held at 0. Unlike a click,
    // the wheel sets the button's volume itself.
    for (const SCase& c : {SCase{95, -2, 100}, SCase{50, -1, 55}, SCase{50, 3, 35}, SCase{5, 2, 0}}) {
        events.clear();
        button->SetVolume(c.from);
        TurnWheel(*button, c.steps);
        DeliverQueued();
        EXPECT_EQ(button->GetVolume(), c.to) << c.from << " " << c.steps;
        EXPECT_EQ(events, (std::vector<SEvent>{{wxEVT_BUTTON, 4501, c.to, mark}}));
    }
    events.clear();
    // The last case left the volume at 0, so a disabled button that still reacted would show 10
    // after these two steps up.
    button->Enable(false);
    TurnWheel(*button, -2);
    DeliverQueued();
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(button->GetVolume(), 0);
}

TEST_F(ButtonBehaviourTest, RecordLampBlinksOnlyWhileArmed) {
    auto* button = Make<CButtonRecord>(wxSize(50, 30));
    // Hands the button a tick of its own timer instead of waiting 500 ms. The cast is needed
    // because the getter returns a const timer and wxTimerEvent takes a non-const one.
    const auto blink = [&] {
        wxTimerEvent tick(const_cast<wxTimer&>(button->GetBlinkTimer()));
        button->GetEventHandler()->ProcessEvent(tick);
    };
    button->SetArm();
    EXPECT_TRUE(button->IsLit());
    EXPECT_TRUE(button->GetBlinkTimer().IsRunning());
    EXPECT_EQ(button->GetBlinkTimer().GetInterval(), 500);
    EXPECT_FALSE(button->GetBlinkTimer().IsOneShot());
    blink();
    EXPECT_FALSE(button->IsLit());
    blink();
    EXPECT_TRUE(button->IsLit());
    button->SetRec();
    EXPECT_TRUE(button->IsLit());
    EXPECT_FALSE(button->GetBlinkTimer().IsRunning());
    button->SetStop();
    EXPECT_FALSE(button->IsLit());
    // The base's timers still reach the base: a click animation ends and the lamp stays as it is.
    button->AnimateClick();
    EXPECT_EQ(button->GetColorState(), 2);
    // wx matches timer events to handlers by the timer's id, so a separate timer with the
    // animation's id reaches the base's handler and leaves the lamp alone.
    wxTimer animation(button, Quarn::Widget::CPressScheme::kAnimateTimerId);
    wxTimerEvent end(animation);
    button->GetEventHandler()->ProcessEvent(end);
    EXPECT_EQ(button->GetColorState(), 0);
    EXPECT_FALSE(button->IsLit());
}

TEST_F(ButtonBehaviourTest, BitmapButtonShowsItsHighlightWhileHoveredButNotPressed) {
    auto* button = Make<CButtonBitmap>(wxSize(30, 30), 4600);
    EXPECT_TRUE(Record(*button, 30, 30).ops.empty()) << "nothing before its bitmaps are set";
    const wxBitmap normal(13, 13), highlight(13, 13);
    button->Config(normal, highlight, *wxRED);
    EXPECT_EQ(button->GetSize(), wxSize(13, 13));
    EXPECT_EQ(button->GetMinSize(), wxSize(13, 13));

    // IsSameAs compares the shared bitmap data and not the pixels, so two bitmaps of equal size
    // with nothing drawn on them can still be told apart.
    const auto shown = [&] {
        return Record(*button, 13, 13).bitmaps.at(0).IsSameAs(highlight) ? "highlight" : "normal";
    };
    EXPECT_STREQ(shown(), "normal");
    SendMouse(*button, wxEVT_ENTER_WINDOW);
    EXPECT_STREQ(shown(), "highlight");
    SendMouse(*button, wxEVT_LEFT_DOWN, wxPoint(5, 5), true);
    EXPECT_STREQ(shown(), "normal");
    SendMouse(*button, wxEVT_LEFT_UP);
    SendMouse(*button, wxEVT_LEAVE_WINDOW);
    EXPECT_STREQ(shown(), "normal");
    // Hovering set from code shows the highlight just as the mouse does.
    button->SetHover(true);
    EXPECT_STREQ(shown(), "highlight");
    EXPECT_EQ(events, (std::vector<SEvent>{{wxEVT_BUTTON, 4600, 0, ""}}));
}

TEST_F(ButtonBehaviourTest, TextSizesItselfToItsText) {
    auto* text = Make<CText>(wxSize(100, 40));
    text->Config("", *wxWHITE, CSkin::GetFont(kFontNormal));
    EXPECT_EQ(text->GetSize(), text->GetTextExtent(""));
    text->SetText("Import");
    EXPECT_EQ(text->GetSize(), text->GetTextExtent("Import"));
    EXPECT_EQ(text->GetMinSize(), text->GetSize());
    text->SetForegroundColour(*wxGREEN);
    const CRecordingPainter painter = Record(*text, 60, 20);
    // The text is centred: it measures 42 by 13, so in 60 by 20 it starts at (60 - 42) / 2 = 9 and
    // (20 - 13) / 2 = 3, rounded down.
    EXPECT_EQ(painter.Shapes(), std::vector<std::string>{"text 'Import' 9,3"});
    EXPECT_EQ(painter.ops[0].textColour, *wxGREEN);
    // As large as its text, it draws the text exactly there: no row of a letter falls outside.
    EXPECT_EQ(Record(*text, 42, 13).Shapes(), std::vector<std::string>{"text 'Import' 0,0"});
}

} // namespace
