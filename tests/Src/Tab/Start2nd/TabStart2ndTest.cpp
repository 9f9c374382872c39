/*
 * Drives the second start page by graph clicks, spin steps, buttons and its slider, and checks the
 * second start that ends up in the project. Most expected values come from asking the page's own
 * static search for the same frame, so the tests fix which position is asked for, not how the
 * search picks one near it. The project stores media frames while the graph and the rendering
 * count in virtual frames, so positions are converted through the rendering. That rendering
 * belongs to the focused stroke and can be replaced by an edit, so it is read after the focus or
 * parameter change it has to reflect.
 */
#include "Src/Tab/Start2nd/TabStart2nd.h"

#include "app/audio/AStroke.h"
#include "app/audio/StrokeCache.h"
#include "tests/Src/Tab/WavePageFixture.h"
#include "tests/support/Screenshot.h"

#include <wx/button.h>
#include <wx/slider.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>

namespace {

using Project::EParamStroke;

class TabStart2ndTest : public TestSupport::WavePageTest<CTabStart2nd> {
protected:
    // Asks the page again at each call, so a test sees the rendering that follows its latest edit.
    VAudio::CAStroke& Rendering() { return *page->GetStroke(); }
    // Where the page's search puts a second start asked for at a media frame.
    double Found(double media) { return CTabStart2nd::S_Find2ndStart(Rendering(), media); }
    // The first stroke by definition, not by asking the project: after Focus(strokes[1]) it still
    // names strokes[0].
    int32_t Focused() { return strokes[0]; }
    void Loop(bool on) {
        for (int32_t id : strokes) {
            SetStroke(id, EParamStroke::m_loopEnabled, on);
        }
    }
};

TEST_F(TabStart2ndTest, ThePageIsMadeByItsClassNameAndKnownAsAPage) {
    EXPECT_EQ(page->Tab_GetId(), Project::ETabId::kStart2nd);
    EXPECT_EQ(page->Tab_GetName(), "Sample Second Start");
    EXPECT_EQ(page->GetGraphCount(), 1u);
    // The project holds the second start at media frame 500, while the page answers in virtual
    // frames, hence the conversion.
    EXPECT_EQ(page->GetStart2nd_AudioPlayer(), Rendering().Media2VirtualPos(500));
    // This object is never created as a window and has no parent to delete it, so the pointer owns
    // it.
    std::unique_ptr<wxObject> made(wxCreateDynamicObject("CTabStart2nd"));
    ASSERT_TRUE(made);
    EXPECT_TRUE(made->IsKindOf(wxCLASSINFO(CTabBase)));
}

TEST_F(TabStart2ndTest, AClickPlacesTheSecondStartOnlyBeforeTheLoop) {
    Loop(true);
    const double before = Get(Focused(), EParamStroke::m_startSecondary);
    const int32_t loopBegin = Rendering().GetLoopBegin();
    // 100 frames past the loop's begin, with the loop on, the click is refused and the old value
    // stays exactly.
    GraphMouse(CGraphMouseEvent::kLeftDown, loopBegin + 100);
    EXPECT_EQ(Get(Focused(), EParamStroke::m_startSecondary), before);

    GraphMouse(CGraphMouseEvent::kLeftDown, loopBegin / 2);
    const double asked = Rendering().Virtual2MediaPos(loopBegin / 2);
    // The search may settle beside the frame asked for, so 200 frames either way are allowed.
    EXPECT_NEAR(Get(Focused(), EParamStroke::m_startSecondary), asked, 200.0);

    Loop(false);
    // With the loop off, a click past the loop start is accepted and takes the loop start along,
    // so the second start still does not lie behind it.
    const int32_t beyond = Rendering().GetLoopBegin() + 2000;
    const double media = Rendering().Virtual2MediaPos(beyond);
    GraphMouse(CGraphMouseEvent::kLeftDown, beyond);
    // One frame of tolerance covers the conversion between virtual and media frames; the loop
    // start is not searched for.
    EXPECT_NEAR(Get(Focused(), EParamStroke::m_loopStart), media, 1.0);
    EXPECT_NEAR(Get(Focused(), EParamStroke::m_startSecondary), media, 200.0);
    EXPECT_LE(Get(Focused(), EParamStroke::m_startSecondary), Get(Focused(), EParamStroke::m_loopStart));
}

TEST_F(TabStart2ndTest, StepsAreHeldBetweenStartAndLoopStart) {
    Loop(true);
    SetStroke(Focused(), EParamStroke::m_start, 300);
    SetStroke(Focused(), EParamStroke::m_startSecondary, 800);
    auto* transport = Find<wxSpinButton>("ID_SPINBUTTON_SKIPATTACK_TRANSPORT");
    // A step is 1000 frames: 800 - 1000 would be -200, so the request is held at the start, 300.
    Spin(*transport, false);
    EXPECT_EQ(Get(Focused(), EParamStroke::m_startSecondary), Found(300));
    EXPECT_EQ(Get(strokes[2], EParamStroke::m_startSecondary), Found(300)); // every selected stroke

    SetStroke(Focused(), EParamStroke::m_startSecondary, 19500);
    // 19500 + 1000 would be 20500, so the request is held at the loop start, 20000.
    Spin(*transport, true);
    EXPECT_EQ(Get(Focused(), EParamStroke::m_startSecondary), Found(20000));
    Spin(*transport, false);
    // The step down counts from where the search put the second start, not from 20000, and the
    // result is searched again.
    EXPECT_EQ(Get(Focused(), EParamStroke::m_startSecondary), Found(Found(20000) - 1000));
}

TEST_F(TabStart2ndTest, QuickSetsAskTheSearchAtShareOfTheLoopStart) {
    for (const auto& [name, share] : {std::pair{"ID_BUTTON_START2ND_AT_25", 0.25},
                                      {"ID_BUTTON_START2ND_AT_50", 0.5},
                                      {"ID_BUTTON_START2ND_AT_LOOP", 0.95}}) {
        auto* button = Find<wxButton>(name);
        ASSERT_TRUE(button);
        EXPECT_FALSE(button->IsShownOnScreen()) << name;
        // The buttons are not visible, so the event is sent to them directly instead of by a mouse
        // click.
        Send(*button, wxEVT_BUTTON);
        // With the loop start at 20000 the shares ask for 5000, 10000 and 19000. Going through a
        // whole virtual frame and back gives the expected value the same rounding as the page's.
        const int32_t frame = Rendering().Media2VirtualPos(share * 20000.0);
        EXPECT_EQ(Get(Focused(), EParamStroke::m_startSecondary), Found(Rendering().Virtual2MediaPos(frame)))
            << name;
    }
    EXPECT_FALSE(Find<wxButton>("ID_BUTTON_APPLY_ALL_START_SECONDARY")->IsEnabled());
    // The page's own rendering is a clone: the stroke still plays with its loop and equaliser.
    const auto shared = VAudio::GetSharedStroke(Project(), *Project().Stroke_Get(Focused()));
    EXPECT_NE(page->GetStroke(), shared);
    EXPECT_EQ(shared->GetState(), VAudio::SRenderState{});
    EXPECT_TRUE(Find<wxSlider>("ID_SCROLLBAR_START_SECONDARY")->IsEnabled());
}

TEST_F(TabStart2ndTest, AllAtLoopAsksFirstAndShowsItsProgress) {
    auto* all = Find<wxButton>("ID_BUTTON_START2ND_AT_LOOP_ALL");
    const std::vector<double> before = Values(EParamStroke::m_startSecondary);
    // The refused run comes first, so the values can be compared with those from before any
    // change.
    dialogs.answers = {wxNO};
    Send(*all, wxEVT_BUTTON);
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].message, "Are You Sure?");
    EXPECT_EQ(dialogs.boxes[0].caption, "Set Second Start At Loop");
    EXPECT_EQ(Values(EParamStroke::m_startSecondary), before);

    // Drops what was reported so far, so that the lists compared below hold the confirmed run
    // alone.
    progress.labels.clear();
    progress.values.clear();
    dialogs.answers = {wxYES};
    Send(*all, wxEVT_BUTTON);
    // Three strokes give 0, then 100/3 and 200/3 cut to 33 and 66, then 100.
    EXPECT_EQ(progress.values, (std::vector<int>{0, 33, 66, 100}));
    EXPECT_EQ(progress.labels,
              (std::vector<wxString>{"Applying alternate starts...", "Alternate starts applied."}));
    for (int32_t id : strokes) {
        const Project::CStroke& stroke = *Project().Stroke_Get(id);
        // The search depends on the rendering, and the page holds only that of the focused stroke,
        // so each stroke's own is fetched here.
        const auto rendering = VAudio::GetStroke(Project(), stroke);
        EXPECT_EQ(Get(id, EParamStroke::m_startSecondary),
                  CTabStart2nd::S_Find2ndStart(*rendering,
                                               stroke.Get(EParamStroke::m_loopStart).GetNumber() * 0.95))
            << id;
    }
}

