// The start page made from its layout over a project: the slider, the spin buttons and a
// click on the graph move the start of the selected strokes, the fade-in follows its slider,
// spin and check box, and "Apply On All" copies the focused fade-in in one change set.
#include "Src/Tab/Start/TabStart.h"
#include "Src/Panel/Graph/GraphEvents.h"
#include "app/audio/AStroke.h"
#include "app/project/Project.h"
#include "tests/Src/Tab/Start/PageFixture.h"
#include "tests/app/audio/RenderFixture.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/slider.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>

namespace {

using Project::EParamStroke;
using Project::EParamZone;
using Project::SValue;

// Input goes in as events handed to the page or as real mouse clicks, and results are read from
// the project or from the page's controls. A helper that changes something ends in Deliver,
// because the page and its controls catch up only when the project's queued changes are delivered.
class TabStartTest : public TestSupport::PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        // This comes after PageTest::SetUp, which loads the layouts, starts the keyboard engine
        // and makes the progress panel that MakePage puts into the sizer.
        page = ShowPage<CTabStart>("CTabStart");
        // The page is null when no class of that name can be made or when it is not a CTabStart. A
        // fatal failure in SetUp keeps the test body from running, so the tests use page without
        // checking it.
        ASSERT_TRUE(page);
    }

    template <class T> T& Control(const char* name) {
        // The layout must hold a control of this name and of class T: a missing name or another
        // class gives null, and the result is dereferenced at once.
        return *wxDynamicCast(page->FindWindow(XRCID(name)), T);
    }
    // Reads the project, not the page, so it shows what was stored rather than what is displayed.
    // A stroke must have the focus.
    double Focused(EParamStroke param) { return Project().Focus_GetStroke()->Get(param).GetNumber(); }
    void SetFocused(EParamStroke param, double value) {
        const Project::CStroke& stroke = *Project().Focus_GetStroke();
        // The new value takes the type the parameter already has, so one helper serves switches
        // such as m_fadeInEnable and lengths such as m_fadeInLength.
        Project().Stroke_Set(stroke, param, SValue(stroke.Get(param).GetType(), value),
                             Project::EStrokeSet::kForce);
        Deliver();
    }
    void Post(wxEvent& event) {
        // ProcessEvent runs the handlers before it returns, so whatever they changed is already
        // queued when Deliver is called.
        page->GetEventHandler()->ProcessEvent(event);
        Deliver();
    }
    void Scroll(const char* slider, int position) {
        // SetValue sends no event in wxWidgets, so the scroll event is built by hand. The slider
        // is moved first, so a handler finds the same position in the control and in the event.
        Control<wxSlider>(slider).SetValue(position);
        wxScrollEvent event(wxEVT_SCROLL_THUMBTRACK, XRCID(slider), position);
        event.SetEventObject(&Control<wxSlider>(slider));
        Post(event);
    }
    void Spin(const char* button, wxEventType type) {
        // The direction lies in the event type alone, wxEVT_SPIN_UP or wxEVT_SPIN_DOWN; no
        // position is set.
        wxSpinEvent event(type, XRCID(button));
        Post(event);
    }
    void GraphPress(int graph, int frame) {
        // Names the frame directly instead of a mouse position, so the expected start can be
        // worked out exactly.
        CGraphMouseEvent event(wxEVT_GRAPH_MOUSE, graph);
        event.action = CGraphMouseEvent::kLeftDown;
        event.frame = frame;
        Post(event);
    }
    // A stroke of a ten-second file, focused and selected alone.
    void FocusLongStroke() {
        const auto path = dir.Path() / "Strings" / "long.wav";
        // 441000 samples at 44100 per second are ten seconds, so one of the slider's 1000 steps is
        // 441 frames.
        TestSupport::WriteFileBytes(
            path, TestSupport::FloatWave(1, 44100, TestSupport::Sine(441000, 220.0, 44100.0)));
        const int32_t longMedia = TestSupport::AddMedia(Project(), path.string()).GetId();
        Project::CStroke& stroke =
            TestSupport::AddStroke(Project(), TestSupport::AddZone(Project(), 64, 64, 64), longMedia);
        // End and stop differ so that a result tells them apart: half the slider gives 220500 from
        // the end but would give 220000 from the stop.
        for (const auto& [p, value] :
             {std::pair{EParamStroke::m_end, 441000.0}, {EParamStroke::m_stop, 440000.0}})
            stroke.SetDirect(p, SValue(stroke.Get(p).GetType(), value));
        Project().SortDocument();
        Project().Focus_SetStroke(stroke.GetId(), Project::CProject::kNonExclusive);
        Project().Focus_Selection_Set(Project::CFocus::kStrokes, {stroke.GetId()});
        Deliver();
    }

    // A child window of the frame, which deletes it in TearDown.
    CTabStart* page = nullptr;
};

