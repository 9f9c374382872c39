/*
 * Turns the view state of a waveform graph into ranges, grid lines and markers on its plot.
 * Setters and zoom calls store a selector, an anchor, a span or a factor; ResolveX and ResolveY
 * then compute the frame and level ranges through GraphSpan and push them to the plot, while
 * UpdateX and UpdateY serve the axis widgets. The plot holds the frame range in force, and the
 * zoom, cursor and visibility code reads it back from there. The plotted data is shared with
 * PlayPosition_Draw on the audio thread, so it is swapped under m_dataLock.
 */
#include "Src/Panel/Graph/PnlWaveGraph.h"

#include "Src/Panel/Graph/PlotColor.h"
#include "Src/Panel/Graph/PlotScale.h"
#include "Src/Panel/Graph/PnlGraphAxisManager.h"

#include <wx/sizer.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>
#include <cmath>

wxIMPLEMENT_DYNAMIC_CLASS(CPnlWaveGraph, CPnlCustomBase);

// clang-format off
wxBEGIN_EVENT_TABLE(CPnlWaveGraph, CPnlCustomBase)
    EVT_GRAPH_MOUSE(0, CPnlWaveGraph::OnGraphMouse)
    EVT_GRAPH_SIZE(0, CPnlWaveGraph::OnGraphSize)
    EVT_GRAPH_MARKER(0, CPnlWaveGraph::OnGraphMarker)
    EVT_GESTURE_ZOOM(wxID_ANY, CPnlWaveGraph::OnGestureZoom)
wxEND_EVENT_TABLE()
    // clang-format on

    CPnlWaveGraph::~CPnlWaveGraph() {
    wxMutexLocker lock(m_dataLock);
    m_data.reset();
}

bool CPnlWaveGraph::CreateFromXML(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
                                  long style) {
    S_LoadLayoutPanel(*this, parent, id, pos, size, style, "ID_WAVEGRAPH");
    // Has to follow the layout load, because it looks for the plot among the panel's children.
    CreateControls();
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    return true;
}

void CPnlWaveGraph::CreateControls() {
    m_plot = wxDynamicCast(FindWindow(wxXmlResource::GetXRCID("ID_PANEL_PLOT")), CPnlWavePlot);
    // A layout without a plot, such as the empty fallback panel, gets one here, so that the rest
    // of the class can use m_plot.
    if (!m_plot)
        m_plot = wxDynamicCast(CreateHiddenControl(this, "CPnlWavePlot", "ID_PANEL_PLOT"), CPnlWavePlot);
    m_plot->SetDecorator(this);
}

bool CPnlWaveGraph::SetBackgroundColour(const wxColour& colour) {
    if (m_plot)
        m_plot->SetBackgroundColour(colour);
    return CPnlCustomBase::SetBackgroundColour(colour);
}

void CPnlWaveGraph::SetEventID(int id) {
    m_eventId = id;
    m_plot->SetId(id);
}

void CPnlWaveGraph::SetConfig(const SGraphConfig& config) {
    // Several calls down to Thaw_ resolve and update the axes on their own; the freeze brackets
    // them as one change.
    Freeze_();
    EnablePreRolling(config.m_preRoll);
    m_savedAnchor = config.m_anchor;
    _SetXSpan(config.m_anchor, GetXSpan());
    // The cast picks the selector overload. A plain int would go to SetXSpan(int) and be taken as
    // a span in frames.
    SetXSpan(static_cast<ESpanX>(config.m_spanX));
    SetYSpan(static_cast<ESpanY>(config.m_spanY), false);
    EnableXZoomWidgets(config.m_xZoomWidgets);
    EnableYZoomWidgets(config.m_yZoomWidgets);
    ShowXZoomButtons(config.m_xSpanButtons);
    EnableXScrollBar(config.m_xScrollBar);
    EnableXZoomAllButton(config.m_xAllButton);
    m_xGridShown = config.m_xGrid;
    m_yGridShown = config.m_yGrid;
    m_plot->Mouse_EnableSelection(config.m_mouseSelection);
    m_plot->Mouse_EnablePosition(config.m_mousePosition);
    m_plot->Mouse_EnableSelectionOnDrag(config.m_selectionOnDrag);
    m_plot->EnableHelpText(config.m_helpText);
    Thaw_();
}

