#include "Src/Tab/WaveViewBase.h"

#include "Src/Panel/Graph/GraphEvents.h"
#include "Src/Panel/Graph/PnlGraphAxisManager.h"
#include "app/audio/AStroke.h"
#include "app/project/MediaFile.h"
#include "app/project/NoteNames.h"
#include "app/project/Project.h"
#include "lib/widget/StaticText.h"

#include <wx/sizer.h>

wxIMPLEMENT_ABSTRACT_CLASS(CWaveViewBase, CTabBase);

CWaveViewBase::CWaveViewBase(Project::ETabId id, const wxString& name, unsigned graphCount)
    : CTabBase(id, name), m_graphCount(graphCount) {}

bool CWaveViewBase::CreateFromXML(wxWindow* parent, int, const wxPoint&, const wxSize&, long) {
    SetParent(parent);
    if (wxSizer* sizer = GetSizer()) {
        sizer->SetSizeHints(this);
    }
    return true;
}

void CWaveViewBase::CreateControls() {
    m_graph = FindLayoutControl<CPnlWaveGraph>(*this, "ID_PANEL_WAVEGRAPH", "CPnlWaveGraph");
    m_graph2 = FindLayoutControl<CPnlWaveGraph>(*this, "ID_PANEL_WAVEGRAPH2", "CPnlWaveGraph");
    m_currentFile =
        FindLayoutControl<Quarn::Widget::CStaticText>(*this, "wxID_STATIC_CURRENT_FILE", "CStaticText");
    m_xAxisManager =
        FindLayoutControl<CPnlGraphXAxisManager>(*this, "ID_PANEL_XAXISMANAGER", "CPnlGraphXAxisManager");
    m_yAxisManager =
        FindLayoutControl<CPnlGraphYAxisManager>(*this, "ID_PANEL_YAXISMANAGER", "CPnlGraphYAxisManager");
    m_graph->ConnectXAxisManager(m_xAxisManager);
    m_graph->ConnectYAxisManager(m_yAxisManager);
    m_graph->SetEventID(kGraph1);
    m_graph2->SetEventID(kGraph2);
    m_currentFile->SetFont(*wxNORMAL_FONT);
}

void CWaveViewBase::ShowWidget(int widget, bool show) {
    if (widget == kWidgetYAxisManager) {
        m_yAxisManager->Show(show);
    } else if (widget == kWidgetXAxisManager) {
        m_xAxisManager->Show(show);
    }
}

void CWaveViewBase::_EnableGeneralWidgets(bool enable) {
    m_graph->EnableXZoomWidgets(enable);
    m_graph->EnableYZoomWidgets(enable);
}

void CWaveViewBase::InitGraphs() {
    m_graph->SetConfig(GetGraphConfig(kGraph1));
    m_graph->Cursor_Remove();
    if (m_graphCount == 2) {
        m_graph2->SetConfig(GetGraphConfig(kGraph2));
        m_graph2->Cursor_Remove();
    }
}

void CWaveViewBase::CloseGraphs() {
    m_graph->CloseView();
    m_graph2->CloseView();
}

bool CWaveViewBase::ZoomOnWheel(const CGraphMouseEvent& event) {
    if (event.action == CGraphMouseEvent::kWheelUp) {
        m_graph->ZoomInFactor(1.1, event.frame);
    } else if (event.action == CGraphMouseEvent::kWheelDown) {
        m_graph->ZoomOutFactor(1.1, event.frame);
    } else {
        return false;
    }
    return true;
}

void CWaveViewBase::SetGraphMinSpan(int frames) {
    // Without a rendering there is no rate to measure the frames by.
    if (const auto& stroke = GetStroke()) {
        m_graph2->SetXSpan(S_GetMinSpan(frames, stroke->GetSampleRate()));
    }
}

void CWaveViewBase::OnProjectOpen(const Project::CProject& project) {
    CTabBase::OnProjectOpen(project);
    InitGraphs();
}

void CWaveViewBase::OnProjectClose(const Project::CProject& project) {
    CloseGraphs();
    CTabBase::OnProjectClose(project);
}

void CWaveViewBase::OnSynchronize(const Project::CProject& project, const Project::CSync& sync) {
    CTabBase::OnSynchronize(project, sync);
    if (!project.Focus_IsValid()) {
        m_currentFile->SetLabel("No Audio File Opened");
        CloseGraphs();
        _EnableGeneralWidgets(false);
        Stroke_Reset();
        return;
    }
    if (sync[Project::EParamFocus::m_strokeID]) {
        const Project::CStroke& stroke = *project.Focus_GetStroke();
        const int32_t fileId = static_cast<int32_t>(stroke.Get(Project::EParamStroke::m_fileID).GetNumber());
        if (const Project::CMediaFile* media = project.Media_Get(fileId)) {
            const wxString label = Utilities::GetPathWithOneParentFolder(media->GetFullName());
            if (label != m_currentFile->GetLabel()) {
                m_currentFile->SetLabel(label);
            }
        }
    }
    _EnableGeneralWidgets(true);
}
