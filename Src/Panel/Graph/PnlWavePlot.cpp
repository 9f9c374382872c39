#include "Src/Panel/Graph/PnlWavePlot.h"

#include "Src/Panel/Graph/GraphEvents.h"
#include "Src/Panel/Graph/PlotPainter.h"

#include <wx/dcbuffer.h>

wxIMPLEMENT_DYNAMIC_CLASS(CPnlWavePlot, CPnlCustomBase);

wxBEGIN_EVENT_TABLE(CPnlWavePlot, CPnlCustomBase) EVT_PAINT(CPnlWavePlot::OnPaint)
    EVT_SIZE(CPnlWavePlot::OnSize) EVT_TIMER(wxID_ANY, CPnlWavePlot::OnSizeTimer)
        EVT_ERASE_BACKGROUND(CPnlWavePlot::OnEraseBackground) wxEND_EVENT_TABLE()

            CPnlWavePlot::~CPnlWavePlot() {
    m_sizeTimer.Stop();
}

bool CPnlWavePlot::CreateFromXML(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
                                 long style) {
    Create(parent, id, pos, size, style);
    return true;
}

bool CPnlWavePlot::Create(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    wxPanel::Create(parent, id, pos, size, style, "panel");
    EnableTouchEvents(wxTOUCH_ZOOM_GESTURE);
    return true;
}

void CPnlWavePlot::Refresh(bool eraseBackground, const wxRect* rect) {
    if (IsLocked() || IsFrozen())
        return;
    RefreshAllRequested();
    CPnlCustomBase::Refresh(eraseBackground, rect);
}

void CPnlWavePlot::RequestRepaint() {
    CPnlCustomBase::Refresh(false);
}

bool CPnlWavePlot::SetBackgroundColour(const wxColour& colour) {
    SetBackground(colour);
    return CPnlCustomBase::SetBackgroundColour(colour);
}

void CPnlWavePlot::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    PaintStarted();
    Plot::CPlotPainter(*this, dc).DoPaint();
}

void CPnlWavePlot::OnSize(wxSizeEvent& event) {
    const wxSize size = event.GetSize();
    if (size == m_lastSize)
        return;
    m_lastSize = size;
    Size_Apply(GetClientSize());
    m_sizeTimer.StartOnce(kSizeDelayMs);
    EmitSizeEvent(size);
    event.Skip();
}

void CPnlWavePlot::OnSizeTimer(wxTimerEvent&) {
    const wxSize client = GetClientSize();
    Size_Apply(client);
    EmitSizeEvent(client);
}

void CPnlWavePlot::EmitSizeEvent(const wxSize& size) {
    CGraphSizeEvent event(wxEVT_GRAPH_SIZE, GetId());
    event.SetEventObject(this);
    event.size = size;
    GetEventHandler()->ProcessEvent(event);
}
