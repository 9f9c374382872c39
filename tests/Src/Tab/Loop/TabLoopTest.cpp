/*
 * Drives the Sample Loop/Stop page through its controls and checks what reaches the project, the
 * rendering and the other controls. The tests share the fixture's project, page and list of
 * strokes: a helper writes parameters, or a simulated click, spin or typed text goes in, and the
 * result is read back from the project, the page's rendering or a control. Parameters hold media
 * frames while CAStroke counts rendering frames, so some checks convert or allow a frame's
 * difference. The Apply Loop tests add a fixed seed and also read the recorded progress and
 * message boxes.
 */
#include "Src/Tab/Loop/TabLoop.h"

#include "Src/Tab/Loop/LoopDecay.h"

#include "app/analysis/ShortLoop.h"
#include "app/analysis/StrokeProxy.h"
#include "app/audio/AStroke.h"
#include "app/audio/StrokeCache.h"
#include "app/controls/SpinCtrl.h"
#include "tests/Src/Tab/WavePageFixture.h"
#include "tests/support/Screenshot.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/slider.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cmath>
#include <tuple>

namespace {

using Project::EParamGlobal;
using Project::EParamStroke;
using Project::SValue;
using TestSupport::AddStroke;
using TestSupport::AddZone;

// Adds short readers for the page's controls by their XRC names, and helpers that set up loops and
// further strokes. Each test starts from the fixture's strokes, of which strokes[0] is taken as
// the focused one.
class TabLoopTest : public TestSupport::WavePageTest<CTabLoop> {
protected:
    // The focused stroke looping as the test asks, with a long loop of 5000 media frames.
    void SetLoop(bool on, bool shortLoop) {
        // Writes to each stroke listed in strokes, not just the focused one. Takes added by
        // AddTake are not in that list, so their loop settings stay as they were.
        for (int32_t id : strokes) {
            SetStroke(id, EParamStroke::m_loopLengthLong, 5000);
            SetStroke(id, EParamStroke::m_shortLoopEnabled, shortLoop);
            SetStroke(id, EParamStroke::m_loopEnabled, on);
        }
    }
    // A misspelt name fails the EXPECT_TRUE here. Without it the false returned for a missing
    // control would let the lists of controls expected to be disabled pass unnoticed. IsEnabled
    // also takes the parents into account, so a control on a disabled panel counts as disabled.
    bool Enabled(const char* name) const {
        wxWindow* control = page->FindWindow(wxXmlResource::GetXRCID(name));
        EXPECT_TRUE(control) << name;
        return control && control->IsEnabled();
    }
    bool On(const char* name) const { return Find<wxRadioButton>(name)->GetValue(); }
    // Reads a text field's value, or the label when the name belongs to another kind of control,
    // such as a radio button or static text. The fallback dereferences what it finds, so the name
    // must exist on the page.
    wxString Text(const char* name) const {
        if (auto* field = Find<wxTextCtrl>(name)) {
            return field->GetValue();
        }
        return page->FindWindow(wxXmlResource::GetXRCID(name))->GetLabel();
    }
    int Slider(const char* name) const { return Find<wxSlider>(name)->GetValue(); }
    // The focused stroke's rendering as the page shows it.
    VAudio::CAStroke& Rendering() { return *page->GetStroke(); }
    // A stroke's own rendering at the instrument's rate, as Apply Loop works on it.
    std::shared_ptr<VAudio::CAStroke> RenderingOf(int32_t id) {
        // Works on a clone because the render state is about to change; setting it on the shared
        // rendering would show up for its other users. The state is read, changed in one field and
        // set back, so the remaining fields keep their values.
        auto rendering = VAudio::GetClonedStroke(Project(), *Project().Stroke_Get(id), "test");
        VAudio::SRenderState state = rendering->GetState();
        state.m_rateMode = 0;
        rendering->SetRenderState(state);
        return rendering;
    }
    // Gives the first stroke of the list without asking the project, so it no longer fits once a
    // test has moved the focus elsewhere.
    int32_t Focused() { return strokes[0]; }
    // Ids rather than pointers, so a test can look each stroke up again after Apply has changed
    // it. The zone is used unchecked: a zone with this root must exist, for example from an
    // earlier AddTake.
    std::vector<int32_t> StrokesOf(int root) {
        std::vector<int32_t> ids;
        const Project::CZone* zone = Project().Zone_GetFromRoot(root);
        for (auto stroke = zone->Stroke_CBegin(); stroke != zone->Stroke_CEnd(); ++stroke) {
            ids.push_back((*stroke)->GetId());
        }
        return ids;
    }
    // Adds a stroke over the fixture's media to the zone with this root, making a zone of that
    // single key if there is none. Two calls with the same root therefore give two strokes in one
    // zone. The new id is returned but not added to strokes.
    int32_t AddTake(int root, double end) {
        Project::CZone* zone = Project().Zone_GetFromRoot(root) ? Project().Zone_GetFromRootX(root)
                                                                : &AddZone(Project(), root, root, root);
        Project::CStroke& stroke = AddStroke(Project(), *zone, media);
        // Stop and loop start follow from the end: a take of 24000 frames stops at 21600 and has
        // its loop start at 12000. Each value is converted to the type the parameter already has,
        // since the table holds plain doubles.
        for (const auto& [p, value] : {std::pair{EParamStroke::m_end, end},
                                       {EParamStroke::m_stop, end * 0.9},
                                       {EParamStroke::m_loopStart, end / 2}}) {
            stroke.SetDirect(p, SValue(stroke.Get(p).GetType(), value));
        }
        Project().SortDocument();
        return stroke.GetId();
    }
};

TEST_F(TabLoopTest, ThePageIsMadeByItsClassNameAndKnownAsAPage) {
    EXPECT_EQ(page->Tab_GetId(), Project::ETabId::kLoop);
    EXPECT_EQ(page->Tab_GetName(), "Sample Loop/Stop");
    EXPECT_EQ(page->GetGraphCount(), 2u);
    EXPECT_FALSE(Find<wxSpinButton>("ID_SPINBUTTON_LOOP_XFADE")->IsShown());
    EXPECT_FALSE(page->FindWindow(wxXmlResource::GetXRCID("ID_PANEL_SHORTLOOP_INFO"))->IsShown());
    EXPECT_EQ(Find<CSpinCtrl>("ID_SPINCTRL_VAR_APPLY_ALL")->GetValue(), 25);
    // The class must be creatable by name for a layout to ask for it. The call returns a bare
    // pointer that the caller owns, hence the unique_ptr, and the ASSERT guards the two uses after
    // it.
    std::unique_ptr<wxObject> made(wxCreateDynamicObject("CTabLoop"));
    ASSERT_TRUE(made);
    EXPECT_TRUE(made->IsKindOf(wxCLASSINFO(CTabBase)));
    EXPECT_TRUE(made->IsKindOf(wxCLASSINFO(CPnlCustomBase)));
}

TEST_F(TabLoopTest, ControlsFollowTheLoopTypeAndTheLengthSource) {
    SetLoop(true, false);
    // Starting from a long loop makes the click a real change. With the loop off, the stop and
    // fade-out controls become usable and the controls of both loop types are disabled.
    Click(*Find<wxRadioButton>("ID_RADIOBUTTON_LOOPTYPE_OFF"));
    EXPECT_EQ(Get(Focused(), EParamStroke::m_loopEnabled), 0.0);
    EXPECT_EQ(Get(strokes[2], EParamStroke::m_loopEnabled), 0.0); // the whole selection
    EXPECT_TRUE(On("ID_RADIOBUTTON_LOOPTYPE_OFF"));
    for (const char* name : {"ID_TEXTCTRL_STOP", "ID_SCROLLBAR_STOP", "ID_SPINBUTTON_STOP_TRANSPORT",
                             "ID_CHECKBOX_FADE_OUT_ENABLE"}) {
        EXPECT_TRUE(Enabled(name)) << name;
    }
    for (const char* name : {"ID_STROKE_LOOP_START_SCROLL", "ID_TEXT_STROKE_LOOP_START", "ID_SCROLLBAR_XFADE",
                             "ID_RADIOBUTTON_XFMODE_LINEAR", "ID_SPINBUTTON_SHORTLOOP_CYCLES",
                             "LOOP_ALG_MANUAL_wxRB", "ID_SLIDER_LOOPDCY_HI", "ID_CHECKBOX_LOOPDCY_ENABLE"}) {
        EXPECT_FALSE(Enabled(name)) << name;
    }

    Click(*Find<wxRadioButton>("ID_RADIOBUTTON_LOOPTYPE_SHORT"));
    EXPECT_EQ(Get(Focused(), EParamStroke::m_loopEnabled), 1.0);
    EXPECT_EQ(Get(Focused(), EParamStroke::m_shortLoopEnabled), 1.0);
    EXPECT_TRUE(On("ID_RADIOBUTTON_LOOPTYPE_SHORT"));
    EXPECT_FALSE(On("ID_RADIOBUTTON_LOOPTYPE_OFF"));
    for (const char* name :
         {"ID_STROKE_LOOP_START_SCROLL", "ID_SPINBUTTON_SHORTLOOP_CYCLES", "ID_RADIOBUTTON_SHORT_XFADE_10",
          "LOOP_ALG_ROOT_KEY_wxRB", "ID_CHECKBOX_LOOPDCY_ENABLE"}) {
        EXPECT_TRUE(Enabled(name)) << name;
    }
    // A short loop disables the long loop's cross-fade and length, and the stop. The decay slider
    // is disabled for another reason: the instrument's decay switch is still off, although its
    // check box is already usable.
    for (const char* name :
         {"ID_TEXTCTRL_STOP", "ID_SCROLLBAR_XFADE", "ID_TEXT_STROKE_LOOP_LENGTH", "ID_SLIDER_LOOPDCY_LO"}) {
        EXPECT_FALSE(Enabled(name)) << name;
    }

    // Coarse, Fine and Reset only while the length is set by hand.
    for (int uses : {0, 2, 1}) {
        // Only 0 means a length set by hand; 1 and 2 both take the length from a frequency, so the
        // three buttons have nothing to adjust.
        SetStroke(Focused(), EParamStroke::m_shortLoopUsesPitch, uses);
        for (const char* name : {"LOOP_SHORT_COARSE_wxSpinButton", "LOOP_SHORT_FINE_wxSpinButton",
                                 "LOOP_SHORT_RESET_wxButton"}) {
            EXPECT_EQ(Enabled(name), uses == 0) << name << " " << uses;
        }
    }
    // The radio buttons stand for exact percentages. A stored value of 15 matches none of them, so
    // all three must be off instead of the nearest one being lit.
    for (const auto& [percent, on25, on10, onOff] : {std::tuple{25, true, false, false},
                                                     {10, false, true, false},
                                                     {0, false, false, true},
                                                     {15, false, false, false}}) {
        SetStroke(Focused(), EParamStroke::m_loopXFadeShort, percent);
        EXPECT_EQ(On("ID_RADIOBUTTON_SHORT_XFADE_25"), on25) << percent;
        EXPECT_EQ(On("ID_RADIOBUTTON_SHORT_XFADE_10"), on10) << percent;
        EXPECT_EQ(On("ID_RADIOBUTTON_SHORT_XFADE_OFF"), onOff) << percent;
    }

    Click(*Find<wxRadioButton>("ID_RADIOBUTTON_LOOPTYPE_LONG"));
    EXPECT_EQ(Get(Focused(), EParamStroke::m_shortLoopEnabled), 0.0);
    EXPECT_TRUE(Enabled("ID_SCROLLBAR_XFADE"));
    EXPECT_FALSE(Enabled("ID_SPINBUTTON_SHORTLOOP_CYCLES"));
    EXPECT_FALSE(Enabled("LOOP_SHORT_RESET_wxButton"));
    // The loop decay controls need the instrument's switch as well.
    EXPECT_FALSE(Enabled("ID_SLIDER_LOOPDCY_HI"));
    // The long loop is on at this point, so this click supplies the one condition still lacking.
    // It sets a value of the whole instrument, not of the stroke.
    Click(*Find<wxCheckBox>("ID_CHECKBOX_LOOPDCY_ENABLE"));
    EXPECT_TRUE(Project().Get(EParamGlobal::m_loopDecayEnabled).ToBool());
    EXPECT_TRUE(Enabled("ID_SLIDER_LOOPDCY_HI"));
}

TEST_F(TabLoopTest, TextsAndSlidersShowTheValuesInTheirUnits) {
    SetLoop(true, true);
    // The sliders use LoopDecay's steps, rounded down: 0.9 s is at 21.6 and shows as 21, 1 s is at
    // 22.4 and shows as 22. Deliver comes before the reads so that the page has taken in the
    // project's change.
    for (const auto& [hi, lo, hiStep, loStep, hiText, loText] :
         {std::tuple{20.0, 0.9, 44, 21, "20.0s", "900ms"},
          {40.0, 0.05, 50, 0, "40.0s", "50ms"},
          {1.0, 1.0, 22, 22, "1.0s", "1.0s"}}) {
        Project().Set(EParamGlobal::m_loopDecayHi, SValue(hi));
        Project().Set(EParamGlobal::m_loopDecayLo, SValue(lo));
        Deliver();
        EXPECT_EQ(Slider("ID_SLIDER_LOOPDCY_HI"), hiStep) << hi;
        EXPECT_EQ(Slider("ID_SLIDER_LOOPDCY_LO"), loStep) << lo;
        EXPECT_EQ(Text("ID_TEXTCTRL_LOOPDCY_HI"), hiText);
        EXPECT_EQ(Text("ID_TEXTCTRL_LOOPDCY_LO"), loText);
    }
    // Middle C, 261.6 Hz.
    EXPECT_EQ(Text("LOOP_ALG_ROOT_KEY_wxRB"), "Root Key (262 Hz)");
    EXPECT_TRUE(Text("LOOP_ALG_PITCH_ESTIMATE_wxRB").Matches("Pitch Estimate (* Hz)"));
    SetStroke(Focused(), EParamStroke::m_shortLoopUsesPitch, 0);
    // One period of middle C is 44100 / 261.6256 = 168.6 media frames, so 10 frames are about 0.06
    // of a cycle and show as "< 1". Three periods, about 505.7 frames, show as a plain 3.
    SetStroke(Focused(), EParamStroke::m_loopLengthShort, 10);
    EXPECT_EQ(Text("ID_TEXTCTRL_SHORTLOOP_CYCLES"), "< 1");
    EXPECT_EQ(Text("ID_STATIC_SHORT_LENGTH_ABSOLUTE"), "Abs:10.0000 frames");
    SetStroke(Focused(), EParamStroke::m_loopLengthShort, 44100.0 / 261.6256 * 3);
    EXPECT_EQ(Text("ID_TEXTCTRL_SHORTLOOP_CYCLES"), "3");

    SetLoop(true, false);
    SetStroke(Focused(), EParamStroke::m_loopStart, 22050);
    // The expected text is computed with the sample rate cut to a whole number, because a
    // fractional rate could shift the last digit shown.
    const double rate = std::trunc(Rendering().GetSampleRate());
    EXPECT_EQ(Text("ID_TEXT_STROKE_LOOP_START"),
              CWaveViewBase::GetTimeString(Rendering().GetLoopBegin() / rate));
    EXPECT_EQ(Slider("ID_STROKE_LOOP_START_SCROLL"), 500);
    // Without a long loop the cross-fade slider keeps its place.
    SetStroke(Focused(), EParamStroke::m_loopXFadeLengthLong, 1000);
    const int before = Slider("ID_SCROLLBAR_XFADE");
    EXPECT_EQ(before, 200);
    SetStroke(Focused(), EParamStroke::m_loopLengthLong, 0);
    SetStroke(Focused(), EParamStroke::m_loopXFadeLengthLong, 0);
    EXPECT_EQ(Slider("ID_SCROLLBAR_XFADE"), before);
}

TEST_F(TabLoopTest, ViewTrimShowsTheSpliceMagnifiedBesideTheGraph) {
    SetLoop(true, false);
    CPnlWaveGraph* main = page->GetGraph(CWaveViewBase::kGraph1);
    CPnlWaveGraph* trim = page->GetGraph(CWaveViewBase::kGraph2);
    const int wide = main->GetSize().x;
    // Changes the loop while the second graph is still hidden. The empty curve list below then
    // shows that a hidden graph is not drawn even when there is something new to draw.
    SetStroke(Focused(), EParamStroke::m_loopStart, 21000);
    EXPECT_FALSE(trim->IsShown());
    EXPECT_TRUE(trim->GetPlot()->GetCurves().empty()); // hidden and not kept up to date

    Click(*Find<wxCheckBox>("ID_CHECKBOX_VIEW_TRIM"));
    EXPECT_TRUE(Project().System_Get(Project::EParamSystem::loopTrim).ToBool());
    EXPECT_TRUE(trim->IsShown());
    EXPECT_LT(main->GetSize().x, wide);
    SetStroke(Focused(), EParamStroke::m_loopStart, 20000);
    ASSERT_EQ(trim->GetPlot()->GetCurves().size(), 2u);
    // Centred on the loop's end, three root-key periods wide.
    const VAudio::SFrmRange shown = trim->GetFrmRange();
    // The centre lies half a cross-fade before the loop's end. A loop from 20000 with 5000 frames
    // and a cross-fade of 1000 would be centred on 24500. At 44100 Hz and middle C the three
    // periods span about 506 frames.
    const int32_t splice =
        Rendering().GetLoopBegin() + Rendering().GetLoopLength() - Rendering().GetXFadeLength() / 2;
    EXPECT_NEAR((shown.m_first + shown.m_end) / 2.0, splice, 2.0);
    EXPECT_NEAR(shown.Length(), Rendering().GetSampleRate() * 3 / Rendering().GetRootKeyFreq(), 2.0);
    Settle(300);
    TestSupport::SaveScreenshot(*frame, "loop_page_long_loop_trim");

    Click(*Find<wxCheckBox>("ID_CHECKBOX_VIEW_TRIM"));
    EXPECT_FALSE(trim->IsShown());
    EXPECT_EQ(main->GetSize().x, wide);
}

TEST_F(TabLoopTest, AShortLoopStartLandsOnAZeroCrossing) {
    SetLoop(true, true);
    SetStroke(Focused(), EParamStroke::m_shortLoopUsesPitch, 0);
    SetStroke(Focused(), EParamStroke::m_loopLengthShort, 44100.0 / 440.0 * 4);
    // 312.3 ms is about media frame 13772, between the tone's crossings near 13731 and 13781, so a
    // start that was not snapped would differ from a snapped one. The limit of 60 frames is a
    // little more than the 50.1 between two crossings.
    Type("ID_TEXT_STROKE_LOOP_START", "312.3ms");
    const double typed =
        Rendering().Virtual2MediaPos(static_cast<int32_t>(0.3123 * Rendering().GetSampleRate()));
    const double snapped = Get(Focused(), EParamStroke::m_loopStart);
    EXPECT_NE(snapped, typed);
    EXPECT_NEAR(snapped, typed, 60.0);
    // The tone is a 440 Hz sine: it crosses zero every 44100 / 880 media frames.
    const double period = 44100.0 / 880.0;
    // std::remainder gives the signed distance to the nearest multiple of the period, so a start
    // just before a crossing counts as close just like one just after it. With fmod it would come
    // out near 50.
    const double phase = std::remainder(snapped, period);
    EXPECT_LT(std::abs(phase), 3.0) << snapped;

    // The fine buttons step from crossing to crossing.
    Spin(*Find<wxSpinButton>("ID_SPINBUTTON_LOOP_START"), true);
    EXPECT_NEAR(Get(Focused(), EParamStroke::m_loopStart) - snapped, period, 3.0);

    // A long loop takes the typed time as it is, to within a frame; the search for a crossing
    // belongs to the short loop.
    SetLoop(true, false);
    Type("ID_TEXT_STROKE_LOOP_START", "312.3ms");
    EXPECT_NEAR(Get(Focused(), EParamStroke::m_loopStart), typed, 1.0);
    // A text that is no time changes nothing.
    Type("ID_TEXT_STROKE_LOOP_START", "soon");
    EXPECT_NEAR(Get(Focused(), EParamStroke::m_loopStart), typed, 1.0);
}

TEST_F(TabLoopTest, LongLoopLengthStepsAndTheirLimits) {
    SetLoop(true, false);
    // Asks the page for its rendering on every call, so each check sees the length after the
    // latest step and not one from a rendering held since the start.
    const auto length = [this] { return Rendering().GetLoopLength(); };
    const int32_t start = length();
    // Up shortens the loop on the button for ten frames and on the one for single frames, but
    // lengthens it by 1000 on the transport button. Hence start - 10, start - 1 and then start - 1
    // + 1000 = start + 999.
    Spin(*Find<wxSpinButton>("ID_SPINBUTTON_LOOP_LENGTH_TEN"), true);
    EXPECT_EQ(length(), start - 10);
    Spin(*Find<wxSpinButton>("ID_SPINBUTTON_LOOP_LENGTH_TEN"), false);
    EXPECT_EQ(length(), start);
    Spin(*Find<wxSpinButton>("ID_SPINBUTTON_LOOP_LENGTH_ONE"), true);
    EXPECT_NEAR(length(), start - 1, 1);
    Spin(*Find<wxSpinButton>("ID_SPINBUTTON_LOOP_LENGTH_TRANSPORT"), true);
    EXPECT_NEAR(length(), start + 999, 1);

    // A step of 1000 down from 800 would go below zero. It is dropped as a whole, not cut to what
    // is left, so the length stays exactly as stored.
    SetStroke(Focused(), EParamStroke::m_loopLengthLong, 800);
    const double small = Get(Focused(), EParamStroke::m_loopLengthLong);
    Spin(*Find<wxSpinButton>("ID_SPINBUTTON_LOOP_LENGTH_TRANSPORT"), false);
    EXPECT_EQ(Get(Focused(), EParamStroke::m_loopLengthLong), small);

    // A right click past the loop start sets the loop's end there; before it, nothing.
    const int32_t begin = Rendering().GetLoopBegin();
    GraphMouse(CGraphMouseEvent::kRightDown, begin + 3000);
    EXPECT_EQ(length(), 3000);
    GraphMouse(CGraphMouseEvent::kRightDown, begin - 100);
    EXPECT_EQ(length(), 3000);
    // With a short loop on, the same right click must leave the stored long length alone, or it
    // would be changed without being heard.
    SetLoop(true, true);
    const double longLength = Get(Focused(), EParamStroke::m_loopLengthLong);
    GraphMouse(CGraphMouseEvent::kRightDown, begin + 4000);
    EXPECT_EQ(Get(Focused(), EParamStroke::m_loopLengthLong), longLength);

    // A left click moves the loop start, or the stop without a loop.
    SetLoop(true, false);
    GraphMouse(CGraphMouseEvent::kLeftDown, begin - 2000);
    EXPECT_EQ(Rendering().GetLoopBegin(), begin - 2000);
    SetLoop(false, false);
    GraphMouse(CGraphMouseEvent::kLeftDown, 30000);
    EXPECT_EQ(Rendering().GetStop(), 30000);
}

TEST_F(TabLoopTest, FadeOutsOfOneSecondOrMoreAreRefused) {
    SetLoop(false, false);
    // A known starting value shows that the refused entry leaves the old fade in place; it is
    // neither cut to the limit nor set to zero.
    SetStroke(Focused(), EParamStroke::m_fadeOutLength, 100);
    Type("ID_TEXTCTRL_STOP_FADEOUT", "1s");
    EXPECT_EQ(Get(Focused(), EParamStroke::m_fadeOutLength), 100.0);
    Type("ID_TEXTCTRL_STOP_FADEOUT", "999ms");
    // The typed time is counted in rendering frames while the parameter holds media frames, so the
    // expected value goes through the rendering's own conversion.
    const int32_t frames = static_cast<int32_t>(0.999 * Rendering().GetSampleRate());
    EXPECT_NEAR(Get(Focused(), EParamStroke::m_fadeOutLength), Rendering().Virtual2MediaLength(frames), 1.0);
    Spin(*Find<wxSpinButton>("ID_SPINBUTTON_STOP_TRANSPORT"), false);
    EXPECT_EQ(Get(strokes[1], EParamStroke::m_stop), 39000.0); // the whole selection steps
}

TEST_F(TabLoopTest, LoopDecaySpreadsOverTheKeysAndEnterAppliesItAgain) {
    SetLoop(true, false);
    // One key below the scale's lower end at 24, one at its middle and one above its upper end at
    // 108. They should get the low value, sqrt(40 * 0.05) = 1.414 and the high value.
    const int32_t low = AddTake(20, 44100);
    const int32_t middle = AddTake(66, 44100);
    const int32_t high = AddTake(110, 44100);
    Project().Set(EParamGlobal::m_loopDecayHi, SValue(40.0));
    Project().Set(EParamGlobal::m_loopDecayLo, SValue(0.05));
    Deliver();
    Click(*Find<wxCheckBox>("ID_CHECKBOX_LOOPDCY_ENABLE"));
    EXPECT_NEAR(Get(middle, EParamStroke::m_loopDecay), 1.414, 0.001);
    EXPECT_NEAR(Get(low, EParamStroke::m_loopDecay), 0.05, 1e-6);
    EXPECT_NEAR(Get(high, EParamStroke::m_loopDecay), 40.0, 1e-6);
    EXPECT_EQ(Get(high, EParamStroke::m_loopDecayEnabled), 1.0);

    // Puts a value on the stroke that the spread would not give. The text typed next is no time,
    // so the limits stay, yet entering it spreads them again and 7.0 goes back to 1.414.
    SetStroke(middle, EParamStroke::m_loopDecay, 7.0);
    Type("ID_TEXTCTRL_LOOPDCY_HI", "whatever");
    EXPECT_NEAR(Get(middle, EParamStroke::m_loopDecay), 1.414, 0.001);
    Spin(*Find<wxSpinButton>("ID_SPINBUTTON_LOOPDCY_HI"), true); // at the top already
    EXPECT_DOUBLE_EQ(Project().GetLoopDecayHi(), 40.0);
    // A spin moves one step of the scale, a factor and not a fixed amount: 0.05 becomes about
    // 0.0572.
    Spin(*Find<wxSpinButton>("ID_SPINBUTTON_LOOPDCY_LO"), true);
    EXPECT_NEAR(Project().GetLoopDecayLo(), 0.05 * LoopDecay::StepRatio(), 1e-9);

    Click(*Find<wxCheckBox>("ID_CHECKBOX_LOOPDCY_ENABLE"));
    EXPECT_EQ(Get(middle, EParamStroke::m_loopDecayEnabled), 0.0);
}

TEST_F(TabLoopTest, ThePagesRenderStateStaysOffTheSharedRendering) {
    SetLoop(true, false);
    Focus(strokes[1]);
    ASSERT_TRUE(page->GetStroke());
    // Fetched after the page has its own rendering, so any state the page had set on the shared
    // one would be visible here. The shared one must still equal a default state, while the page's
    // has its equalizer switched off.
    const auto shared = VAudio::GetSharedStroke(Project(), *Project().Stroke_Get(strokes[1]));
    EXPECT_NE(page->GetStroke(), shared);
    EXPECT_EQ(shared->GetState(), VAudio::SRenderState{});
    EXPECT_TRUE(shared->GetLoopEnable()); // playing it still loops
    EXPECT_EQ(page->GetStroke()->GetState().m_noEqualizer, 1);
    Settle(300);
    TestSupport::SaveScreenshot(*frame, "loop_page_long_loop");
}

TEST_F(TabLoopTest, WithoutAFocusedStrokeNothingCanBeEdited) {
    SetLoop(true, false);
    for (int32_t id : strokes) {
        // Removes the strokes one by one with a focus update and delivers after each, so the page
        // follows the focus from stroke to stroke until none is left. The ASSERT makes sure that
        // state was reached.
        Project().Stroke_Remove(id, Project::CProject::kFocusUpdate);
        Deliver();
    }
    ASSERT_FALSE(Project().Focus_IsValid());
    EXPECT_EQ(Text("LOOP_ALG_ROOT_KEY_wxRB"), "Root Key (n/a)");
    EXPECT_EQ(Text("LOOP_ALG_PITCH_ESTIMATE_wxRB"), "Pitch Estimate (n/a)");
    for (const char* name :
         {"ID_RADIOBUTTON_LOOPTYPE_LONG", "ID_TEXT_STROKE_LOOP_START", "ID_TEXTCTRL_STOP",
          "ID_CHECKBOX_LOOPDCY_ENABLE", "ID_SLIDER_LOOPDCY_HI", "LOOP_SHORT_RESET_wxButton"}) {
        EXPECT_FALSE(Enabled(name)) << name;
    }
    EXPECT_TRUE(page->GetGraph(CWaveViewBase::kGraph1)->GetPlot()->GetMarkers().empty());
    // With no stroke there is no root key or estimate to take a frequency from, so the page falls
    // back to 440 Hz.
    EXPECT_EQ(page->GetShortLoopRefFreq(), 440.0);
    // Emptied first, so a label found afterwards can only come from Apply, which must stop before
    // it reports any progress.
    progress.labels.clear();
    Send(*Find<wxButton>("ID_BUTTON_APPLY_ALL"), wxEVT_BUTTON);
    EXPECT_TRUE(progress.labels.empty());
}

// Runs Apply Loop with a fixed seed, so the random variation gives the same lengths on each run
// and a failure can be repeated.
class ApplyLoopTest : public TabLoopTest {
protected:
    void SetUp() override {
        // The base must go first: the seed source is set on the page, which the base's SetUp
        // provides.
        TabLoopTest::SetUp();
        page->SetSeedSource([] { return 4711u; });
    }
    void Apply(int variation) {
        Find<CSpinCtrl>("ID_SPINCTRL_VAR_APPLY_ALL")->SetValue(variation);
        Send(*Find<wxButton>("ID_BUTTON_APPLY_ALL"), wxEVT_BUTTON);
    }
};

TEST_F(ApplyLoopTest, TheVariationBoundsTheCopiedLengths) {
    // Eight targets on one key, so that the later check for a varied length does not hang on a
    // single random draw.
    for (int i = 0; i < 8; ++i) {
        AddTake(62, 44100);
    }
    SetLoop(true, false);
    Focus(strokes[0]);
    const int32_t length = Rendering().GetLoopLength();
    // Variation 0 is the exact case: each target must get the source's length to the frame, with
    // no tolerance.
    Apply(0);
    for (int32_t id : StrokesOf(62)) {
        EXPECT_EQ(RenderingOf(id)->GetLoopLength(), length) << id;
    }
    Apply(99);
    bool varied = false;
    for (int32_t id : StrokesOf(62)) {
        const int32_t copied = RenderingOf(id)->GetLoopLength();
        // At 99 percent a source of 5000 frames may give from about 50 to about 9852. The lower
        // limit is cut to a whole frame and the upper one has a frame added, which leaves room for
        // rounding. One differing length is enough for varied.
        EXPECT_GE(copied, static_cast<int32_t>(length * 0.01)) << id;
        EXPECT_LE(copied, static_cast<int32_t>(length * 1.9702) + 1) << id;
        varied = varied || copied != length;
    }
    EXPECT_TRUE(varied);
    EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(ApplyLoopTest, AProjectOfOneStrokeChangesNothing) {
    for (int32_t id : {strokes[1], strokes[2]}) {
        Project().Stroke_Remove(id, Project::CProject::kFocusUpdate);
    }
    // SetLoop writes to each id in strokes, so the ids of the removed strokes must leave the list
    // before it is called.
    strokes.resize(1);
    Focus(strokes[0]);
    SetLoop(true, false);
    const double start = Get(strokes[0], EParamStroke::m_loopStart);
    progress.labels.clear();
    progress.values.clear();
    Apply(25);
    EXPECT_EQ(Get(strokes[0], EParamStroke::m_loopStart), start);
    // Just the start and the end are reported, as there is no target to step through, and the run
    // still ends with its normal closing label.
    EXPECT_EQ(progress.values, (std::vector<int>{0, 100}));
    ASSERT_FALSE(progress.labels.empty());
    EXPECT_EQ(progress.labels.back(), "Apply all completed.");
}

TEST_F(ApplyLoopTest, TargetsTooShortAreMovedOrSkippedAndNamed) {
    SetLoop(true, false);
    // Two takes that are too short for the loop as it stands, and one of two frames that cannot
    // hold a loop at all. Both short ones are on the same key to show that the message names
    // strokes, not keys: D4 appears twice.
    const int32_t shortA = AddTake(62, 24000);
    const int32_t shortB = AddTake(62, 24000);
    const int32_t tiny = AddTake(64, 2);
    Focus(strokes[0]);
    const double tinyStart = Get(tiny, EParamStroke::m_loopStart);
    Apply(0);
    for (int32_t id : {shortA, shortB}) {
        const auto rendering = RenderingOf(id);
        // A moved loop is pushed back until it ends one frame before the stroke's end. Apply(0)
        // rules out random variation as the cause of any change.
        EXPECT_EQ(rendering->GetLoopBegin() + rendering->GetLoopLength(), rendering->GetEnd() - 1) << id;
    }
    EXPECT_EQ(Get(tiny, EParamStroke::m_loopStart), tinyStart);
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].message.ToStdString(),
              "Could not apply settings for note(s):\n\nE4, D4, D4\n\n"
              "Moved loops (and altered lengths)...");
}