TEST_F(TabStart2ndTest, AnotherStrokeIsBroughtIntoViewButAnEditDoesNotMoveIt) {
    Loop(true);
    SetStroke(strokes[1], EParamStroke::m_startSecondary, 15000);
    CPnlWaveGraph* graph = page->GetGraph(CWaveViewBase::kGraph1);
    // Shows 2000 frames from the beginning, which leaves the second start near 15000 out of view
    // until the focus moves.
    graph->SetXSpan(SAnchor(0, 0.0), 2000);
    Focus(strokes[1]);
    const int32_t second = Rendering().Media2VirtualPos(15000);
    // The view has to leave at least 0.3 seconds on both sides of the second start.
    const auto side = static_cast<int32_t>(Rendering().GetSampleRate() * 0.3);
    const VAudio::SFrmRange shown = graph->GetFrmRange();
    EXPECT_TRUE(shown.Contains({second - side, second + side}))
        << shown.m_first << ".." << shown.m_end << " " << second;

    // The stroke stays focused, so this is an edit, and the range shown must be exactly the
    // earlier one.
    SetStroke(strokes[1], EParamStroke::m_startSecondary, 2000);
    EXPECT_EQ(graph->GetFrmRange(), shown);
    Settle(300);
    TestSupport::SaveScreenshot(*frame, "second_start_page");
}

