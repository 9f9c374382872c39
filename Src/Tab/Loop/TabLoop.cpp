/*
 * Shows and enables the controls of the loop and stop page and draws its two graphs.
 * CreateControls loads the layout and fills the control pointers, which the other methods use
 * unchecked, so it has to run first. After that OnSynchronize is the hub: it sets what can be
 * operated from the loop state of the focused stroke, then hands over to the Sync methods, which
 * refill the widgets whose parameters changed and redraw the graphs. Times and positions come from
 * the page's rendering, switches and modes from the stroke itself. Methods that need a writable
 * project get it from EditableProject, which also vouches for a focused stroke and a rendering.
 */
#include "Src/Tab/Loop/TabLoop.h"

#include "Src/Panel/TopPanel.h"
#include "Src/Tab/Loop/LoopDecay.h"
#include "app/analysis/StrokeProxy.h"
#include "app/audio/AStroke.h"
#include "app/controls/SpinCtrl.h"
#include "app/project/Pitch.h"
#include "app/project/Project.h"
#include "app/project/ProjectOwner.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/log.h>
#include <wx/radiobut.h>
#include <wx/scrolbar.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include <cmath>
#include <ctime>
#include <initializer_list>
#include <utility>

namespace {

using Project::EParamGlobal;
using Project::EParamStroke;

double Number(const Project::CStroke& stroke, EParamStroke param) {
    return stroke.Get(param).GetNumber();
}

// The position of a slider that shows part of whole; where there is no whole the
// slider stays where it is.
void SetSliderShare(wxSlider* slider, double part, double whole) {
    // Rounds to the nearest position: a part of 250 in a whole of 1000 on a slider from 0 to 200
    // gives 50. The test also keeps the division away from zero.
    if (whole > 0.0) {
        const int span = slider->GetMax() - slider->GetMin();
        slider->SetValue(static_cast<int>(part / whole * span + 0.5));
    }
}

// Turns on the button whose condition holds; the others of its group go off with it.
// Where none holds, the group's hidden member is turned on.
void SelectRadio(std::initializer_list<std::pair<wxRadioButton*, bool>> buttons,
                 wxRadioButton* none = nullptr) {
    // The first condition that holds wins, so the order matters only if two could hold at once.
    for (const auto& [button, on] : buttons) {
        if (on) {
            button->SetValue(true);
            return;
        }
    }
    if (none) {
        none->SetValue(true);
    }
}

double Cents(double factor) {
    // Cents are logarithmic, so a factor of zero or less has no value in cents and is shown as 0.
    return factor > 0.0 ? Util::Factor2Cent(factor) : 0.0;
}

} // namespace

// The seed is kept as a function, so the clock is read when it is called and not when the page is
// built.
CTabLoop::CTabLoop()
    : CWaveViewBase(Project::ETabId::kLoop, "Sample Loop/Stop", 2),
      m_seed([] { return static_cast<uint32_t>(std::time(nullptr)); }) {}

CTabLoop::~CTabLoop() = default;

bool CTabLoop::CreateFromXML(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style) {
    CWaveViewBase::CreateFromXML(parent, id, pos, size, style);
    // Has to come before the lines below, because it sets m_variation.
    CreateControls();
    m_variation->SetLimits(0, 99);
    m_variation->SetUnit("%", true);
    m_variation->SetValue(25);
    // One step of the decay scale is a factor of about 1.143. Multiplying a time by the ratio goes
    // one step up, multiplying by the inverse one step down.
    m_decayRatio = LoopDecay::StepRatio();
    m_decayRatioInverse = 1.0 / m_decayRatio;
    return true;
}

template <class T> T* CTabLoop::Find(const char* name, const char* className) {
    return FindLayoutControl<T>(*this, name, className);
}

// Reaches controls by their layout name when no member is kept for them. Gives null if the page
// has no such child.
wxWindow* CTabLoop::ByName(const char* name) const {
    return FindWindow(wxXmlResource::GetXRCID(name));
}

