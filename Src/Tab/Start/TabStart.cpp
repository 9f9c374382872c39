/*
 * Connects the controls of the start and fade-in page with the stroke parameters behind them. The
 * event handlers turn a click, slider position or spin step into a new value or a distance and
 * pass it to SetF or IncF, without touching the other controls. OnSynchronize goes the other way:
 * it reads the project and the page's rendering, sets the controls and has RedrawGraph draw
 * markers and curve. The controls must have been made by CreateFromXML before either path runs.
 * The button for all strokes is the exception, as it writes to the project directly.
 */
#include "Src/Tab/Start/TabStart.h"

#include "Src/Framework/Progress.h"
#include "Src/Panel/Graph/GraphEvents.h"
#include "Src/Panel/TopPanel.h"
#include "app/audio/AStroke.h"
#include "app/project/Project.h"
#include "app/projectmanager/ProjectManager.h"

#include <wx/checkbox.h>
#include <wx/log.h>
#include <wx/slider.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

// Registered under the page base, so that the notebook finds it among the pages.
wxIMPLEMENT_DYNAMIC_CLASS(CTabStart, CWaveViewBase);

namespace {

using Project::EParamStroke;
using Project::EStrokeSet;

// The distances that one spin step adds to or takes from the stored start and fade-in length.
constexpr double kStartStep = 500.0;
constexpr double kFadeInStep = 100.0;
constexpr double kWheelZoom = 1.1;

} // namespace

// The dynamic class macro needs a constructor without arguments, so the control pointers stay null
// until CreateFromXML runs.
CTabStart::CTabStart() : CWaveViewBase(Project::ETabId::kStart, "Sample Start", 1) {}

bool CTabStart::CreateFromXML(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style) {
    CWaveViewBase::CreateFromXML(parent, id, pos, size, style);
    CreateControls();
    return true;
}

void CTabStart::CreateControls() {
    // The layout has to be loaded before the lookups below, which search this panel for its
    // controls by name.
    if (!wxXmlResource::Get()->LoadPanel(this, GetParent(), "ID_WAVEVIEW_START")) {
        wxLogError("Missing wxXmlResource::Get()->Load() in OnInit()?");
        // The controls are then made hidden, and need a window to live in.
        wxPanel::Create(GetParent(), wxID_ANY);
    }
    CWaveViewBase::CreateControls();
    m_topPanel = FindLayoutControl<CTopPanel>(*this, "ID_START_TOPPANEL", "CTopPanel");
    m_textStart = FindLayoutControl<wxTextCtrl>(*this, "ID_TEXTCTRL_START", "wxTextCtrl");
    m_sliderStart = FindLayoutControl<wxSlider>(*this, "ID_SCROLLBAR_START", "wxSlider");
    m_spinStart = FindLayoutControl<wxSpinButton>(*this, "ID_SPINBUTTON_START_TRANSPORT", "wxSpinButton");
    m_textFadeIn = FindLayoutControl<wxTextCtrl>(*this, "ID_TEXTCTRL_FADEIN", "wxTextCtrl");
    m_sliderFadeIn = FindLayoutControl<wxSlider>(*this, "ID_SLIDER_FADEIN", "wxSlider");
    m_spinFadeIn = FindLayoutControl<wxSpinButton>(*this, "ID_SPINBUTTON_FADEIN_TRANSPORT", "wxSpinButton");
    m_checkFadeIn = FindLayoutControl<wxCheckBox>(*this, "ID_CHECKBOX_FADEIN_ENABLE", "wxCheckBox");
}

// Uses each pointer unchecked, so CreateControls must have run.
void CTabStart::EnableGeneralWidgets(bool enable) {
    for (wxWindow* control :
         std::initializer_list<wxWindow*>{m_textStart, m_sliderStart, m_spinStart, m_textFadeIn,
                                          m_sliderFadeIn, m_spinFadeIn, m_checkFadeIn})
        control->Enable(enable);
}