void CPnlWaveGraph::CloseView() {
    {
        // The inner scope frees the lock before the plot closes its view. From here on
        // PlayPosition_Draw finds no data and draws nothing.
        wxMutexLocker lock(m_dataLock);
        m_data.reset();
    }
    m_plot->CloseView();
}

void CPnlWaveGraph::PlotCurve(std::shared_ptr<const VAudio::CAData> data) {
    PlotCurve(std::move(data), SCurveAttr());
}

void CPnlWaveGraph::PlotCurve(std::shared_ptr<const VAudio::CAData> data, const SCurveAttr& attr) {
    if (!data)
        return;
    {
        // Held for the swap alone, since a PlayPosition_Draw that meets a held lock loses its
        // position.
        wxMutexLocker lock(m_dataLock);
        m_data = data;
    }
    // Rate and length have to be stored before ResolveX, whose span and grid are computed from
    // them.
    m_sampleRate = data->GetSampleRate();
    m_length = data->GetLength();
    m_begin = data->GetBegin();
    m_end = m_begin + m_length;
    Freeze_();
    m_plot->Curve_Clear();
    m_plot->Curve_Add(data, attr);
    // X goes before Y: with kSpanYVisible the level span comes from the peak inside the frame
    // range that ResolveX sets.
    ResolveX();
    UpdateX();
    ResolveY();
    UpdateY();
    Thaw_();
}

void CPnlWaveGraph::AddCurve(std::shared_ptr<const VAudio::CAData> data, const SCurveAttr& attr) {
    m_plot->Curve_Add(data, attr);
}

int CPnlWaveGraph::GetXSpan() const {
    return GraphSpan::S_SpanX(m_spanX, m_sampleRate, m_length, m_span);
}

void CPnlWaveGraph::ResolveX() {
    if (!m_plot)
        return;
    const VAudio::SFrmRange range = GraphSpan::S_ResolveRange(m_anchor, GetXSpan(), m_preRoll);
    m_plot->SetFrmRange(range);
    // Comes after SetFrmRange because the grid is built from the range read back from the plot.
    _ResolveXText();
}

void CPnlWaveGraph::_ResolveXText() {
    m_xGridSpacing = 0.0;
    const GraphSpan::SFrameGrid grid = GraphSpan::S_FrameGrid(m_plot->GetFrmRange(), m_sampleRate);
    m_xGridSpacing = grid.spacing;
    m_plot->GridFrm_Clear();
    // Frame lines are added even while the grid is hidden; the level grid in ResolveY instead
    // shrinks to its zero line.
    m_plot->GridFrm_Show(m_xGridShown);
    for (const GraphSpan::SGridLine& line : grid.lines)
        m_plot->GridFrm_Add(static_cast<int>(line.value), line.label);
}

void CPnlWaveGraph::_SetXSpan(const SAnchor& anchor, int span) {
    // The shortcut holds just for a user span. Under another selector the same anchor and span are
    // resolved again.
    if (anchor == m_anchor && span == m_span && m_spanX == kSpanXUser)
        return;
    m_anchor = anchor;
    m_span = span;
    ResolveX();
    UpdateX();
}

void CPnlWaveGraph::SetXSpan(ESpanX span) {
    if (span == m_spanX)
        return;
    // Stored before GetXSpan is called below, which computes the span from the selector.
    m_spanX = span;
    // Showing everything starts at frame 0. m_savedAnchor keeps the caller's anchor, so
    // Cursor_Remove can still return to it.
    if (span == kSpanXAll)
        m_anchor = SAnchor(0, 0.0);
    _SetXSpan(m_anchor, GetXSpan());
}

