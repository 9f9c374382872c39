/*
 * Places the second start of a stroke and shows it on the page. Clicks, slider and quick buttons
 * lead to SetStart2nd, spin steps to IncStart2nd and the buttons for all strokes to ApplyToAll;
 * each of these passes the wanted position through S_Find2ndStart before storing it. The project
 * stores media frames while the graph, the slider and the player use frames of the rendering, so
 * the rendering converts between the two. EditableProject guards these paths, and OnSynchronize
 * carries the stored values back to the controls and the graph.
 */
#include "Src/Tab/Start2nd/TabStart2nd.h"

#include "Src/Framework/Progress.h"
#include "Src/Panel/Graph/GraphEvents.h"
#include "Src/Panel/TopPanel.h"
#include "app/analysis/FindBestStartSecondary.h"
#include "app/analysis/StrokeProxy.h"
#include "app/audio/AStroke.h"
#include "app/audio/StrokeCache.h"
#include "app/core/DialogService.h"
#include "app/project/Project.h"
#include "app/project/ProjectOwner.h"
#include "app/project/ScopedStrokeEdit.h"
#include "app/project/Zone.h"

#include <wx/button.h>
#include <wx/log.h>
#include <wx/slider.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include <vector>

// Created by its class name from the layout; registered under its page base, so that it is
// known as a page.
wxIMPLEMENT_DYNAMIC_CLASS(CTabStart2nd, CWaveViewBase);

// clang-format off
wxBEGIN_EVENT_TABLE(CTabStart2nd, CWaveViewBase)
    EVT_GRAPH_MOUSE(CWaveViewBase::kGraph1, CTabStart2nd::OnGraphMouseEvent)
    EVT_COMMAND_SCROLL(XRCID("ID_SCROLLBAR_START_SECONDARY"), CTabStart2nd::OnScrollbarStartSecondaryScroll)
    EVT_BUTTON(XRCID("ID_BUTTON_APPLY_ALL_START_SECONDARY"), CTabStart2nd::OnButtonApplyOnAllStartSecondaryClicked)
    EVT_SPIN_UP(XRCID("ID_SPINBUTTON_SKIPATTACK_TRANSPORT"), CTabStart2nd::OnSkipAttackTransportUp)
    EVT_SPIN_DOWN(XRCID("ID_SPINBUTTON_SKIPATTACK_TRANSPORT"), CTabStart2nd::OnSkipAttackTransportDown)
    EVT_BUTTON(XRCID("ID_BUTTON_START2ND_AT_25"), CTabStart2nd::OnButtonQuickStartAt25)
    EVT_BUTTON(XRCID("ID_BUTTON_START2ND_AT_50"), CTabStart2nd::OnButtonQuickStartAt50)
    EVT_BUTTON(XRCID("ID_BUTTON_START2ND_AT_LOOP"), CTabStart2nd::OnButtonQuickStartAtLoop)
    EVT_BUTTON(XRCID("ID_BUTTON_START2ND_AT_LOOP_ALL"), CTabStart2nd::OnButtonQuickStartAtLoop_All)
wxEND_EVENT_TABLE()
    // clang-format on

    namespace {

    using Project::EParamStroke;

    double Number(const Project::CStroke& stroke, EParamStroke param) {
        return stroke.Get(param).GetNumber();
    }

    bool IsLooped(const Project::CStroke& stroke) {
        return Number(stroke, EParamStroke::m_loopEnabled) != 0.0;
    }

    // The frame the slider's full travel stands for: the loop start, or the last frame
    // before the stop without a loop.
    int32_t SliderLimit(const Project::CProxy_& proxy) {
        // Can be 0 or less, as a stop at 0 gives -1, so both users test the limit before they
        // divide or multiply by it.
        return proxy.IsLoopEnabled() ? proxy.GetLoopBegin() : proxy.GetStop() - 1;
    }

} // namespace

CTabStart2nd::CTabStart2nd() : CWaveViewBase(Project::ETabId::kStart2nd, "Sample Second Start", 1) {}

bool CTabStart2nd::CreateFromXML(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
                                 long style) {
    CWaveViewBase::CreateFromXML(parent, id, pos, size, style);
    CreateControls();
    return true;
}