void CTabLoop::CreateControls() {
    // The panel is loaded before the first Find, since the controls looked up below come from it.
    if (!wxXmlResource::Get()->LoadPanel(this, GetParent(), "ID_WAVEVIEW_LOOP")) {
        wxLogError("Missing wxXmlResource::Get()->Load() in OnInit()?");
    }
    CWaveViewBase::CreateControls();
    m_topPanel = Find<CTopPanel>("ID_LOOP_TOPPANEL", "CTopPanel");
    m_loopLong = Find<wxRadioButton>("ID_RADIOBUTTON_LOOPTYPE_LONG", "wxRadioButton");
    m_loopShort = Find<wxRadioButton>("ID_RADIOBUTTON_LOOPTYPE_SHORT", "wxRadioButton");
    m_loopOff = Find<wxRadioButton>("ID_RADIOBUTTON_LOOPTYPE_OFF", "wxRadioButton");
    m_viewTrim = Find<wxCheckBox>("ID_CHECKBOX_VIEW_TRIM", "wxCheckBox");
    m_loopStartText = Find<wxTextCtrl>("ID_TEXT_STROKE_LOOP_START", "wxTextCtrl");
    m_loopStartFrames = Find<wxTextCtrl>("ID_TEXT_STROKE_LOOP_START_SAMPLES", "wxTextCtrl");
    m_loopStartSlider = Find<wxSlider>("ID_STROKE_LOOP_START_SCROLL", "wxSlider");
    m_loopStartTransport = Find<wxSpinButton>("ID_SPINBUTTON_LOOP_START_TRANSPORT", "wxSpinButton");
    m_loopStartFine = Find<wxSpinButton>("ID_SPINBUTTON_LOOP_START", "wxSpinButton");
    m_lengthText = Find<wxTextCtrl>("ID_TEXT_STROKE_LOOP_LENGTH", "wxTextCtrl");
    m_lengthFrames = Find<wxTextCtrl>("ID_TEXT_STROKE_LOOP_LENGTH_SAMPLES", "wxTextCtrl");
    m_lengthSlider = Find<wxSlider>("ID_STROKE_LOOP_LENGTH_SCROLL", "wxSlider");
    m_lengthTransport = Find<wxSpinButton>("ID_SPINBUTTON_LOOP_LENGTH_TRANSPORT", "wxSpinButton");
    m_xfadeText = Find<wxTextCtrl>("ID_TEXTCTRL_XFADE", "wxTextCtrl");
    m_xfadeSlider = Find<wxSlider>("ID_SCROLLBAR_XFADE", "wxSlider");
    m_xfadeTransport = Find<wxSpinButton>("ID_SPINBUTTON_LOOP_LONG_XFADE_TRANSPORT", "wxSpinButton");
    m_xfadeSpin = Find<wxSpinButton>("ID_SPINBUTTON_LOOP_XFADE", "wxSpinButton");
    m_lengthTen = Find<wxSpinButton>("ID_SPINBUTTON_LOOP_LENGTH_TEN", "wxSpinButton");
    m_lengthOne = Find<wxSpinButton>("ID_SPINBUTTON_LOOP_LENGTH_ONE", "wxSpinButton");
    m_xfCurve2 = Find<wxRadioButton>("ID_RADIOBUTTON_XFMODE_CURVE2", "wxRadioButton");
    m_xfCurve1 = Find<wxRadioButton>("ID_RADIOBUTTON_XFMODE_CURVE1", "wxRadioButton");
    m_xfLinear = Find<wxRadioButton>("ID_RADIOBUTTON_XFMODE_LINEAR", "wxRadioButton");
    m_algManual = Find<wxRadioButton>("LOOP_ALG_MANUAL_wxRB", "wxRadioButton");
    m_algRootKey = Find<wxRadioButton>("LOOP_ALG_ROOT_KEY_wxRB", "wxRadioButton");
    m_algPitch = Find<wxRadioButton>("LOOP_ALG_PITCH_ESTIMATE_wxRB", "wxRadioButton");
    m_cyclesText = Find<wxTextCtrl>("ID_TEXTCTRL_SHORTLOOP_CYCLES", "wxTextCtrl");
    m_cyclesSpin = Find<wxSpinButton>("ID_SPINBUTTON_SHORTLOOP_CYCLES", "wxSpinButton");
    // Hidden, but still looked up and given its label in SyncShortLoopWidgets, so it must stay in
    // the layout. The same goes for the cent label below.
    Find<wxStaticText>("ID_STATIC_SHORT_LENGTH_PERIOD", "wxStaticText")->Hide();
    // The pointer is not kept: EnableShortLoopManualWidgets finds this control and the reset
    // button by name, so their names must match the ones used there.
    Find<wxSpinButton>("LOOP_SHORT_COARSE_wxSpinButton", "wxSpinButton");
    m_shortFine = Find<wxSpinButton>("LOOP_SHORT_FINE_wxSpinButton", "wxSpinButton");
    Find<wxButton>("LOOP_SHORT_RESET_wxButton", "wxButton");
    Find<wxStaticText>("ID_STATIC_SHORT_LENGTH_CENT", "wxStaticText")->Hide();
    m_shortXFade25 = Find<wxRadioButton>("ID_RADIOBUTTON_SHORT_XFADE_25", "wxRadioButton");
    m_shortXFade10 = Find<wxRadioButton>("ID_RADIOBUTTON_SHORT_XFADE_10", "wxRadioButton");
    m_shortXFadeOff = Find<wxRadioButton>("ID_RADIOBUTTON_SHORT_XFADE_OFF", "wxRadioButton");
    m_shortXFadeNone = Find<wxRadioButton>("ID_RADIOBUTTON_SHORT_XFADE_NONE", "wxRadioButton");
    m_shortXFadeText = Find<wxTextCtrl>("ID_TEXTCTRL_SHORTLOOP_XFADE", "wxTextCtrl");
    m_shortXFadeBar = Find<wxScrollBar>("ID_SCROLLBAR_SHORTLOOP_XFADE", "wxScrollBar");
    m_shortXFadeSpin = Find<wxSpinButton>("ID_SPINBUTTON_SHORTLOOP_XFADE", "wxSpinButton");
    Find<wxPanel>("ID_PANEL_SHORTLOOP_INFO", "wxPanel")->Hide();
    Find<wxStaticText>("ID_STATIC_SHORT_LENGTH_ABSOLUTE", "wxStaticText");
    Find<wxStaticText>("ID_STATIC_SHORT_LENGTH_VIRTUAL", "wxStaticText");
    Find<wxStaticText>("ID_STATIC_SHORT_LENGTH_ADJUST", "wxStaticText");
    m_decayEnable = Find<wxCheckBox>("ID_CHECKBOX_LOOPDCY_ENABLE", "wxCheckBox");
    m_decayHiText = Find<wxTextCtrl>("ID_TEXTCTRL_LOOPDCY_HI", "wxTextCtrl");
    m_decayHiSlider = Find<wxSlider>("ID_SLIDER_LOOPDCY_HI", "wxSlider");
    m_decayHiSpin = Find<wxSpinButton>("ID_SPINBUTTON_LOOPDCY_HI", "wxSpinButton");
    m_decayLoText = Find<wxTextCtrl>("ID_TEXTCTRL_LOOPDCY_LO", "wxTextCtrl");
    m_decayLoSlider = Find<wxSlider>("ID_SLIDER_LOOPDCY_LO", "wxSlider");
    m_decayLoSpin = Find<wxSpinButton>("ID_SPINBUTTON_LOOPDCY_LO", "wxSpinButton");
    m_stopText = Find<wxTextCtrl>("ID_TEXTCTRL_STOP", "wxTextCtrl");
    m_stopSlider = Find<wxSlider>("ID_SCROLLBAR_STOP", "wxSlider");
    m_stopTransport = Find<wxSpinButton>("ID_SPINBUTTON_STOP_TRANSPORT", "wxSpinButton");
    m_fadeOutEnable = Find<wxCheckBox>("ID_CHECKBOX_FADE_OUT_ENABLE", "wxCheckBox");
    m_fadeOutText = Find<wxTextCtrl>("ID_TEXTCTRL_STOP_FADEOUT", "wxTextCtrl");
    m_fadeOutSlider = Find<wxSlider>("ID_SCROLLBAR_STOP_FADEOUT", "wxSlider");
    m_fadeOutTransport = Find<wxSpinButton>("ID_SPINBUTTON_FADEOUT_TRANSPORT", "wxSpinButton");
    m_variation = Find<CSpinCtrl>("ID_SPINCTRL_VAR_APPLY_ALL", "CSpinCtrl");
    m_applyAll = Find<wxButton>("ID_BUTTON_APPLY_ALL", "wxButton");
    // Both spin buttons stay hidden, yet the enable methods go on switching them, so their
    // pointers must remain valid.
    m_xfadeSpin->Hide();
    m_shortXFadeSpin->Hide();
}