void CPnlWaveGraph::SetXSpan(const SAnchor& anchor) {
    m_savedAnchor = anchor;
    _SetXSpan(anchor, GetXSpan());
}

void CPnlWaveGraph::SetXSpan(const SAnchor& anchor, int span) {
    m_savedAnchor = anchor;
    _SetXSpan(anchor, span);
}

// Unlike SetXSpan with the same arguments, this also switches the selector to the user span, so
// the given span is no longer subject to a preset.
void CPnlWaveGraph::SetXSpanUser(const SAnchor& anchor, int span) {
    m_savedAnchor = anchor;
    m_spanX = kSpanXUser;
    _SetXSpan(anchor, span);
}

// Changes the span around the current anchor, which stays as it is.
void CPnlWaveGraph::SetXSpan(int span) {
    if (m_spanX == kSpanXUser && span == m_span)
        return;
    m_spanX = kSpanXUser;
    m_span = span;
    ResolveX();
    UpdateX();
}

void CPnlWaveGraph::EnablePreRolling(bool enable) {
    if (enable == m_preRoll)
        return;
    m_preRoll = enable;
    ResolveX();
    UpdateX();
}

VAudio::SFrmRange CPnlWaveGraph::_ZoomFactor(const VAudio::SFrmRange& range, int frame, double f) const {
    return GraphSpan::S_ZoomFactor(range, frame, f, m_length);
}

// All zooming in time ends here. GraphSpan turns the wanted range into an anchor and a span, or
// reports that nothing is to change, and then the selector stays too. m_savedAnchor is not
// touched.
void CPnlWaveGraph::_SetXRange(const VAudio::SFrmRange& range) {
    const GraphSpan::SRangeRequest request =
        GraphSpan::S_RangeRequest(range, m_plot->IsRecordMode(), m_sampleRate);
    if (!request.change)
        return;
    m_spanX = kSpanXUser;
    _SetXSpan(request.anchor, request.span);
}

void CPnlWaveGraph::ZoomInFactor(double f, int frame) {
    // The factor is inverted because _ZoomFactor scales the length of the range: zooming in by 2
    // passes 0.5. The test also keeps zero out of the division.
    if (f > 0.0)
        _SetXRange(_ZoomFactor(GetFrmRange(), frame, 1.0 / f));
}

void CPnlWaveGraph::ZoomOutFactor(double f, int frame) {
    _SetXRange(_ZoomFactor(GetFrmRange(), frame, f));
}

void CPnlWaveGraph::ZoomSpecial(const VAudio::SFrmRange& range, int frame, int offset, double f) {
    // Range and frame move by the same offset, so the frame keeps its place in the view. Range
    // 1000 to 3000 with frame 1500 and offset 200 becomes 800 to 2800 with frame 1300, still 500
    // frames from the start.
    const VAudio::SFrmRange shifted{range.m_first - offset, range.m_end - offset};
    _SetXRange(_ZoomFactor(shifted, frame - offset, f));
}

void CPnlWaveGraph::ZoomPosLen(const wxPoint& screenPoint, int milliseconds) {
    const wxPoint client = ScreenToClient(screenPoint) - m_plot->GetPosition();
    const int e = m_plot->Coord2Frame(client.x);
    const VAudio::SFrmRange shown = GetFrmRange();
    // Ignores a point outside the shown frames. The length and rate tests protect the divisions
    // below.
    if (e < shown.m_first || e >= shown.m_end || shown.IsEmpty() || m_sampleRate <= 0.0)
        return;
    // The factor is the wanted duration over the shown one. With 88200 frames shown at 44100 Hz
    // the view lasts 2000 ms, so asking for 100 ms gives 0.05. A request below 1 ms counts as 1
    // ms.
    const double f = std::max(milliseconds, 1) / (shown.Length() / (m_sampleRate * 0.001));
    _SetXRange(_ZoomFactor(shown, e, f));
}