void CTabStart2nd::CreateControls() {
    // Must come before the lookups below, which search this panel for its controls by name.
    if (!wxXmlResource::Get()->LoadPanel(this, GetParent(), "ID_WAVEVIEW_START_SKIP_ATTACK")) {
        wxLogError("Missing wxXmlResource::Get()->Load() in OnInit()?");
    }
    CWaveViewBase::CreateControls();
    m_text = FindLayoutControl<wxTextCtrl>(*this, "ID_TEXTCTRL_START_SECONDARY", "wxTextCtrl");
    m_slider = FindLayoutControl<wxSlider>(*this, "ID_SCROLLBAR_START_SECONDARY", "wxSlider");
    m_transport =
        FindLayoutControl<wxSpinButton>(*this, "ID_SPINBUTTON_SKIPATTACK_TRANSPORT", "wxSpinButton");
    m_apply = FindLayoutControl<wxButton>(*this, "ID_BUTTON_APPLY_ALL_START_SECONDARY", "wxButton");
    m_at25 = FindLayoutControl<wxButton>(*this, "ID_BUTTON_START2ND_AT_25", "wxButton");
    m_at50 = FindLayoutControl<wxButton>(*this, "ID_BUTTON_START2ND_AT_50", "wxButton");
    m_atLoop = FindLayoutControl<wxButton>(*this, "ID_BUTTON_START2ND_AT_LOOP", "wxButton");
    m_allAtLoop = FindLayoutControl<wxButton>(*this, "ID_BUTTON_START2ND_AT_LOOP_ALL", "wxButton");
    m_topPanel = FindLayoutControl<CTopPanel>(*this, "ID_SKIPATTACK_TOPPANEL", "CTopPanel");
    FindLayoutControl<wxPanel>(*this, "ID_PANEL_QUICK_SET", "wxPanel")->Hide();
    // Hidden but still looked up, because EnableGeneralWidgets uses the pointer unchecked.
    m_allAtLoop->Hide();
}

void CTabStart2nd::OnProjectOpen(const Project::CProject& project) {
    CWaveViewBase::OnProjectOpen(project);
}

VAudio::SRenderState CTabStart2nd::GetStrokeState() const {
    // The values are matched to the fields of SRenderState by position, so a change to the order
    // of those fields changes what this line says.
    return {0, 1, 0, 0, 1, 3, 0, 1, 1, 0};
}

SGraphConfig CTabStart2nd::GetGraphConfig(EWaveGraphId) {
    SGraphConfig config;
    config.m_mousePosition = true;
    config.m_spanX = kSpanX500ms;
    return config;
}

// Returns null unless there is a project with a valid focus and the page has a rendering. Callers
// rely on this and use Focus_GetStroke() and GetStroke() afterwards without tests of their own.
Project::CProject* CTabStart2nd::EditableProject() const {
    Project::CProject* project = Project::IProjectOwner::S_GetProject();
    return project && project->Focus_IsValid() && GetStroke() ? project : nullptr;
}

// The search works in frames of the rendering, so the position is converted on the way in and the
// result on the way out. It uses nothing of the page, which lets ApplyToAll call it with the
// rendering of any stroke.
double CTabStart2nd::S_Find2ndStart(VAudio::CAStroke& rendering, double mediaFrame) {
    const Algorithm::CFindBestStartSecondary search(rendering, rendering.Media2VirtualPos(mediaFrame));
    return rendering.Virtual2MediaPos(search.GetResult());
}

// Takes a frame of the rendering. This overload and the one for double differ in unit as well as
// type, so the type of the argument decides how a number is read.
void CTabStart2nd::SetStart2nd(int32_t frame) {
    Project::CProject* project = EditableProject();
    if (!project) {
        return;
    }
    // The edit needs a stroke it may change, which is fetched through the id of the focused one.
    Project::CStroke& stroke = *project->Stroke_GetX(project->Focus_GetStroke()->GetId());
    VAudio::CAStroke& rendering = *GetStroke();
    const bool pastLoop = frame >= rendering.GetLoopBegin();
    // The second start must lie before the loop.
    if (IsLooped(stroke) && pastLoop) {
        return;
    }
    const double media = rendering.Virtual2MediaPos(frame);
    Project::CScopedStrokeEdit edit(*project, stroke);
    // Reached only with the loop off. The stored loop start is then moved along, so it does not
    // stay behind the wanted position: with the loop at 20000, a click at 30000 puts it at the
    // media position of 30000. With the loop on, the same click changes nothing.
    if (pastLoop) {
        edit.Set(EParamStroke::m_loopStart, Project::SValue(media));
    }
    edit.Set(EParamStroke::m_startSecondary, Project::SValue(S_Find2ndStart(rendering, media)));
}

// Takes a media frame and converts it for the int32_t overload, which does the checks and the
// edit. Without a rendering there is nothing to convert with, and the call does nothing.
void CTabStart2nd::SetStart2nd(double mediaFrame) {
    if (GetStroke()) {
        SetStart2nd(GetStroke()->Media2VirtualPos(mediaFrame));
    }
}

