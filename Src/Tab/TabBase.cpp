#include "Src/Tab/TabBase.h"

#include "Src/Framework/Progress.h"
#include "app/audio/AStroke.h"
#include "app/audio/StrokeCache.h"
#include "app/controls/KindOf.h"
#include "app/controls/SpinCtrl.h"
#include "app/controls/SpinCtrlEx.h"
#include "app/controls/SpinCtrldB.h"
#include "app/project/Project.h"
#include "app/projectmanager/ProjectManager.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>

wxIMPLEMENT_ABSTRACT_CLASS(CTabBase, CPnlCustomBase);

namespace {

using Project::EParamStroke;

// The marker, loop and fade parameters that a page with its own rendering follows.
constexpr EParamStroke kRenderedStrokeParams[] = {
    EParamStroke::m_loopXFadeLengthLong,
    EParamStroke::m_loopXFModeLong,
    EParamStroke::m_loopStart,
    EParamStroke::m_loopLengthLong,
    EParamStroke::m_loopLengthShort,
    EParamStroke::m_loopXFadeShort,
    EParamStroke::m_loopDecay,
    EParamStroke::m_loopDecayEnabled,
    EParamStroke::m_release,
    EParamStroke::m_fadeInEnable,
    EParamStroke::m_fadeInLength,
    EParamStroke::m_fadeOutEnable,
    EParamStroke::m_fadeOutLength,
    EParamStroke::m_loopDetune,
    EParamStroke::m_begin,
    EParamStroke::m_end,
    EParamStroke::m_start,
    EParamStroke::m_startSecondary,
    EParamStroke::m_stop,
    EParamStroke::m_loopEnabled,
    EParamStroke::m_shortLoopEnabled,
};

// Only a page that wants the stroke exactly as everyone else hears it shares the
// stroke cache's rendering: any other state applied to it would change playback
// and every other view of the stroke.
bool IsDefaultState(const VAudio::SRenderState& state) {
    return state == VAudio::SRenderState{};
}

// The project keeps each parameter in its own kind of number: a control's value is
// stored in the kind the parameter holds, so that a spin control can edit a whole
// number and a check box a switch.
Project::SValue AsTypeOf(const Project::SValue& current, const Project::SValue& value) {
    return Project::SValue(current.GetType(), value.GetNumber());
}

Project::CProject* CurrentProject() {
    CProjectManager* manager = CProjectManager::S_Get();
    return manager ? manager->GetProject() : nullptr;
}

} // namespace

CTabBase::CTabBase(Project::ETabId id, const wxString& name)
    : m_progress(Progress::CProgress::S_Get()), m_tabId(id), m_tabName(name) {}

CTabBase::~CTabBase() = default;

void CTabBase::OnProjectOpen(const Project::CProject&) {}

void CTabBase::OnProjectClose(const Project::CProject&) {
    m_stroke.reset();
}

void CTabBase::OnSynchronize(const Project::CProject& project, const Project::CSync& sync) {
    if (!project.Focus_IsValid()) {
        return;
    }
    if (S_NeedsNewStroke(GetStrokeState(), sync)) {
        Stroke_Init(project, *project.Focus_GetStroke());
    }
}

bool CTabBase::S_NeedsNewStroke(const VAudio::SRenderState& state, const Project::CSync& sync) {
    if (sync[Project::EParamFocus::m_strokeID]) {
        return true;
    }
    if (IsDefaultState(state)) {
        return false;
    }
    if (sync[Project::EParamZone::m_rootKey]) {
        return true;
    }
    for (EParamStroke param : kRenderedStrokeParams) {
        if (sync[param]) {
            return true;
        }
    }
    return false;
}

VAudio::SRenderState CTabBase::GetStrokeState() const {
    return {};
}

wxWindow* CTabBase::Param2Ctrl(Project::EParamGlobal) {
    return nullptr;
}

wxWindow* CTabBase::Param2Ctrl(Project::EParamZone) {
    return nullptr;
}