// Fields are assigned by name, so their order in SRenderState does not matter here. A field that
// is not listed keeps the default of that type.
VAudio::SRenderState CTabStart::GetStrokeState() const {
    VAudio::SRenderState state;
    state.m_rateMode = 1;
    state.m_noDCRemover = 1;
    state.m_noFadeIn = 0;
    state.m_noFadeOut = 0;
    state.m_noLoop = 1;
    state.m_xfadeMode = 3;
    state.m_noLoopTuning = 0;
    state.m_noEqualizer = 1;
    state.m_roughFrames = 1;
    state.m_decayMode = 0;
    return state;
}

// The graph id is ignored: kGraph1 is the one graph this page works with, and it gets this setup
// whatever id is asked for.
SGraphConfig CTabStart::GetGraphConfig(EWaveGraphId) {
    SGraphConfig config;
    config.m_preRoll = true;
    config.m_xScrollBar = false;
    config.m_xAllButton = false;
    config.m_mousePosition = true;
    config.m_mouseSelection = false;
    config.m_selectionOnDrag = false;
    config.m_xZoomWidgets = false;
    config.m_yZoomWidgets = false;
    config.m_xSpanButtons = true;
    config.m_xGrid = true;
    config.m_yGrid = true;
    config.m_helpText = false;
    config.m_spanX = kSpanX100ms;
    config.m_spanY = kSpanYAll;
    config.m_anchor = SAnchor(0, 0.3);
    return config;
}

// Converts between slider positions and shares of the travel. The callers use the position itself
// without taking off the minimum, so the shares are right for sliders that begin at 0.
int CTabStart::SliderSpan(const wxSlider& slider) {
    return slider.GetMax() - slider.GetMin();
}

// Asks the rendering how much media its own sample rate's worth of frames covers. The fade-in
// slider uses this as its full travel; the result is 0 without a rendering, which OnSynchronize
// tests before dividing by it.
double CTabStart::MediaSecond() const {
    const auto& stroke = GetStroke();
    return stroke ? stroke->Virtual2MediaLength(static_cast<int32_t>(stroke->GetSampleRate())) : 0.0;
}

void CTabStart::OnGraphMouseEvent(CGraphMouseEvent& event) {
    if (event.GetId() != kGraph1)
        return;
    switch (event.action) {
    case CGraphMouseEvent::kLeftDown:
        // The rendering begins at the start point, so the frame clicked is the distance to move.
        IncF(EParamStroke::m_start, event.frame, EStrokeSet::kForce);
        break;
    case CGraphMouseEvent::kWheelUp:
        // Both wheel directions use the same factor and pass the event's frame as the point to
        // zoom at.
        GetGraph(kGraph1)->ZoomInFactor(kWheelZoom, event.frame);
        break;
    case CGraphMouseEvent::kWheelDown:
        GetGraph(kGraph1)->ZoomOutFactor(kWheelZoom, event.frame);
        break;
    default:
        break;
    }
}

// Finds the start that the slider position stands for between the stroke's begin and end, then
// hands IncF the distance from the current start.
void CTabStart::OnScrollbarStartScroll(wxScrollEvent& event) {
    const Project::CProject* project =
        CProjectManager::S_Get() ? CProjectManager::S_Get()->GetProject() : nullptr;
    if (!project || !project->Focus_IsValid())
        return;
    const Project::CStroke& stroke = *project->Focus_GetStroke();
    const double begin = stroke.Get(EParamStroke::m_begin).GetNumber();
    const double end = stroke.Get(EParamStroke::m_end).GetNumber();
    // With begin 1000, end 9000 and the slider at 25 of 100, the new start is 8000 * 25 / 100 +
    // 1000 = 3000.
    const double start = (end - begin) * event.GetPosition() / SliderSpan(*m_sliderStart) + begin;
    const double current = stroke.Get(EParamStroke::m_start).GetNumber();
    // The cast drops the fraction towards zero, so the start moves by whole frames: from 2500 to
    // 3000 is 500, and a distance of 0.7 becomes 0.
    IncF(EParamStroke::m_start, static_cast<double>(static_cast<int64_t>(start - current)),
         EStrokeSet::kForce);
}

void CTabStart::OnStartTransportUp(wxSpinEvent&) {
    IncF(EParamStroke::m_start, kStartStep, EStrokeSet::kForce);
}

void CTabStart::OnStartTransportDown(wxSpinEvent&) {
    IncF(EParamStroke::m_start, -kStartStep, EStrokeSet::kForce);
}