// The share is taken of the stored loop start, whether or not the loop is on. With a loop start of
// 40000, a fraction of 0.25 asks for media frame 10000; the product is a double and so picks the
// media overload.
void CTabStart2nd::SetStart2ndAtLoop(double fraction) {
    if (Project::CProject* project = EditableProject()) {
        SetStart2nd(fraction * Number(*project->Focus_GetStroke(), EParamStroke::m_loopStart));
    }
}

// Steps from the stored value of the focused stroke and searches in its rendering, so the value
// handed on comes from that stroke alone.
void CTabStart2nd::IncStart2nd(int32_t delta) {
    Project::CProject* project = EditableProject();
    if (!project) {
        return;
    }
    const Project::CStroke& stroke = *project->Focus_GetStroke();
    double n = Number(stroke, EParamStroke::m_startSecondary) + delta;
    if (IsLooped(stroke)) {
        const double start = Number(stroke, EParamStroke::m_start);
        const double loopStart = Number(stroke, EParamStroke::m_loopStart);
        // With start 1000, loop start 5000 and a second start of 4500, a step of 1000 gives 5500
        // and is held at 5000. The start is tested first, so it wins if it lies behind the loop
        // start.
        n = start > n ? start : (n > loopStart ? loopStart : n);
    }
    project->Stroke_FSet(EParamStroke::m_startSecondary, Project::SValue(S_Find2ndStart(*GetStroke(), n)),
                         Project::EStrokeSet::kForce);
}

// Gives 0, the first frame of the rendering, when there is no project, focus or rendering.
int32_t CTabStart2nd::GetStart2nd_AudioPlayer() const {
    Project::CProject* project = EditableProject();
    return project ? Project::CProxy_(*project, GetStroke()).GetStart2nd() : 0;
}

void CTabStart2nd::EnableGeneralWidgets(bool enable) {
    for (wxWindow* control : std::initializer_list<wxWindow*>{m_text, m_slider, m_transport, m_at25, m_at50,
                                                              m_atLoop, m_allAtLoop}) {
        control->Enable(enable);
    }
    // The apply button stays off whatever the argument is, which is why it is missing from the
    // list above.
    m_apply->Enable(false);
}

// Refreshes the top panel, controls and graph. Without an editable project the controls are
// disabled and the graph view closed; otherwise text, slider and markers are set on each call,
// whatever the sync names.
void CTabStart2nd::OnSynchronize(const Project::CProject& project, const Project::CSync& sync) {
    CWaveViewBase::OnSynchronize(project, sync);
    m_topPanel->OnSynchronize(project, sync);
    Project::CProject* editable = EditableProject();
    if (!editable) {
        EnableGeneralWidgets(false);
        GetGraph(kGraph1)->CloseView();
        return;
    }
    EnableGeneralWidgets(true);
    const std::shared_ptr<VAudio::CAStroke>& rendering = GetStroke();
    const Project::CProxy_ proxy(*editable, rendering);
    // The second start in the rendering's frames, as text, slider and marker show it.
    const int32_t second = proxy.GetStart2nd();
    if (m_text->IsEnabled()) {
        const int32_t limit = SliderLimit(proxy);
        // Without room before the loop or stop the slider keeps its place.
        if (limit > 0) {
            // With a maximum of 100 and a limit of 20000, a second start at 5000 gives position
            // 25. The multiplication is done in double because the product can exceed an int, as
            // 1000 * 3000000 does.
            m_slider->SetValue(static_cast<int>(static_cast<double>(m_slider->GetMax()) * second / limit));
        }
        m_text->SetValue(GetTimeString(second / rendering->GetSampleRate()));
    }
    CPnlWaveGraph* graph = GetGraph(kGraph1);
    // Markers and curve are replaced between Freeze_ and Thaw_, which have to stay paired.
    graph->Freeze_();
    graph->Marker_Clear();
    graph->Marker_AddStart2nd(second);
    graph->Marker_AddStop(rendering->GetStop());
    if (IsLooped(*project.Focus_GetStroke())) {
        graph->Marker_AddLoop(rendering->GetLoopBegin(), rendering->GetLoopLength(),
                              rendering->GetXFadeLength(), false);
    }
    graph->PlotCurve(rendering);
    graph->Thaw_();
    // The view is moved only when the focus goes to another stroke, so edits to the same stroke
    // leave the user's scroll position alone. At 44100 frames a second the side is 13230, and a
    // second start at 50000 asks for 36770 to 63230.
    if (sync[Project::EParamFocus::m_strokeID]) {
        const auto side = static_cast<int32_t>(rendering->GetSampleRate() * 0.3);
        graph->EnsureVisible({second - side, second + side});
    }
}

void CTabStart2nd::OnGraphMouseEvent(CGraphMouseEvent& event) {
    if (event.GetId() != kGraph1) {
        return;
    }
    if (event.action == CGraphMouseEvent::kLeftDown) {
        // The cast picks the overload for rendering frames, the unit the graph reports; a double
        // would be read as a media frame.
        SetStart2nd(static_cast<int32_t>(event.frame));
    } else {
        ZoomOnWheel(event);
    }
}

