#include "Src/Panel/Graph/PnlWavePlot.h"

#include "Src/Panel/Graph/PlotColor.h"
#include "Src/Panel/Graph/PlotPainter.h"

#include <wx/dcbuffer.h>
#include <wx/thread.h>

wxIMPLEMENT_DYNAMIC_CLASS(CPnlWavePlot, CPnlCustomBase);

// clang-format off
wxBEGIN_EVENT_TABLE(CPnlWavePlot, CPnlCustomBase)
    EVT_PAINT(CPnlWavePlot::OnPaint)
    EVT_SIZE(CPnlWavePlot::OnSize)
    EVT_TIMER(wxID_ANY, CPnlWavePlot::OnSizeTimer)
    EVT_ERASE_BACKGROUND(CPnlWavePlot::OnEraseBackground)
    EVT_MOUSE_EVENTS(CPnlWavePlot::OnMouse)
    EVT_MOUSE_CAPTURE_LOST(CPnlWavePlot::OnCaptureLost)
    EVT_GESTURE_ZOOM(wxID_ANY, CPnlWavePlot::OnGestureZoom)
wxEND_EVENT_TABLE()
    // clang-format on

    namespace {

    // The play line moves no more often than a display shows frames: the audio thread reports a new
    // pixel with every buffer it renders, hundreds of times a second, and each event taken costs the
    // main loop a pass over every window.
    constexpr std::chrono::milliseconds kPlayPosFrame{16};

    // One pen for the play line of every plot.
    const wxPen& PlayBarPen() {
        static const wxPen s_pen(Plot::Color::kPlayBar, 1, wxPENSTYLE_SOLID);
        return s_pen;
    }

} // namespace

CPnlWavePlot::~CPnlWavePlot() {
    m_sizeTimer.Stop();
    m_playPosFrame.Stop();
    SetDragMarker(nullptr);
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
    Bind(wxEVT_PLAYPOS, &CPnlWavePlot::OnPlayPos, this);
    m_playPosFrame.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { ShowPlayPos(); });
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

void CPnlWavePlot::MappingChanged() {
    const std::lock_guard lock(m_playMappingLock);
    m_playMapping = {IsEmpty(), GetFrmRange(), Strip_GetInnerArea(0)};
}

bool CPnlWavePlot::SetBackgroundColour(const wxColour& colour) {
    SetBackground(colour);
    return CPnlCustomBase::SetBackgroundColour(colour);
}

void CPnlWavePlot::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    PaintStarted();
    const int pixel = m_playPos.pos.load();
    if (m_playPos.enabled.load())
        m_playPos.paintPos.store(pixel);
    const bool lineShown =
        m_drag.keepMousePos || (m_drag.mousePosEnabled && m_drag.mouseInside && m_drag.mode == kDragIdle);
    SetMouseLineX(lineShown ? m_drag.mouseX : -1);
    Plot::CPlotPainter(*this, dc).DoPaint();
    PaintPlayPos(dc, pixel);
}

void CPnlWavePlot::PaintPlayPos(wxDC& dc, int pixel) {
    if (IsEmpty() || pixel == -2 || !m_playPos.enabled.load())
        return;
    dc.SetPen(PlayBarPen());
    for (unsigned i = 0; i < Strip_GetCount(); ++i) {
        const wxRect& strip = Strip_GetInnerArea(i);
        dc.DrawLine(pixel, strip.y, pixel, strip.y + strip.height);
    }
    m_playPos.drawnPos.store(pixel);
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

void CPnlWavePlot::PlayPosition_Update(int frame) {
    if (!m_playPos.enabled.load())
        return;
    int pos = -2;
    {
        // The mapping is being replaced on the main thread: skip, the next update repairs it.
        std::unique_lock lock(m_playMappingLock, std::try_to_lock);
        if (!lock.owns_lock() || m_playMapping.empty)
            return;
        const VAudio::SFrmRange& range = m_playMapping.range;
        if (frame >= range.m_first && frame < range.m_end) {
            const double span = static_cast<double>(range.m_end) - range.m_first;
            pos = Plot::S_ToPixel(m_playMapping.strip.width *
                                  ((static_cast<double>(frame) - range.m_first) / span)) +
                  m_playMapping.strip.x;
        }
    }
    m_playPos.pos.store(pos);
    if (pos == m_playPos.paintPos.load())
        return;
    if (m_playPos.posted.load() == m_playPos.handled.load()) {
        m_playPos.posted.fetch_add(1);
        QueueEvent(new CPlayPosEvent(CPlayPosEvent::kPosChanged, this));
    }
}

void CPnlWavePlot::PlayPosition_Enable(bool enable) {
    const bool was = m_playPos.enabled.load();
    if (enable == was)
        return;
    // The painted pixel is forgotten too, so that the first position after switching
    // on is drawn even where the line was last painted.
    m_playPos.drawnPos.store(-2);
    m_playPos.paintPos.store(-2);
    m_playPos.pos.store(-2);
    m_playPos.enabled.store(enable);
    // The counters go on across the switch: an event still queued is counted when it arrives,
    // so that the next position after switching on finds them equal and posts again.
    if (enable)
        return;
    CPlayPosEvent repaint(CPlayPosEvent::kRepaint, this);
    if (wxThread::IsMain())
        ProcessEvent(repaint);
    else
        QueueEvent(repaint.Clone());
}

void CPnlWavePlot::OnPlayPos(CPlayPosEvent& event) {
    if (event.GetType() == CPlayPosEvent::kRepaint) {
        Refresh(kRefreshAll);
        return;
    }
    if (event.GetPlot() != this) {
        event.Skip();
        return;
    }
    // Every event this plot posted is counted, also one that arrives while the line is off.
    if (!m_playPos.enabled.load()) {
        m_playPos.handled.fetch_add(1);
        event.Skip();
        return;
    }
    // One that comes sooner than a frame after the last is taken at that frame: it stays in
    // flight until then, so the audio thread posts no other, and the line then shows the newest
    // position.
    const auto early = m_playPosShown + kPlayPosFrame - std::chrono::steady_clock::now();
    if (early > std::chrono::steady_clock::duration::zero()) {
        m_playPosFrame.StartOnce(int(std::chrono::ceil<std::chrono::milliseconds>(early).count()));
        return;
    }
    ShowPlayPos();
}

void CPnlWavePlot::ShowPlayPos() {
    m_playPosShown = std::chrono::steady_clock::now();
    const int handled = m_playPos.handled.fetch_add(1) + 1;
    if (m_playPos.enabled.load() && m_playPos.paintPos.load() != m_playPos.pos.load())
        Refresh(handled % 10 == 0 ? kRefreshAll : kRefreshPlayPos);
}