TEST_F(TabStartTest, ThePageStandsOnItsLayoutWithOneGraph) {
    EXPECT_EQ(page->Tab_GetId(), Project::ETabId::kStart);
    EXPECT_EQ(page->Tab_GetName(), "Sample Start");
    EXPECT_TRUE(page->GetGraph(CWaveViewBase::kGraph1)->IsShown());
    EXPECT_FALSE(page->GetGraph(CWaveViewBase::kGraph2)->IsShown());
    EXPECT_EQ(Control<wxButton>("ID_BUTTON_APPLY_FADEIN_ON_ALL").GetLabel(), "Apply On All");
    EXPECT_EQ(Control<wxSlider>("ID_SCROLLBAR_START").GetMax(), 1000);
    EXPECT_TRUE(Control<wxTextCtrl>("ID_TEXTCTRL_START").IsEnabled());
    const SGraphConfig config = page->GetGraphConfig(CWaveViewBase::kGraph1);
    EXPECT_TRUE(config.m_preRoll);
    EXPECT_EQ(config.m_spanX, kSpanX100ms);
    EXPECT_DOUBLE_EQ(config.m_anchor.m_fraction, 0.3);
    ASSERT_TRUE(page->GetStroke());
    // Switches the fade-in on and makes it 250 ms long, 11025 frames at 44100 per second, so that
    // the screenshot shows one.
    SetFocused(EParamStroke::m_fadeInEnable, 1.0);
    SetFocused(EParamStroke::m_fadeInLength, 11025.0);
    Screenshot("start_page");
}

TEST_F(TabStartTest, TheSliderPlacesTheStartAlongTheStroke) {
    FocusLongStroke();
    Scroll("ID_SCROLLBAR_START", 500);
    // 500 of 1000 is half of 441000 frames, 220500, which the text field shows as 5 seconds at
    // 44100 per second.
    EXPECT_DOUBLE_EQ(Focused(EParamStroke::m_start), 220500.0);
    // The page has been synchronized since the scroll, so this also shows that converting the
    // start back to a position does not shift the slider.
    EXPECT_EQ(Control<wxSlider>("ID_SCROLLBAR_START").GetValue(), 500);
    EXPECT_EQ(Control<wxTextCtrl>("ID_TEXTCTRL_START").GetValue(), "5.00000s");
}

TEST_F(TabStartTest, SpinButtonsAndGraphClicksMoveEverySelectedStroke) {
    // Kept before the first step, as the later expectations are offsets from it. One spin step is
    // 500 frames for the start and 100 for the fade-in.
    const std::vector<double> start = Values(EParamStroke::m_start);
    Spin("ID_SPINBUTTON_START_TRANSPORT", wxEVT_SPIN_UP);
    for (size_t i = 0; i < strokes.size(); ++i)
        EXPECT_DOUBLE_EQ(Values(EParamStroke::m_start)[i], start[i] + 500.0) << i;
    GraphPress(CWaveViewBase::kGraph1, 1000);
    // The pressed frame counts from the present start, not from the beginning of the file: 500
    // from the spin plus 1000 from the press make 1500.
    EXPECT_DOUBLE_EQ(Focused(EParamStroke::m_start), start[0] + 1500.0);
    // A press that names the second graph, which this page keeps hidden, leaves the start at 1500.
    GraphPress(CWaveViewBase::kGraph2, 1000);
    EXPECT_DOUBLE_EQ(Focused(EParamStroke::m_start), start[0] + 1500.0);
    Spin("ID_SPINBUTTON_START_TRANSPORT", wxEVT_SPIN_DOWN);
    EXPECT_DOUBLE_EQ(Focused(EParamStroke::m_start), start[0] + 1000.0);

    const double fadeIn = Focused(EParamStroke::m_fadeInLength);
    Spin("ID_SPINBUTTON_FADEIN_TRANSPORT", wxEVT_SPIN_UP);
    EXPECT_DOUBLE_EQ(Focused(EParamStroke::m_fadeInLength), fadeIn + 100.0);
    Spin("ID_SPINBUTTON_FADEIN_TRANSPORT", wxEVT_SPIN_DOWN);
    EXPECT_DOUBLE_EQ(Focused(EParamStroke::m_fadeInLength), fadeIn);
}

TEST_F(TabStartTest, AMouseClickOnTheGraphMovesTheStartToIt) {
    std::vector<int> pressed;
    // A handler bound later runs first, so this one notes the frame before the page acts on it.
    page->Bind(wxEVT_GRAPH_MOUSE, [&pressed](CGraphMouseEvent& event) {
        if (event.action == CGraphMouseEvent::kLeftDown)
            pressed.push_back(event.frame);
        // Without Skip the event would end here and the page would not move the start.
        event.Skip();
    });
    const double start = Focused(EParamStroke::m_start);
    Click(*page->GetGraph(CWaveViewBase::kGraph1), 0.6, 0.5);
    ASSERT_EQ(pressed.size(), 1u);
    // The graph's anchor stands at 0.3 of its width, so a click at 0.6 falls to the right of it
    // and gives a positive frame.
    EXPECT_GT(pressed[0], 0);
    EXPECT_DOUBLE_EQ(Focused(EParamStroke::m_start), start + pressed[0]);
}