void CTabStart2nd::OnScrollbarStartSecondaryScroll(wxScrollEvent& event) {
    Project::CProject* project = EditableProject();
    // A slider without travel would mean a division by zero below.
    if (!project || m_slider->GetMax() <= 0) {
        return;
    }
    const int32_t limit = SliderLimit(Project::CProxy_(*project, GetStroke()));
    if (limit > 0) {
        // The reverse of the slider step in OnSynchronize: position 25 of 100 with a limit of
        // 20000 gives frame 5000. The cast to int32_t again selects the overload for rendering
        // frames.
        SetStart2nd(
            static_cast<int32_t>(static_cast<double>(limit) * event.GetPosition() / m_slider->GetMax()));
    }
}

// Calls position for each stroke that has a rendering and expects a media frame back. Disabled
// strokes and zones are not left out, and the focused stroke is treated like the rest.
void CTabStart2nd::ApplyToAll(const std::function<double(const Project::CStroke&)>& position) {
    Project::CProject* project = EditableProject();
    if (!project) {
        return;
    }
    const int32_t total = project->Stroke_GetCnt();
    m_progress->SetLabel("Applying alternate starts...");
    m_progress->SetProgress(0);
    // The ids are collected first, so that no zone or stroke iterator is in use while strokes are
    // being changed.
    std::vector<int32_t> ids;
    for (auto zone = project->Zone_CBegin(); zone != project->Zone_CEnd(); ++zone) {
        for (auto stroke = (*zone)->Stroke_CBegin(); stroke != (*zone)->Stroke_CEnd(); ++stroke) {
            ids.push_back((*stroke)->GetId());
        }
    }
    int32_t done = 0;
    for (int32_t id : ids) {
        // Looked up again by id; a stroke that is gone or has no rendering is skipped.
        const Project::CStroke* stroke = project->Stroke_Get(id);
        if (std::shared_ptr<VAudio::CAStroke> rendering =
                stroke ? VAudio::GetStroke(*project, *stroke) : nullptr) {
            project->Stroke_Set(*stroke, EParamStroke::m_startSecondary,
                                Project::SValue(S_Find2ndStart(*rendering, position(*stroke))),
                                Project::EStrokeSet::kNormal);
        }
        // Skipped strokes count too, so the progress still reaches its end: 3 of 8 shows 37.
        ++done;
        m_progress->SetProgress(total > 0 ? done * 100 / total : 100);
    }
    m_progress->SetLabel("Alternate starts applied.");
}

void CTabStart2nd::OnButtonApplyOnAllStartSecondaryClicked(wxCommandEvent&) {
    if (Project::CProject* project = EditableProject()) {
        const double second = Number(*project->Focus_GetStroke(), EParamStroke::m_startSecondary);
        // The value is captured as a copy, so it stays the same when the loop comes to the focused
        // stroke and changes it.
        ApplyToAll([second](const Project::CStroke&) { return second; });
    }
}

void CTabStart2nd::OnButtonQuickStartAtLoop_All(wxCommandEvent&) {
    // A dialog that yields no answer is replaced by SafeAnswer, and the strokes are changed only
    // if the outcome is wxYES.
    if (Quarn::AppLoops()
            .Dialogs(this)
            .MessageBox("Are You Sure?", "Set Second Start At Loop", wxYES_NO)
            .value_or(Quarn::SafeAnswer(wxYES_NO)) != wxYES) {
        return;
    }
    // Each stroke uses its own loop start: 40000 gives 38000, which leaves a gap before the loop.
    // The stored value is used even if the loop is off.
    ApplyToAll([](const Project::CStroke& stroke) {
        return Number(stroke, EParamStroke::m_loopStart) * 95.0 / 100.0;
    });
}

void CTabStart2nd::OnSkipAttackTransportUp(wxSpinEvent&) {
    IncStart2nd(1000);
}

void CTabStart2nd::OnSkipAttackTransportDown(wxSpinEvent&) {
    IncStart2nd(-1000);
}

void CTabStart2nd::OnButtonQuickStartAt25(wxCommandEvent&) {
    SetStart2ndAtLoop(0.25);
}

void CTabStart2nd::OnButtonQuickStartAt50(wxCommandEvent&) {
    SetStart2ndAtLoop(0.5);
}

void CTabStart2nd::OnButtonQuickStartAtLoop(wxCommandEvent&) {
    // The same share that the button for all strokes uses, here for the focused stroke and through
    // the loop check of SetStart2nd.
    SetStart2ndAtLoop(0.95);
}