VAudio::SRenderState CTabLoop::GetStrokeState() const {
    // At the instrument's rate with its fades, straight through: no loop jump, no equaliser.
    return {0, 1, 0, 0, 1, 3, 0, 1, 1, 0};
}

// The main graph has the scroll bar, the button for the whole range and the y grid, and opens on
// the full height. The other graph has a pre-roll instead, and its x span is replaced by
// SyncTrimGraph as soon as there is a loop to show.
SGraphConfig CTabLoop::GetGraphConfig(EWaveGraphId graph) {
    SGraphConfig config;
    const bool main = graph == kGraph1;
    config.m_preRoll = !main;
    config.m_xScrollBar = main;
    config.m_xAllButton = main;
    config.m_mousePosition = false;
    config.m_mouseSelection = false;
    config.m_selectionOnDrag = false;
    config.m_xZoomWidgets = false;
    config.m_yZoomWidgets = false;
    config.m_xSpanButtons = true;
    config.m_xGrid = true;
    config.m_yGrid = main;
    config.m_helpText = false;
    config.m_spanX = kSpanXAll;
    config.m_spanY = main ? kSpanYAll : kSpanYVisible;
    config.m_anchor = SAnchor(0, 0.0);
    return config;
}

void CTabLoop::ShowTrimGraph(bool show) {
    CPnlWaveGraph* trim = GetGraph(kGraph2);
    // Nothing is laid out again when the graph already has the wanted state, which spares the page
    // a needless layout pass.
    if (trim->IsShown() == show) {
        return;
    }
    trim->Show(show);
    // Showing or hiding a window does not move its neighbours by itself; the sizer has to share
    // out the room again.
    if (wxSizer* sizer = GetGraph(kGraph1)->GetContainingSizer()) {
        sizer->Layout();
    }
    Layout();
}