// A range that is only partly shown becomes the new view itself, so this can change the zoom as
// well as the position.
void CPnlWaveGraph::EnsureVisible(const VAudio::SFrmRange& range) {
    const VAudio::SFrmRange shown = GetFrmRange();
    if (range.m_first >= shown.m_first && range.m_end <= shown.m_end)
        return;
    _SetXRange(range);
}

double CPnlWaveGraph::GetYSpan() const {
    // Stays at -1 when there is no data or when the selector does not depend on a peak.
    float peak = -1.0f;
    if (m_data && (m_spanY == kSpanYAll || m_spanY == kSpanYVisible)) {
        // Peaks are cached by the data; asking for one reads it once.
        auto& data = const_cast<VAudio::CAData&>(*m_data);
        peak = m_spanY == kSpanYAll ? data.GetMaxMagnitude() : data.GetMaxMagnitudeInRange(GetFrmRange());
    }
    return GraphSpan::S_SpanY(m_spanY, m_ySpan, peak);
}

// Force recomputes the span under an unchanged selector, for instance after the peak it rests on
// has changed.
void CPnlWaveGraph::SetYSpan(ESpanY span, bool force) {
    if (span == m_spanY && !force)
        return;
    m_spanY = span;
    m_ySpan = GetYSpan();
    ResolveY();
    UpdateY();
}

void CPnlWaveGraph::SetYSpan(double span) {
    if (m_spanY == kSpanYUser && span == m_ySpan)
        return;
    m_spanY = kSpanYUser;
    m_ySpan = span;
    ResolveY();
    UpdateY();
}

void CPnlWaveGraph::ZoomY(double zoom) {
    if (zoom == m_zoomY)
        return;
    m_zoomY = zoom;
    ResolveY();
}

// Centres the level range on zero. A span of 2.1 with a zoom of 0.5 gives half = 0.525, so the
// plot shows -0.525 to 0.525. The span is computed afresh each time, so peak-based selectors
// follow the data.
void CPnlWaveGraph::ResolveY() {
    const double span = GetYSpan();
    const auto half = static_cast<float>(span * 0.5 * m_zoomY);
    m_plot->SetLvlRange({-half, half});
    m_plot->GridLvl_Clear();
    if (!m_yGridShown) {
        // With the grid off, the zero line stays, without a label.
        m_plot->GridLvl_Add(0.0f, wxString());
        return;
    }
    for (const GraphSpan::SGridLine& line : GraphSpan::S_LevelGrid(span, -half, half))
        m_plot->GridLvl_Add(static_cast<float>(line.value), line.label);
}

void CPnlWaveGraph::SetRecordMode(Plot::CPlotModel::EGraphRecordMode mode, int note) {
    m_plot->SetRecordMode(mode, note);
    ResolveY();
    ResolveX();
    UpdateX();
    UpdateY();
}

void CPnlWaveGraph::Cursor_Set(int frame) {
    // Flag and frame are stored even for a frame outside the view, where the marker is not
    // touched; Cursor_IsActive tests the frame against the range shown at the time it is asked.
    m_cursorActive = true;
    m_cursorFrame = frame;
    const VAudio::SFrmRange shown = GetFrmRange();
    if (frame >= shown.m_first && frame < shown.m_end) {
        m_plot->Marker_Remove(kMarkerCursor);
        m_plot->Marker_Add(kMarkerCursor, frame);
        m_plot->Marker_Move(kMarkerCursor, frame);
    }
}

void CPnlWaveGraph::Cursor_Update(int frame) {
    if (!m_cursorActive)
        return;
    // Moves just the anchor's frame, without resolving, so the view stays put until the next
    // ResolveX. m_savedAnchor keeps the place to return to.
    m_anchor.m_frame = frame;
    Cursor_Set(frame);
}