TEST_F(TabStart2ndTest, WithoutRoomBeforeTheLoopTheSliderKeepsItsPlace) {
    Loop(true);
    auto* slider = Find<wxSlider>("ID_SCROLLBAR_START_SECONDARY");
    SetStroke(Focused(), EParamStroke::m_startSecondary, 10000);
    const int position = slider->GetValue();
    // The slider shows the second start as thousandths of the stretch before the loop, cut to a
    // whole number. With the loop at frame 0 this division has no answer.
    EXPECT_EQ(position, static_cast<int>(1000.0 * Rendering().GetStart2nd() / Rendering().GetLoopBegin()));
    // A loop at the very first frame, as a damaged project may hold it.
    Project::CStroke& stroke = *Project().Stroke_GetX(Focused());
    for (EParamStroke param : {EParamStroke::m_start, EParamStroke::m_loopStart}) {
        stroke.SetDirect(param, Project::SValue(stroke.Get(param).GetType(), 0.0));
    }
    SetStroke(Focused(), EParamStroke::m_loopXFadeShort, 25); // renders the stroke again
    ASSERT_EQ(Rendering().GetLoopBegin(), 0);
    // No position can be worked out now, so the slider stays where it was, and scrolling it leaves
    // the stored second start alone.
    EXPECT_EQ(slider->GetValue(), position);
    const double second = Get(Focused(), EParamStroke::m_startSecondary);
    Scroll(*slider, 500);
    EXPECT_EQ(Get(Focused(), EParamStroke::m_startSecondary), second);
}

} // namespace