double CTabLoop::GetShortLoopRefFreq() const {
    Project::CProject* project = EditableProject();
    // 440 Hz stands in when there is no project, focus or rendering, so callers always get a
    // frequency they can divide by from that branch.
    return project ? Project::CProxy_(*project, GetStroke()).ShortLoop_GetRefFreq() : 440.0;
}

Project::CProject* CTabLoop::EditableProject() const {
    Project::CProject* project = Project::IProjectOwner::S_GetProject();
    // Gives null unless there is a project, a valid focus and a rendering. Callers that get a
    // pointer may therefore use GetStroke() without a further test, and they must check for null
    // first.
    return project && project->Focus_IsValid() && GetStroke() ? project : nullptr;
}

void CTabLoop::EnableGeneralWidgets(bool enable) {
    for (wxWindow* control : {m_loopLong, m_loopShort, m_loopOff}) {
        control->Enable(enable);
    }
}

void CTabLoop::EnableLoopStartWidgets(bool enable) {
    // The element type is spelled out because the controls are of different classes, from which a
    // braced list cannot deduce a common one. The lists below do it for the same reason.
    for (wxWindow* control : std::initializer_list<wxWindow*>{
             m_loopStartSlider, m_loopStartFine, m_loopStartFrames, m_loopStartText, m_loopStartTransport}) {
        control->Enable(enable);
    }
}

// The fade-out check box is not in the list; only its slider, text and spin button follow the stop
// state here.
void CTabLoop::EnableStopWidgets(bool enable) {
    for (wxWindow* control : std::initializer_list<wxWindow*>{
             m_fadeOutText, m_fadeOutSlider, m_stopText, m_stopSlider, m_stopTransport, m_fadeOutTransport}) {
        control->Enable(enable);
    }
}

void CTabLoop::EnableShortLoopWidgets(bool enable) {
    for (wxWindow* control : std::initializer_list<wxWindow*>{
             m_shortXFadeText, m_shortXFadeBar, m_shortXFadeSpin, m_cyclesText, m_cyclesSpin, m_shortXFade25,
             m_shortXFade10, m_shortXFadeOff, m_algManual, m_algRootKey, m_algPitch}) {
        control->Enable(enable);
    }
    // With no stroke to measure, the two pitch labels would keep the last stroke's frequencies, so
    // they are set to n/a. With a stroke, SyncShortLoopWidgets fills them in.
    if (!EditableProject()) {
        SyncShortLoopPitches(false);
    }
}

// Kept apart from the other short loop controls because these also depend on the manual method
// being chosen, not just on a short loop being on.
void CTabLoop::EnableShortLoopManualWidgets(bool enable) {
    for (const char* name :
         {"LOOP_SHORT_COARSE_wxSpinButton", "LOOP_SHORT_FINE_wxSpinButton", "LOOP_SHORT_RESET_wxButton"}) {
        if (wxWindow* control = ByName(name)) {
            control->Enable(enable);
        }
    }
}

void CTabLoop::EnableLongLoopWidgets(bool enable) {
    for (wxWindow* control : std::initializer_list<wxWindow*>{
             m_xfadeText, m_xfadeSlider, m_xfadeSpin, m_lengthOne, m_lengthTen, m_lengthText, m_lengthSlider,
             m_lengthFrames, m_xfCurve2, m_xfCurve1, m_xfLinear, m_xfadeTransport, m_lengthTransport}) {
        control->Enable(enable);
    }
}

void CTabLoop::EnableLoopDecayWidgets(bool enable) {
    for (wxWindow* control : std::initializer_list<wxWindow*>{m_decayHiSlider, m_decayLoSlider, m_decayHiText,
                                                              m_decayLoText, m_decayHiSpin, m_decayLoSpin}) {
        control->Enable(enable);
    }
}