TEST_F(ApplyLoopTest, EveryShortLoopTargetIsTunedToItsOwnAudio) {
    const int32_t high = AddTake(72, 44100);
    SetLoop(true, true);
    for (int32_t id : {strokes[0], strokes[1], strokes[2], high}) {
        SetStroke(id, EParamStroke::m_shortLoopUsesPitch, 2);
        // Zero lengths on the targets make a later length above 0 proof that Apply has written
        // one. The source then gets four periods of middle C, about 674 media frames.
        SetStroke(id, EParamStroke::m_loopLengthShort, 0);
    }
    SetStroke(strokes[0], EParamStroke::m_loopLengthShort, 44100.0 / 261.6256 * 4);
    Focus(strokes[0]);
    const double source = Get(strokes[0], EParamStroke::m_loopLengthShort);
    Apply(25);
    EXPECT_EQ(Get(strokes[0], EParamStroke::m_loopLengthShort), source);
    for (int32_t id : {strokes[1], strokes[2], high}) {
        EXPECT_GT(Get(id, EParamStroke::m_loopLengthShort), 0.0) << id;
        // SetLoop did not reach high, so for this stroke the test itself never switched the short
        // loop on.
        EXPECT_EQ(Get(id, EParamStroke::m_shortLoopEnabled), 1.0) << id;
    }
}

} // namespace