void CTabStart::OnScrollbarFadeIn(wxScrollEvent& event) {
    // Full travel is one second of the rendering. If that second covers 44100 media frames,
    // position 50 of 100 gives a length of 22050.
    const double length = event.GetPosition() * MediaSecond() / SliderSpan(*m_sliderFadeIn);
    SetF(EParamStroke::m_fadeInLength, Project::SValue(length), EStrokeSet::kNormal);
}

void CTabStart::OnFadeInTransportUp(wxSpinEvent&) {
    IncF(EParamStroke::m_fadeInLength, kFadeInStep, EStrokeSet::kForce);
}

void CTabStart::OnFadeInTransportDown(wxSpinEvent&) {
    IncF(EParamStroke::m_fadeInLength, -kFadeInStep, EStrokeSet::kForce);
}

void CTabStart::OnFadeInEnable(wxCommandEvent&) {
    SetF(EParamStroke::m_fadeInEnable, Project::SValue(m_checkFadeIn->GetValue()), EStrokeSet::kNormal);
}

// Copies the stored enable flag and length of the focused stroke as they are, without converting
// the length for strokes of another sample rate.
void CTabStart::OnButtonApplyFadeInOnAll(wxCommandEvent&) {
    m_progress->SetLabel("Applying Fade In to all samples...");
    m_progress->SetProgress(0);
    Project::CProject* project = CProjectManager::S_Get() ? CProjectManager::S_Get()->GetProject() : nullptr;
    if (!project || !project->Focus_IsValid())
        return;
    // Held until the method returns, so it spans the reading of the source values and the whole
    // loop.
    Project::CScopedAccess access(*project);
    const Project::CStroke& focused = *project->Focus_GetStroke();
    const Project::SValue enable = focused.Get(EParamStroke::m_fadeInEnable);
    const Project::SValue length = focused.Get(EParamStroke::m_fadeInLength);
    for (auto zone = project->Zone_CBegin(); zone != project->Zone_CEnd(); ++zone) {
        // A disabled zone is skipped with all its strokes, even those that are enabled themselves.
        if (!(*zone)->Get(Project::EParamZone::m_isEnabled).ToBool())
            continue;
        for (auto stroke = (*zone)->Stroke_CBegin(); stroke != (*zone)->Stroke_CEnd(); ++stroke) {
            // The focused stroke is the source of the values and is recognised by its address.
            if (*stroke == &focused || !(*stroke)->Get(EParamStroke::m_isEnabled).ToBool())
                continue;
            project->Stroke_Set(**stroke, EParamStroke::m_fadeInEnable, enable, EStrokeSet::kNormal);
            project->Stroke_Set(**stroke, EParamStroke::m_fadeInLength, length, EStrokeSet::kNormal);
        }
    }
    m_progress->SetProgress(100);
    m_progress->SetLabel("Apply all completed.");
}