void CPnlWaveGraph::Cursor_Remove() {
    if (!m_cursorActive)
        return;
    m_cursorActive = false;
    m_plot->Marker_Remove(kMarkerCursor);
    // Goes back to the anchor saved before the cursor began to move it, keeping the span.
    _SetXSpan(m_savedAnchor, GetXSpan());
}

bool CPnlWaveGraph::Cursor_IsActive() const {
    const VAudio::SFrmRange shown = GetFrmRange();
    return m_cursorActive && m_cursorFrame >= shown.m_first && m_cursorFrame < shown.m_end;
}

void CPnlWaveGraph::AddSingle(EMarkerType type, int frame) {
    // Removing first makes this a replacement, so repeated calls do not pile up markers of one
    // type.
    m_plot->Marker_Remove(type);
    m_plot->Marker_Add(type, frame);
    m_plot->Marker_Move(type, frame);
}

void CPnlWaveGraph::Marker_AddStart2nd(int frame) {
    m_plot->Marker_Remove(kMarkerStart2nd);
    m_plot->Marker_Add(kMarkerStart2nd);
    m_plot->Marker_Move(kMarkerStart2nd, frame);
}

// The loop's highlight is not shown by the plot.
void CPnlWaveGraph::Marker_AddLoop(int begin, int length, int xfade, bool) {
    const VAudio::SFrmRange ranges[] = {
        {begin, begin + length - xfade}, {begin - xfade, begin}, {begin + length - xfade, begin + length}};
    const EMarkerType types[] = {kMarkerLoop, kMarkerLoopXFade, kMarkerXFadeLine};
    for (int i = 0; i < 3; ++i) {
        m_plot->Marker_Remove(types[i]);
        m_plot->Marker_Add(types[i]);
        m_plot->Marker_Move(types[i], ranges[i]);
    }
}

void CPnlWaveGraph::Marker_Add(EMarkerType type, const VAudio::SFrmRange& range,
                               const VAudio::SFrmRange& limit) {
    m_plot->Marker_Remove(type);
    m_plot->Marker_Add(type);
    m_plot->Marker_Move(type, range);
    m_plot->Marker_SetLimit(type, limit);
}

void CPnlWaveGraph::Marker_AddStroke(int first, int end, const SCustomStyle& style, const SCustomAttr& attr,
                                     bool onTop) {
    m_plot->Marker_AddCustom({first, end}, style, attr, onTop);
}

bool CPnlWaveGraph::Marker_IsVisible(EMarkerType type) const {
    VAudio::SFrmRange range;
    if (!m_plot->Marker_GetRange(type, &range))
        return false;
    const VAudio::SFrmRange shown = GetFrmRange();
    // The whole range has to be in view; a marker cut off at either edge counts as not visible.
    return range.m_first >= shown.m_first && range.m_end <= shown.m_end;
}

int CPnlWaveGraph::GetHelpTextId(const wxPoint& screenPoint, wxPoint& where) const {
    if (!m_plot)
        return 15999;
    return m_plot->GetHelpTextId(m_plot->ScreenToClient(screenPoint), where);
}

void CPnlWaveGraph::PlayPosition_Draw(int32_t mediaFrame) {
    // A busy lock means the data is being replaced: this position is dropped.
    if (m_dataLock.TryLock() != wxMUTEX_NO_ERROR)
        return;
    // There is no data before the first PlotCurve or after CloseView. The player counts in media
    // frames, which have to be mapped to the positions the plot uses.
    if (m_data)
        m_plot->PlayPosition_Update(m_data->Media2VirtualPos(mediaFrame));
    m_dataLock.Unlock();
}

