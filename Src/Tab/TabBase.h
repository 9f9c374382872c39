#pragma once

#include "app/audio/Types.h"
#include "app/controls/PnlCustomBase.h"
#include "app/project/EditModes.h"
#include "app/project/Interfaces.h"
#include "app/project/ParamIds.h"
#include "app/project/TabId.h"
#include "app/project/Value.h"

#include <memory>

namespace Progress {
class CProgress;
}
namespace VAudio {
class CAStroke;
}
namespace Project {
class CStroke;
}

// The base of every editor page: a panel built from its layout and a view of the
// project. It holds the page's identity, whether the notebook shows it, the
// rendering of the focused stroke that the page displays, and moves parameter
// values between the project and standard controls. Main thread only.
class CTabBase : public CPnlCustomBase, public Project::IView {
public:
    CTabBase(Project::ETabId id, const wxString& name);
    ~CTabBase() override;

    void OnProjectOpen(const Project::CProject& project) override;
    void OnProjectClose(const Project::CProject& project) override;
    void OnSynchronize(const Project::CProject& project, const Project::CSync& sync) override;
    // Called once for every page of the notebook when the view has been created.
    virtual void PostCreateInit() {}
    virtual void Tab_OnShow(bool shown) {}
    // How this page wants the focused stroke rendered.
    virtual VAudio::SRenderState GetStrokeState() const;
    // The control that edits the parameter, or null.
    virtual wxWindow* Param2Ctrl(Project::EParamGlobal param);
    virtual wxWindow* Param2Ctrl(Project::EParamZone param);

    Project::ETabId Tab_GetId() const { return m_tabId; }
    wxString Tab_GetName() const { return m_tabName; }
    bool Tab_IsShown() const { return m_isShown; }
    void Tab_SetShown(bool shown);

    void Stroke_Init(const Project::CProject& project, const Project::CStroke& stroke);
    void Stroke_Reset() { m_stroke.reset(); }
    const std::shared_ptr<VAudio::CAStroke>& GetStroke() const { return m_stroke; }

    // Lays out the sizer that holds the page, then the page.
    void Hack_LayoutContainingSizerForCurrentSize();

    // Check boxes, frequency, decibel and plain number spin controls; any other
    // control is left alone (Get answers false and leaves value as it is).
    static void SetCtrlValue(wxWindow* ctrl, const Project::SValue& value);
    static bool GetCtrlValue(wxWindow* ctrl, Project::SValue& value);

    void Proj2UI(const Project::CProject& project, Project::EParamGlobal param);
    void UI2Proj(Project::EParamGlobal param, Project::CProject& project);
    void Proj2UI(const Project::CProject& project, Project::EParamZone param);
    void UI2Proj(Project::EParamZone param, Project::CProject& project);

    // On the current project's selected strokes, while its focus is valid. IncF gives
    // every selected stroke the focused stroke's value plus delta.
    static void SetF(Project::EParamStroke param, const Project::SValue& value, Project::EStrokeSet how);
    static void IncF(Project::EParamStroke param, double delta, Project::EStrokeSet how);

    // Does a change set call for a new rendering of the focused stroke in this state?
    static bool S_NeedsNewStroke(const VAudio::SRenderState& state, const Project::CSync& sync);

protected:
    Progress::CProgress* m_progress;

private:
    const Project::ETabId m_tabId;
    const wxString m_tabName;
    std::shared_ptr<VAudio::CAStroke> m_stroke;
    bool m_isShown = false;

    wxDECLARE_ABSTRACT_CLASS(CTabBase);
};