TEST_F(TabStartTest, TheFadeInShowsItsTimeAndFollowsSliderAndCheckBox) {
    Click(Control<wxCheckBox>("ID_CHECKBOX_FADEIN_ENABLE"));
    EXPECT_EQ(Values(EParamStroke::m_fadeInEnable), (std::vector<double>{1.0, 1.0, 1.0}));
    EXPECT_TRUE(Control<wxSlider>("ID_SLIDER_FADEIN").IsEnabled());
    // 11025 frames at 44100 per second are 250 ms. The slider counts in milliseconds, so position
    // 500 gives 22050 frames.
    SetFocused(EParamStroke::m_fadeInLength, 11025.0);
    EXPECT_EQ(Control<wxTextCtrl>("ID_TEXTCTRL_FADEIN").GetValue(), "250.00ms");
    EXPECT_EQ(Control<wxSlider>("ID_SLIDER_FADEIN").GetValue(), 250);
    Scroll("ID_SLIDER_FADEIN", 500);
    EXPECT_DOUBLE_EQ(Focused(EParamStroke::m_fadeInLength), 22050.0);
    EXPECT_EQ(Control<wxTextCtrl>("ID_TEXTCTRL_FADEIN").GetValue(), "500.00ms");
    Click(Control<wxCheckBox>("ID_CHECKBOX_FADEIN_ENABLE"));
    EXPECT_DOUBLE_EQ(Focused(EParamStroke::m_fadeInEnable), 0.0);
    EXPECT_FALSE(Control<wxCheckBox>("ID_CHECKBOX_FADEIN_ENABLE").GetValue());

    // The fade-in controls follow the switch only in the change set that carries it.
    SetFocused(EParamStroke::m_fadeInEnable, 1.0);
    SetFocused(EParamStroke::m_fadeInEnable, 0.0);
    EXPECT_FALSE(Control<wxSlider>("ID_SLIDER_FADEIN").IsEnabled());
    EXPECT_FALSE(Control<wxTextCtrl>("ID_TEXTCTRL_FADEIN").IsEnabled());
    SetFocused(EParamStroke::m_fadeInLength, 4410.0);
    EXPECT_TRUE(Control<wxSlider>("ID_SLIDER_FADEIN").IsEnabled());
}

// Four strokes are compared with the focused one: an enabled take in its zone and a stroke of
// another zone receive the fade-in, while a disabled take and a stroke of a disabled zone keep
// theirs.
TEST_F(TabStartTest, ApplyOnAllCopiesTheFadeInToTheEnabledStrokesInOneChange) {
    Project::CZone& offZone = TestSupport::AddZone(Project(), 72, 72, 72, false);
    const int32_t inOffZone = TestSupport::AddStroke(Project(), offZone, media).GetId();
    const int32_t other =
        TestSupport::AddStroke(Project(), TestSupport::AddZone(Project(), 48, 48, 48), media).GetId();
    Project().SortDocument();
    SetFocused(EParamStroke::m_fadeInEnable, 1.0);
    SetFocused(EParamStroke::m_fadeInLength, 2000.0);

    // Two takes of the focused zone play, one does not.
    Project().Stroke_GetX(strokes[1])->SetDirect(EParamStroke::m_isEnabled, SValue(true));
    Project().Stroke_GetX(strokes[2])->SetDirect(EParamStroke::m_isEnabled, SValue(false));
    // The preparations above delivered change sets of their own; from here only those of the click
    // count.
    changeSets = 0;
    Click(Control<wxButton>("ID_BUTTON_APPLY_FADEIN_ON_ALL"));
    EXPECT_EQ(changeSets, 1);
    EXPECT_EQ(StatusText(), "Apply all completed.");
    for (int32_t id : {strokes[1], other})
        EXPECT_DOUBLE_EQ(Project().Stroke_Get(id)->Get(EParamStroke::m_fadeInLength).GetNumber(), 2000.0)
            << id;
    for (int32_t id : {strokes[2], inOffZone}) {
        EXPECT_DOUBLE_EQ(Project().Stroke_Get(id)->Get(EParamStroke::m_fadeInEnable).GetNumber(), 0.0) << id;
        EXPECT_NE(Project().Stroke_Get(id)->Get(EParamStroke::m_fadeInLength).GetNumber(), 2000.0) << id;
    }

    Project().Focus_SetInvalid();
    Deliver();
    EXPECT_FALSE(Control<wxSlider>("ID_SCROLLBAR_START").IsEnabled());
    // Without a focused stroke there is no fade-in to copy. The status changes from the completed
    // text to the opening one, which shows that the click was handled but the run was not
    // completed.
    Click(Control<wxButton>("ID_BUTTON_APPLY_FADEIN_ON_ALL"));
    EXPECT_EQ(StatusText(), "Applying Fade In to all samples...");
}

} // namespace