// Covers start, long loop, short loop and stop together. The loop type buttons and the decay
// controls are not included and have to be switched separately.
void CTabLoop::EnableLoopWidgets(bool enable) {
    EnableLoopStartWidgets(enable);
    EnableLongLoopWidgets(enable);
    EnableShortLoopWidgets(enable);
    EnableStopWidgets(enable);
}

void CTabLoop::OnSynchronize(const Project::CProject& project, const Project::CSync& sync) {
    CWaveViewBase::OnSynchronize(project, sync);
    m_topPanel->OnSynchronize(project, sync);
    // Handled before the focus test, so the check box and the second graph follow the setting even
    // while no stroke is focused.
    const bool trim = project.System_Get(Project::EParamSystem::loopTrim).ToBool();
    if (sync[Project::EParamSystem::loopTrim]) {
        m_viewTrim->SetValue(trim);
        ShowTrimGraph(trim);
    }
    // Past this test the focused stroke and the rendering both exist. The Sync methods below
    // dereference GetStroke() without asking again, so they must not be called ahead of it.
    if (!project.Focus_IsValid() || !GetStroke()) {
        EnableGeneralWidgets(false);
        EnableLoopWidgets(false);
        EnableShortLoopWidgets(false);
        EnableShortLoopManualWidgets(false);
        m_decayEnable->Enable(false);
        EnableLoopDecayWidgets(false);
        GetGraph(kGraph1)->Marker_Clear();
        GetGraph(kGraph2)->Marker_Clear();
        return;
    }
    const Project::CStroke& stroke = *project.Focus_GetStroke();
    EnableGeneralWidgets(true);
    m_applyAll->Enable(true);
    const bool loop = Number(stroke, EParamStroke::m_loopEnabled) != 0.0;
    const bool shortLoop = Number(stroke, EParamStroke::m_shortLoopEnabled) != 0.0;
    const int usesPitch = stroke.Get(EParamStroke::m_shortLoopUsesPitch).ToInt();
    // A short length of 0 is taken as not set up yet, and the setup runs even while the loop is
    // off or long. It comes before the widgets are filled. The project passed in is const, hence
    // the detour through EditableProject.
    if (Number(stroke, EParamStroke::m_loopLengthShort) == 0.0) {
        if (Project::CProject* editable = EditableProject()) {
            _SetupShortLoop(*editable, false);
        }
    }
    const bool decayOn = project.Get(EParamGlobal::m_loopDecayEnabled).ToBool();
    // Loop and stop controls exclude each other, and so do long and short ones. With a long loop,
    // for example, the start and long controls are live while the stop and short ones are grey;
    // with no loop only the stop controls remain. Decay needs both a loop and its own switch.
    EnableLoopStartWidgets(loop);
    EnableStopWidgets(!loop);
    EnableShortLoopWidgets(loop && shortLoop);
    EnableShortLoopManualWidgets(loop && shortLoop && usesPitch == 0);
    EnableLongLoopWidgets(loop && !shortLoop);
    EnableLoopDecayWidgets(loop && decayOn);
    m_decayEnable->Enable(loop);

    // Exactly one of the three conditions holds for each combination of the two switches, so no
    // hidden button is needed here.
    SelectRadio({{m_loopOff, !loop}, {m_loopShort, loop && shortLoop}, {m_loopLong, loop && !shortLoop}});

    // The widget methods come after the enabling above because they may refine it, as the fade-out
    // switch does.
    SyncFadeAndReleaseWidgets(project, stroke, sync);
    SyncLongLoopWidgets(project, stroke, sync);
    SyncShortLoopWidgets(project, stroke, sync);
    // The graphs do not look at the sync flags and are redrawn on every pass that has a stroke.
    // The trim graph is skipped while it is switched off.
    SyncMainGraph(stroke);
    if (trim) {
        SyncTrimGraph(stroke);
    }
}