void CTabBase::Tab_SetShown(bool shown) {
    m_isShown = shown;
    Tab_OnShow(shown);
}

void CTabBase::Stroke_Init(const Project::CProject& project, const Project::CStroke& stroke) {
    const VAudio::SRenderState state = GetStrokeState();
    // A special rendering works on a private clone so that the shared one stays as it is.
    m_stroke = IsDefaultState(state) ? VAudio::GetSharedStroke(project, stroke)
                                     : VAudio::GetClonedStroke(project, stroke, "Tab");
    if (m_stroke) {
        m_stroke->SetRenderState(state);
    }
}

void CTabBase::Hack_LayoutContainingSizerForCurrentSize() {
    if (wxSizer* sizer = GetContainingSizer()) {
        sizer->Layout();
    }
    Layout();
}

void CTabBase::SetCtrlValue(wxWindow* ctrl, const Project::SValue& value) {
    const double number = value.GetNumber();
    if (auto* box = KindOf<wxCheckBox>(ctrl)) {
        box->SetValue(number != 0.0);
    } else if (auto* freq = KindOf<CSpinCtrlFreq>(ctrl)) {
        freq->SetValue(number);
    } else if (auto* gain = KindOf<CSpinCtrldB>(ctrl)) {
        gain->SetValuedB(number);
    } else if (auto* spin = KindOf<CSpinCtrlDouble>(ctrl)) {
        spin->SetValue(number);
    }
}

bool CTabBase::GetCtrlValue(wxWindow* ctrl, Project::SValue& value) {
    if (auto* box = KindOf<wxCheckBox>(ctrl)) {
        value = Project::SValue(box->GetValue());
    } else if (auto* freq = KindOf<CSpinCtrlFreq>(ctrl)) {
        value = Project::SValue(freq->GetValue());
    } else if (auto* gain = KindOf<CSpinCtrldB>(ctrl)) {
        value = Project::SValue(gain->GetValuedB());
    } else if (auto* spin = KindOf<CSpinCtrlDouble>(ctrl)) {
        value = Project::SValue(spin->GetValue());
    } else {
        return false;
    }
    return true;
}

void CTabBase::Proj2UI(const Project::CProject& project, Project::EParamGlobal param) {
    SetCtrlValue(Param2Ctrl(param), project.Get(param));
}

void CTabBase::UI2Proj(Project::EParamGlobal param, Project::CProject& project) {
    Project::SValue value;
    if (project.Focus_IsValid() && GetCtrlValue(Param2Ctrl(param), value)) {
        project.Set(param, AsTypeOf(project.Get(param), value));
    }
}

void CTabBase::Proj2UI(const Project::CProject& project, Project::EParamZone param) {
    if (project.Focus_IsValid()) {
        if (const Project::CZone* zone = project.Focus_GetZone()) {
            SetCtrlValue(Param2Ctrl(param), zone->Get(param));
        }
    }
}

void CTabBase::UI2Proj(Project::EParamZone param, Project::CProject& project) {
    Project::SValue value;
    const Project::CZone* zone = project.Focus_IsValid() ? project.Focus_GetZone() : nullptr;
    if (zone && GetCtrlValue(Param2Ctrl(param), value)) {
        project.Zone_FSet(param, AsTypeOf(zone->Get(param), value));
    }
}

void CTabBase::SetF(Project::EParamStroke param, const Project::SValue& value, Project::EStrokeSet how) {
    Project::CProject* project = CurrentProject();
    if (project && project->Focus_IsValid()) {
        project->Stroke_FSet(param, value, how);
    }
}

void CTabBase::IncF(Project::EParamStroke param, double delta, Project::EStrokeSet how) {
    Project::CProject* project = CurrentProject();
    if (!project || !project->Focus_IsValid()) {
        return;
    }
    const Project::SValue& focused = project->Focus_GetStroke()->Get(param);
    project->Stroke_FSet(param, Project::SValue(focused.GetType(), focused.GetNumber() + delta), how);
}