void CPnlWaveGraph::OnGraphSize(CGraphSizeEvent& event) {
    event.Skip();
    if (!m_plot)
        return;
    // Ranges and grids are resolved again for the new plot size, and the listener is told last,
    // when the view is up to date.
    ResolveY();
    ResolveX();
    UpdateX();
    UpdateY();
    if (m_resize)
        m_resize->GraphUpdateSizeNofity();
}

void CPnlWaveGraph::OnGestureZoom(wxZoomGestureEvent& event) {
    if (event.IsGestureStart()) {
        // The event reports its zoom relative to the start of the gesture, so range, frame and
        // level zoom are captured once and each later event is applied to them. Applying it to the
        // current view would compound the factors.
        m_pinchRange = GetFrmRange();
        const wxPoint client = ScreenToClient(wxGetMousePosition()) - m_plot->GetPosition();
        m_pinchFrame = m_plot->Coord2Frame(client.x);
        m_pinchZoomY = m_zoomY;
    }
    // Inverted, because spreading the fingers should shorten the shown range.
    const double g = 1.0 / GraphSpan::S_PinchFactor(event.GetZoomFactor());
    if (CKbdModifier_Graph().Selection_IsRange()) {
        // The level zoom stops at 1.0, the full span. Starting from 0.8, g = 0.5 gives 0.4, while
        // g = 2 would give 1.6 and is held at 1.0.
        const double zoom = std::min(1.0, g * m_pinchZoomY);
        if (zoom != m_zoomY) {
            m_zoomY = zoom;
            ResolveY();
        }
        return;
    }
    _SetXRange(_ZoomFactor(m_pinchRange, m_pinchFrame, g));
}

// Draws a small box in the plot's top left corner with a magnifier, a vertical double arrow and
// the hint text. It paints in phase 0 alone, and nothing when GraphSpan has no hint for the
// current level zoom.
void CPnlWaveGraph::DecoratePlot(wxDC& dc, const wxRect& rect, unsigned phase) {
    const wxString hint = GraphSpan::S_ZoomHint(m_zoomY);
    if (phase != 0 || hint.empty())
        return;
    const double s = Plot::S_GetScale();
    const int d = static_cast<int>(5 * s);
    const int x0 = rect.x + d;
    const int y0 = rect.y + d;
    const int h = static_cast<int>(25 * s);
    dc.SetPen(wxPen(Plot::Color::kRulerBorder, static_cast<int>(s), wxPENSTYLE_SOLID));
    dc.SetBrush(wxBrush(Plot::Color::kGridBackground, wxBRUSHSTYLE_SOLID));
    dc.DrawRoundedRectangle(x0, y0, static_cast<int>(70 * s), h, d);
    const int cx = static_cast<int>(x0 + d + 7 * s);
    const int cy = y0 + h / 2;
    const int r = static_cast<int>(7 * s);
    const int handle = static_cast<int>(1.2 * r);
    dc.DrawLine(cx, cy, cx + handle, cy + handle);
    // Drawn after the handle, whose line starts at the centre: the filled circle covers the part
    // inside it.
    dc.DrawEllipse(cx - r, cy - r, 2 * r, 2 * r);
    const double t = 2 * s;
    // The arrow ends short of the circle by t. At scale 1 the radius is 7 and t is 2, so it runs
    // from 5 above the centre to 5 below.
    const int top = cy - static_cast<int>(r - t);
    const int bottom = cy + static_cast<int>(r - t);
    const int o = static_cast<int>(t);
    dc.DrawLine(cx, top, cx, bottom);
    dc.DrawLine(cx - o, top + o, cx, top);
    dc.DrawLine(cx + o, top + o, cx, top);
    dc.DrawLine(cx - o, bottom - o, cx, bottom);
    dc.DrawLine(cx + o, bottom - o, cx, bottom);
    dc.SetTextForeground(Plot::Color::kRulerBorder);
    dc.DrawText(hint, cx + static_cast<int>(7 * s + 2 * d), cy + (s == 2.0 ? -10 : -7));
}