void CTabLoop::SyncFadeAndReleaseWidgets(const Project::CProject& project, const Project::CStroke& stroke,
                                         const Project::CSync& sync) {
    const VAudio::CAStroke& rendering = *GetStroke();
    if (sync[EParamStroke::m_fadeOutEnable]) {
        const bool on = Number(stroke, EParamStroke::m_fadeOutEnable) != 0.0;
        m_fadeOutEnable->SetValue(on);
        // Runs after EnableStopWidgets, so when the fade-out switch has changed, its state decides
        // over the slider and the text field.
        m_fadeOutSlider->Enable(on);
        m_fadeOutText->Enable(on);
    }
    if (sync[EParamStroke::m_fadeOutLength]) {
        const double greatest =
            project.Stroke_GetAttributes(stroke, EParamStroke::m_fadeOutLength).m_max.GetNumber();
        // The stored length is converted to frames of the rendering first, because it is then
        // divided by the rendering's own sample rate to get seconds.
        const int32_t length = rendering.Media2VirtualLength(Number(stroke, EParamStroke::m_fadeOutLength));
        SetSliderShare(m_fadeOutSlider, length, greatest);
        m_fadeOutText->SetValue(GetTimeString(length / rendering.GetSampleRate()));
    }
    if (sync[EParamStroke::m_stop]) {
        // The slider's full range is the rendering's end, so a stop at the very end puts it at its
        // last position.
        SetSliderShare(m_stopSlider, rendering.GetStop(), rendering.GetEnd());
        m_stopText->SetValue(GetTimeString(rendering.GetStop() / rendering.GetSampleRate()));
    }
}

void CTabLoop::SyncLongLoopWidgets(const Project::CProject& project, const Project::CStroke& stroke,
                                   const Project::CSync& sync) {
    const VAudio::CAStroke& rendering = *GetStroke();
    // Loop start, length and cross-fade are shown at the whole-numbered rate.
    const double wholeRate = std::trunc(rendering.GetSampleRate());
    // Worked out ahead of the sync tests because the cross-fade block needs it too, even when the
    // length itself has not changed.
    const int32_t longLength = rendering.Media2VirtualLength(Number(stroke, EParamStroke::m_loopLengthLong));
    if (sync[EParamStroke::m_loopLengthLong]) {
        m_lengthText->SetValue(GetTimeString(longLength / wholeRate));
        SetSliderShare(m_lengthSlider, rendering.GetLoopLength(), rendering.GetLength());
        m_lengthFrames->SetValue(wxString::Format("%d", rendering.GetLoopLength()));
    }
    if (sync[EParamStroke::m_loopStart]) {
        m_loopStartText->SetValue(GetTimeString(rendering.GetLoopBegin() / wholeRate));
        SetSliderShare(m_loopStartSlider, rendering.GetLoopBegin(), rendering.GetLength());
        m_loopStartFrames->SetValue(wxString::Format("%d", rendering.GetLoopBegin()));
    }
    if (sync[EParamStroke::m_loopXFadeLengthLong]) {
        const int32_t xfade =
            rendering.Media2VirtualLength(Number(stroke, EParamStroke::m_loopXFadeLengthLong));
        m_xfadeText->SetValue(GetTimeString(xfade / wholeRate));
        // The cross-fade is shown as a share of the loop length, not of the stroke: 500 frames in
        // a loop of 2000 stand at a quarter. With a loop length of 0 the slider is left alone.
        SetSliderShare(m_xfadeSlider, xfade, longLength);
    }
    if (sync[EParamStroke::m_loopXFModeLong]) {
        const int mode = stroke.Get(EParamStroke::m_loopXFModeLong).ToInt();
        // The modes are 0 for linear, 1 and 2 for the two curves. Any other value leaves the
        // buttons as they were, since no hidden member is passed.
        SelectRadio({{m_xfLinear, mode == 0}, {m_xfCurve1, mode == 1}, {m_xfCurve2, mode == 2}});
    }
    // Also on a new focus, so that a page shown for the first time never shows the layout's texts.
    if (sync[EParamGlobal::m_loopDecayEnabled] || sync[EParamGlobal::m_loopDecayHi] ||
        sync[EParamGlobal::m_loopDecayLo] || sync[Project::EParamFocus::m_strokeID]) {
        const double hi = project.GetLoopDecayHi();
        const double lo = project.GetLoopDecayLo();
        // The slider falls back to the step below while the text shows the stored time: 1.0 s
        // stands at step 22, whose own time is about 0.95 s. The text must therefore not be
        // derived from the slider.
        m_decayHiSlider->SetValue(LoopDecay::StepOf(hi));
        m_decayLoSlider->SetValue(LoopDecay::StepOf(lo));
        m_decayEnable->SetValue(project.Get(EParamGlobal::m_loopDecayEnabled).ToBool());
        for (auto [field, value] : {std::pair{m_decayHiText, hi}, {m_decayLoText, lo}}) {
            field->Clear();
            field->SetValue(LoopDecay::Text(value));
        }
    }
}