// Brings the page in line with the project. The base class and the top panel are served first,
// also when there is no stroke to show; the start and fade-in values are then written only if the
// sync names them.
void CTabStart::OnSynchronize(const Project::CProject& project, const Project::CSync& sync) {
    CWaveViewBase::OnSynchronize(project, sync);
    m_topPanel->OnSynchronize(project, sync);
    // Both are needed below: the focused stroke for the parameters and its rendering for the
    // sample rate and the conversions.
    if (!project.Focus_IsValid() || !GetStroke()) {
        EnableGeneralWidgets(false);
        GetGraph(kGraph1)->CloseView();
        return;
    }
    EnableGeneralWidgets(true);
    const Project::CStroke& stroke = *project.Focus_GetStroke();
    const double rate = GetStroke()->GetSampleRate();
    if (sync[EParamStroke::m_start] && m_textStart->IsEnabled()) {
        const double begin = stroke.Get(EParamStroke::m_begin).GetNumber();
        const double start = stroke.Get(EParamStroke::m_start).GetNumber() - begin;
        const double length = stroke.Get(EParamStroke::m_end).GetNumber() - begin;
        // A stroke without length leaves the slider where it is and avoids a division by zero.
        // Otherwise this reverses the scroll handler: begin 1000, end 9000 and start 3000 give
        // 2000 / 8000, or 25 of 100, with 0.5 added to round.
        if (length > 0.0)
            m_sliderStart->SetValue(static_cast<int>(SliderSpan(*m_sliderStart) * start / length + 0.5));
        // ChangeValue sends no text event, so showing the value is not taken for typing by the
        // user.
        m_textStart->ChangeValue(GetTimeString(start / rate));
    }
    if (sync[EParamStroke::m_fadeInLength] && m_textFadeIn->IsEnabled()) {
        const double fadeIn = stroke.Get(EParamStroke::m_fadeInLength).GetNumber();
        const double second = MediaSecond();
        // The reverse of OnScrollbarFadeIn. A fade longer than a second computes a position past
        // the slider's end, while the text still gives its full length.
        if (second > 0.0)
            m_sliderFadeIn->SetValue(static_cast<int>(fadeIn / second * SliderSpan(*m_sliderFadeIn) + 0.5));
        m_textFadeIn->ChangeValue(GetTimeString(GetStroke()->Media2VirtualLength(fadeIn) / rate));
    }
    if (sync[EParamStroke::m_fadeInEnable]) {
        const bool enabled = stroke.Get(EParamStroke::m_fadeInEnable).ToBool();
        m_checkFadeIn->SetValue(enabled);
        // The check box is left out of this list, so that a fade that is off can be turned on
        // again.
        for (wxWindow* control : std::initializer_list<wxWindow*>{m_textFadeIn, m_sliderFadeIn, m_spinFadeIn})
            control->Enable(enabled);
    }
    // Runs on each sync that has a stroke, whichever parameters it names.
    RedrawGraph(stroke);
}

// Needs a rendering, which OnSynchronize has checked. Whether there is a loop comes from the
// project's stroke, but the marker positions come from the rendering, because the graph counts in
// its frames.
void CTabStart::RedrawGraph(const Project::CStroke& stroke) {
    CPnlWaveGraph* graph = GetGraph(kGraph1);
    const auto& rendering = GetStroke();
    // The old markers are cleared and the new ones and the curve set between Freeze_ and Thaw_;
    // keep the two calls paired if a return is ever added.
    graph->Freeze_();
    graph->Marker_Clear();
    // The rendering begins at the start point, so the start marker is at frame 0.
    graph->Marker_AddStart(0);
    if (stroke.Get(EParamStroke::m_loopEnabled).ToBool())
        graph->Marker_AddLoop(rendering->GetLoopBegin(), rendering->GetLoopLength(),
                              rendering->GetXFadeLength(), false);
    graph->Marker_AddStop(rendering->GetStop());
    graph->PlotCurve(rendering);
    graph->Thaw_();
}

// clang-format off
wxBEGIN_EVENT_TABLE(CTabStart, CWaveViewBase)
    EVT_GRAPH_MOUSE(CWaveViewBase::kGraph1, CTabStart::OnGraphMouseEvent)
    EVT_COMMAND_SCROLL(XRCID("ID_SCROLLBAR_START"), CTabStart::OnScrollbarStartScroll)
    EVT_SPIN_UP(XRCID("ID_SPINBUTTON_START_TRANSPORT"), CTabStart::OnStartTransportUp)
    EVT_SPIN_DOWN(XRCID("ID_SPINBUTTON_START_TRANSPORT"), CTabStart::OnStartTransportDown)
    EVT_COMMAND_SCROLL(XRCID("ID_SLIDER_FADEIN"), CTabStart::OnScrollbarFadeIn)
    EVT_SPIN_UP(XRCID("ID_SPINBUTTON_FADEIN_TRANSPORT"), CTabStart::OnFadeInTransportUp)
    EVT_SPIN_DOWN(XRCID("ID_SPINBUTTON_FADEIN_TRANSPORT"), CTabStart::OnFadeInTransportDown)
    EVT_CHECKBOX(XRCID("ID_CHECKBOX_FADEIN_ENABLE"), CTabStart::OnFadeInEnable)
    EVT_BUTTON(XRCID("ID_BUTTON_APPLY_FADEIN_ON_ALL"), CTabStart::OnButtonApplyFadeInOnAll)
wxEND_EVENT_TABLE()
    // clang-format on