void CTabLoop::SyncShortLoopWidgets(const Project::CProject&, const Project::CStroke& stroke,
                                    const Project::CSync& sync) {
    // Refreshed on every pass, without a sync test, because this also undoes the n/a labels left
    // from a time without a stroke.
    SyncShortLoopPitches(true);
    if (sync[EParamStroke::m_shortLoopUsesPitch]) {
        const int uses = stroke.Get(EParamStroke::m_shortLoopUsesPitch).ToInt();
        // The stored values are 0 for manual, 1 for the pitch estimate and 2 for the root key,
        // which is not the order in which CreateControls looks the buttons up.
        SelectRadio({{m_algManual, uses == 0}, {m_algPitch, uses == 1}, {m_algRootKey, uses == 2}});
    }
    Project::CProject* project = EditableProject();
    if (project && (sync[EParamStroke::m_loopLengthShort] || sync[EParamStroke::m_shortLoopEnabled] ||
                    sync[EParamStroke::m_shortLoopUsesPitch])) {
        const Project::CProxy_ proxy(*project, GetStroke());
        const double length = Number(stroke, EParamStroke::m_loopLengthShort);
        ByName("ID_STATIC_SHORT_LENGTH_ABSOLUTE")->SetLabel(wxString::Format("Abs:%.4f frames", length));
        // The number of reference periods in the loop is rarely whole. With 3.98 the text shows 4,
        // and the cent label gets 3.98 / 4 = 0.995, about -8.7 cents. Below 0.5 the text reads "<
        // 1" and the division uses 1 instead of 0.
        const double cycles = proxy.ShortLoop_GetPeriod(proxy.ShortLoop_GetRefFreq());
        const int whole = static_cast<int>(cycles + 0.5);
        m_cyclesText->SetValue(whole == 0 ? wxString("< 1") : wxString::Format("%d", whole));
        ByName("ID_STATIC_SHORT_LENGTH_PERIOD")->SetLabel(wxString::Format("P:%.2f", cycles));
        ByName("ID_STATIC_SHORT_LENGTH_CENT")
            ->SetLabel(wxString::Format("%.3f cent", Cents(cycles / (whole == 0 ? 1 : whole))));
        int rounded = 0;
        // The call also fills rounded through the pointer, so it has to run before the label below
        // is built.
        const double adjust = proxy.ShortLoop_GetAdjustFactor(&rounded);
        ByName("ID_STATIC_SHORT_LENGTH_VIRTUAL")
            ->SetLabel(wxString::Format("VLen:%d (adj:%f cent)", rounded, Cents(adjust)));
        ByName("ID_STATIC_SHORT_LENGTH_ADJUST")
            ->SetLabel(wxString::Format("SYSTEM VL:%d", GetStroke()->GetLoopLength()));
    }
    if (sync[EParamStroke::m_loopXFadeShort]) {
        const int value = stroke.Get(EParamStroke::m_loopXFadeShort).ToInt();
        m_shortXFadeText->Clear();
        m_shortXFadeText->SetValue(wxString::Format("%d%%", value));
        // The bar runs backwards: with a range of 51, a value of 0 puts the thumb at 50 and a
        // value of 50 puts it at 0. Code that reads the thumb has to apply the same reversal.
        m_shortXFadeBar->SetThumbPosition(m_shortXFadeBar->GetRange() - value - 1);
        // A value such as 15 matches none of the presets. The hidden button is then turned on,
        // which clears the three visible ones.
        SelectRadio(
            {{m_shortXFade25, value == 25}, {m_shortXFade10, value == 10}, {m_shortXFadeOff, value == 0}},
            m_shortXFadeNone);
    }
}

// Passing false forces the n/a labels whatever the project holds; passing true still ends there if
// EditableProject gives null.
void CTabLoop::SyncShortLoopPitches(bool known) {
    Project::CProject* project = known ? EditableProject() : nullptr;
    if (!project) {
        m_algRootKey->SetLabel("Root Key (n/a)");
        m_algPitch->SetLabel("Pitch Estimate (n/a)");
        return;
    }
    const Project::CProxy_ proxy(*project, GetStroke());
    // Adding 0.5 before the cast rounds to the nearest whole frequency: 261.63 Hz is shown as 262.
    m_algRootKey->SetLabel(
        wxString::Format("Root Key (%d Hz)", static_cast<int>(GetStroke()->GetRootKeyFreq() + 0.5)));
    m_algPitch->SetLabel(
        wxString::Format("Pitch Estimate (%d Hz)", static_cast<int>(proxy.GetPitchEstimate() + 0.5)));
}

void CTabLoop::SyncMainGraph(const Project::CStroke& stroke) {
    const std::shared_ptr<VAudio::CAStroke>& rendering = GetStroke();
    CPnlWaveGraph* graph = GetGraph(kGraph1);
    const bool loop = Number(stroke, EParamStroke::m_loopEnabled) != 0.0;
    const bool shortLoop = Number(stroke, EParamStroke::m_shortLoopEnabled) != 0.0;
    // Markers and curves are replaced between Freeze_ and Thaw_, and each way out of the method
    // has to pass a Thaw_.
    graph->Freeze_();
    graph->Marker_Clear();
    // The graph carries either the loop markers or the stop marker, matching the controls that are
    // enabled.
    if (loop) {
        graph->Marker_AddLoop(rendering->GetLoopBegin(), rendering->GetLoopLength(),
                              rendering->GetXFadeLength(), true);
    } else {
        graph->Marker_AddStop(rendering->GetStop());
    }
    graph->PlotCurve(rendering);
    if (!loop || !shortLoop) {
        // Over the page's waveform, the outline of what differs: the stroke without its
        // stop fade, or looped as it will sound.
        std::shared_ptr<VAudio::CAStroke> layer = rendering->Clone("LoopTab 2nd Layer");
        // This is a copy of the clone's state: changes to it take effect only through
        // SetRenderState. Working on a clone leaves the page's own rendering, already plotted
        // above, as it is.
        VAudio::SRenderState state = layer->GetState();
        if (loop) {
            state.m_noLoop = 0;
            state.m_xfadeMode = 0;
        } else {
            state.m_noFadeOut = 1;
        }
        layer->SetRenderState(state);
        graph->AddCurve(layer, SCurveAttr(kCurveBlack, kCurveBlack, kCurveZFront, kCurveOutline));
    }
    graph->Thaw_();
}

void CTabLoop::SyncTrimGraph(const Project::CStroke& stroke) {
    const bool loop = Number(stroke, EParamStroke::m_loopEnabled) != 0.0;
    const bool shortLoop = Number(stroke, EParamStroke::m_shortLoopEnabled) != 0.0;
    CPnlWaveGraph* graph = GetGraph(kGraph2);
    graph->Freeze_();
    graph->Marker_Clear();
    // Without a loop there is no splice to show, so the view is closed. This early way out needs
    // its own Thaw_.
    if (!loop) {
        graph->CloseView();
        graph->Thaw_();
        return;
    }
    std::shared_ptr<VAudio::CAStroke> trim = GetStroke()->Clone("LoopTab Trim");
    VAudio::SRenderState state = trim->GetState();
    state.m_noLoop = 1;
    state.m_xfadeMode = shortLoop ? 3 : 2;
    trim->SetRenderState(state);
    // Read after the new render state is set, so that markers, offset and span below all refer to
    // the curve being drawn.
    const int32_t begin = trim->GetLoopBegin();
    const int32_t length = trim->GetLoopLength();
    const int32_t xfade = trim->GetXFadeLength();
    graph->Marker_AddLoop(begin, length, xfade, false);
    graph->PlotCurve(trim);
    // Below it, the audio on the other side of the splice, shifted by one loop length.
    std::shared_ptr<VAudio::CAStroke> splice = trim->Clone("LoopTab Trim 2");
    // The rest of the state is reused, so the two curves differ only in m_xfadeMode: 2 or 3 for
    // the first, 1 for this one.
    state.m_xfadeMode = 1;
    splice->SetRenderState(state);
    SCurveAttr attr(kCurveGreen, kCurveGreen, kCurveZBack, kCurveNormal);
    // For a loop of 1000 frames the offset is 1000 when short and -1000 when long. The sign has to
    // follow the loop type, as the cross-fade mode above does.
    attr.m_frameOffset = shortLoop ? length : -length;
    graph->AddCurve(splice, attr);
    if (shortLoop) {
        // Shows one and a half times the stretch from the cross-fade before the start to the
        // loop's end. With a cross-fade of 100 and a length of 400 that is 750 frames, anchored at
        // begin + 150, the middle of that stretch.
        const int32_t span = static_cast<int32_t>(1.5 * (xfade + length));
        graph->SetXSpanUser(SAnchor(begin + length - (xfade + length) / 2, 0.5), span);
    } else {
        const double root = trim->GetRootKeyFreq();
        // A long loop would be too wide to judge the splice, so three periods of the root key are
        // shown: 300 frames at 44100 and 441 Hz. They are anchored at the middle of the cross-fade
        // that ends with the loop. Without a root frequency the span is one loop length, which
        // avoids dividing by zero.
        const int32_t span = root > 0.0 ? static_cast<int32_t>(trim->GetSampleRate() * 3 / root) : length;
        graph->SetXSpanUser(SAnchor(begin + length - xfade / 2, 0.5), span);
    }
    // Comes after both curves and the x span are in place, since the height is to fit the visible
    // part.
    graph->SetYSpan(kSpanYVisible, true);
    graph->Thaw_();
}
