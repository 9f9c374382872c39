/*
 * Declares the waveform graph panel, the setup a page hands to it and the listener for its size
 * changes. A page creates the panel, applies an SGraphConfig, plots data and then steers the view
 * by selectors, anchors, spans and zoom factors. Those are kept here as the wish, while the plot
 * holds the resulting ranges, so a change of data or size can be resolved again from the same
 * wish. Calls about markers, mouse and help text mostly pass straight to the plot.
 */
#pragma once

#include "Src/Panel/Graph/GraphSpan.h"
#include "Src/Panel/Graph/PnlWavePlot.h"
#include "app/audio/RealTimePlayer.h"
#include "app/controls/TooltipInterfaces.h"

#include <wx/thread.h>

#include <memory>
#include <vector>

class CPnlGraphXAxisManager;
class CPnlGraphYAxisManager;
class wxRadioButton;
class wxScrollBar;
class wxScrollEvent;
class wxSlider;
class wxStaticText;

// How a page wants one of its graphs set up.
struct SGraphConfig {
    // Differs from the graph's own initial value, which is true: applying a default configuration
    // turns pre-rolling off.
    bool m_preRoll = false;
    bool m_xScrollBar = true;
    bool m_xAllButton = true;
    bool m_mousePosition = false;
    bool m_mouseSelection = false;
    bool m_selectionOnDrag = false;
    bool m_xZoomWidgets = false;
    bool m_yZoomWidgets = false;
    bool m_xSpanButtons = true;
    // SetConfig stores the two grid flags after it has set the spans, and they count from the next
    // time each axis is resolved.
    bool m_xGrid = true;
    bool m_yGrid = true;
    bool m_helpText = false;
    // Both selectors are kept as int, and SetConfig casts them to ESpanX and ESpanY to reach the
    // matching overloads.
    int m_spanX = kSpanXAll;
    int m_spanY = kSpanYAll;
    // With kSpanXAll the view itself starts at frame 0 once that selector is newly set; this
    // anchor is then just the one that Cursor_Remove returns to.
    SAnchor m_anchor;
};

// Told when the plot of a graph changed its size.
class IGraphResize {
public:
    virtual ~IGraphResize() = default;
    // Called at the end of the size handling, after both axes were resolved and their widgets
    // updated.
    virtual void GraphUpdateSizeNofity() = 0;
};

// The waveform view that the waveform pages place: owns one plot and decides what it
// shows (data, frame and level ranges, grids with labels, markers, the cursor and the
// play position), keeps the axis managers' widgets in step and paints the zoom hint.
// Everything runs on the main thread except PlayPosition_Draw.
class CPnlWaveGraph : public CPnlCustomBase,
                      public VAudio::IRealTimeNotify,
                      public Tooltip::IHelpText,
                      public IPlotDecorator {
public:
    static constexpr int kSpanButtonsX = 14;
    static constexpr int kSpanButtonsY = 5;

    // Leaves the object without a window or plot, as the toolkit's dynamic creation needs;
    // CreateFromXML completes it.
    CPnlWaveGraph() = default;
    ~CPnlWaveGraph() override;

    bool CreateFromXML(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style) override;
    // Finds or makes the plot. It has to run before the calls that forward to the plot, and
    // CreateFromXML does so.
    void CreateControls();
    void SetConfig(const SGraphConfig& config);
    void SetEventID(int id);
    int GetEventID() const { return m_eventId; }
    bool SetBackgroundColour(const wxColour& colour) override;
    // Brackets several view changes so that the plot treats them together; each call needs its
    // Thaw_.
    void Freeze_() { m_plot->Freeze_(); }
    void Thaw_() { m_plot->Thaw_(); }
    bool IsFrozen() const { return m_plot->IsFrozen(); }
    void CloseView();
    CPnlWavePlot* GetPlot() const { return m_plot; }
    // The listener is not owned. Null switches the notice off, and a listener that goes away first
    // has to be unset.
    void SetResizeListener(IGraphResize* listener) { m_resize = listener; }

    // Data and curves.
    void PlotCurve(std::shared_ptr<const VAudio::CAData> data);
    // Replaces all curves and the data that span, peak and play position are computed from. A null
    // pointer is ignored and leaves the old curve in place.
    void PlotCurve(std::shared_ptr<const VAudio::CAData> data, const SCurveAttr& attr);
    // Adds a curve to the plot alone: length, sample rate and peak still come from the data given
    // to PlotCurve.
    void AddCurve(std::shared_ptr<const VAudio::CAData> data, const SCurveAttr& attr);
    void RemoveCurve(ECurveZPos zPos) { m_plot->Curve_Remove(zPos); }
    double GetFramesPerPixel() const { return m_plot->GetFramesPerPixel(); }

    // Horizontal view.
    int GetXSpan() const;
    int GetXSpanSelector() const { return m_spanX; }
    const SAnchor& GetAnchor() const { return m_anchor; }
    // The overloads differ in what they keep. A selector or a plain span leaves m_savedAnchor
    // alone, while those taking an anchor store it there as well.
    void SetXSpan(ESpanX span);
    void SetXSpan(const SAnchor& anchor);
    void SetXSpan(const SAnchor& anchor, int span);
    void SetXSpanUser(const SAnchor& anchor, int span);
    void SetXSpan(int span);
    void EnablePreRolling(bool enable);
    VAudio::SFrmRange GetFrmRange() const { return m_plot->GetFrmRange(); }
    void ZoomInFactor(double f, int frame);
    void ZoomOutFactor(double f, int frame);
    // Without a frame, the zoom is centred on the middle of the plot.
    void ZoomInFactor(double f) { ZoomInFactor(f, m_plot->Mid2Frame()); }
    void ZoomOutFactor(double f) { ZoomOutFactor(f, m_plot->Mid2Frame()); }
    // Zooms from a given range instead of the shown one, after moving range and frame back by
    // offset.
    void ZoomSpecial(const VAudio::SFrmRange& range, int frame, int offset, double f);
    void ZoomRange(const VAudio::SFrmRange& range) { _SetXRange(range); }
    void ZoomPosLen(const wxPoint& screenPoint, int milliseconds);
    void EnsureVisible(const VAudio::SFrmRange& range);
    void SetSuperZoom(bool on) { m_plot->SetSuperZoom(on); }

    // Vertical view.
    double GetYSpan() const;
    int GetYSpanSelector() const { return m_spanY; }
    void SetYSpan(ESpanY span, bool force);
    void SetYSpan(double span);
    void ZoomY(double zoom);
    double GetZoomY() const { return m_zoomY; }
    // Stores the flag without redrawing; the grid changes when the axis is next resolved. The same
    // goes for ShowYGrid.
    void ShowXGrid(bool show) { m_xGridShown = show; }
    void ShowYGrid(bool show) { m_yGridShown = show; }
    double GetXGridSpacing() const { return m_xGridSpacing; }

    // Cursor and markers.
    void Cursor_Set(int frame);
    // Does nothing until Cursor_Set has made the cursor active.
    void Cursor_Update(int frame);
    void Cursor_Remove();
    bool Cursor_IsActive() const;
    void Marker_AddStart(int frame) { AddSingle(kMarkerStart, frame); }
    void Marker_AddStop(int frame) { AddSingle(kMarkerStop, frame); }
    void Marker_AddStart2nd(int frame);
    void Marker_AddLoop(int begin, int length, int xfade, bool highlight);
    void Marker_Add(EMarkerType type, const VAudio::SFrmRange& range, const VAudio::SFrmRange& limit);
    void Marker_AddStroke(int first, int end, const SCustomStyle& style, const SCustomAttr& attr, bool onTop);
    void Marker_UpdateStrokeStart(int strokeId, int frame) {
        m_plot->Marker_UpdateCustomStart(strokeId, frame);
    }
    bool Marker_IsVisible(EMarkerType type) const;
    // Adds the marker without a place; Marker_Set gives it its range.
    void Marker_Add(EMarkerType type) { m_plot->Marker_Add(type); }
    void Marker_Remove(EMarkerType type) { m_plot->Marker_Remove(type); }
    void Marker_Set(EMarkerType type, const VAudio::SFrmRange& range) { m_plot->Marker_Move(type, range); }
    void Marker_SetLimit(EMarkerType type, const VAudio::SFrmRange& limit) {
        m_plot->Marker_SetLimit(type, limit);
    }
    void Marker_Show(bool show) { m_plot->Marker_Show(show); }
    void Marker_Clear() { m_plot->Marker_Clear(); }

    // Mouse, help text and recording, forwarded to the plot.
    void Mouse_ShowSelection(bool show) { m_plot->Mouse_EnableSelection(show); }
    void Mouse_ShowPosition(bool show) { m_plot->Mouse_EnablePosition(show); }
    void Mouse_EnableSelectionOnDrag(bool enable) { m_plot->Mouse_EnableSelectionOnDrag(enable); }
    void Mouse_ClearSelection() { m_plot->Mouse_ClearSelection(); }
    void Mouse_SetSelection(int first, int end) { m_plot->Mouse_SetSelection({first, end}); }
    void Hack_KeepMousePosCursor(bool keep) { m_plot->Hack_KeepMousePosCursor(keep); }
    void EnableHelpText(bool enable) { m_plot->EnableHelpText(enable); }
    Plot::CPlotModel::EGraphRecordMode GetRecordMode() const { return m_plot->GetRecordMode(); }
    void SetRecordMode(Plot::CPlotModel::EGraphRecordMode mode, int note);

    // Axis managers.
    void ConnectXAxisManager(CPnlGraphXAxisManager* manager);
    void ConnectYAxisManager(CPnlGraphYAxisManager* manager);
    void EnableXZoomWidgets(bool enable);
    void EnableYZoomWidgets(bool enable);
    void EnableXScrollBar(bool enable);
    void EnableXZoomAllButton(bool enable);
    void ShowXZoomButtons(bool show);
    void UpdateX();
    void UpdateY();

    int GetHelpTextId(const wxPoint& screenPoint, wxPoint& where) const override;
    // Called from the audio thread, so it must not wait: if the data lock is taken, it returns at
    // once.
    void PlayPosition_Draw(int32_t mediaFrame) override;
    void PlayPosition_Enable(bool enable) override { m_plot->PlayPosition_Enable(enable); }
    bool PlayPosition_IsEnabled() const override { return m_plot->PlayPosition_IsEnabled(); }
    void DecoratePlot(wxDC& dc, const wxRect& rect, unsigned phase) override;

    // The lock under which the plotted data is replaced; the audio thread only tries it.
    wxMutex& GetDataLock() { return m_dataLock; }

private:
    void ResolveX();
    void ResolveY();
    void _ResolveXText();
    void _SetXSpan(const SAnchor& anchor, int span);
    void _SetXRange(const VAudio::SFrmRange& range);
    VAudio::SFrmRange _ZoomFactor(const VAudio::SFrmRange& range, int frame, double f) const;
    void AddSingle(EMarkerType type, int frame);
    void _UpdateXButtons();
    void _UpdateXScroll();
    void _UpdateXSlider();
    void _UpdateYButtons();
    void _UpdateYSlider();

    // Skip lets the event travel on, so that handlers further up, such as those of the page, still
    // receive it.
    void OnGraphMouse(CGraphMouseEvent& event) { event.Skip(); }
    void OnGraphMarker(CGraphMarkerEvent& event) { event.Skip(); }
    void OnGraphSize(CGraphSizeEvent& event);
    void OnGestureZoom(wxZoomGestureEvent& event);
    void OnXscrollScroll(wxScrollEvent& event);
    void OnXscrollLine(wxScrollEvent& event);
    void OnXscrollPage(wxScrollEvent& event);
    void OnXslideUpdated(wxCommandEvent& event);
    void OnYslideUpdated(wxCommandEvent& event);
    void ScrollTo(int position);

    // Not deleted here: wxWidgets destroys child windows along with their parent.
    CPnlWavePlot* m_plot = nullptr;
    // Replaced under m_dataLock, and on the main thread alone, which is why main-thread code reads
    // it without the lock. It can be null.
    std::shared_ptr<const VAudio::CAData> m_data;
    double m_sampleRate = 44100.0;
    // Starts at 1 rather than 0, so spans computed before the first PlotCurve have a length to
    // work with.
    int m_length = 1;
    int m_begin = 0;
    int m_end = 1;
    // The anchor in force, whose frame follows the cursor through Cursor_Update.
    SAnchor m_anchor;
    // The last anchor a caller set through SetConfig, SetXSpan or SetXSpanUser. Zooming and cursor
    // moves leave it alone, and Cursor_Remove restores it.
    SAnchor m_savedAnchor;
    bool m_preRoll = true;
    // Holds an ESpanX value. Any zoom that changes the range sets it to kSpanXUser.
    int m_spanX = kSpanXUser;
    // The last span passed on in frames. GetXSpan hands it to GraphSpan along with the selector,
    // so the span in force may differ from it.
    int m_span = 1;
    double m_xGridSpacing = 10000.0;
    bool m_xGridShown = false;
    int m_spanY = kSpanY1;
    // The level span before m_zoomY is applied.
    double m_ySpan = 2.1;
    bool m_yGridShown = false;
    // Multiplies the level span: 0.5 shows half of it, which makes the curve look twice as tall.
    double m_zoomY = 1.0;
    bool m_cursorActive = false;
    int m_cursorFrame = 0;
    int m_eventId = 0;
    // These three hold the view at the start of a pinch and stay fixed until the next one begins.
    VAudio::SFrmRange m_pinchRange;
    int m_pinchFrame = 0;
    double m_pinchZoomY = 1.0;
    IGraphResize* m_resize = nullptr;
    // Guards m_data against PlayPosition_Draw. Keep it for short swaps, since play positions that
    // arrive while it is held are lost.
    wxMutex m_dataLock;

    CPnlGraphXAxisManager* m_xManager = nullptr;
    bool m_xConnected = false;
    bool m_xZoomWidgets = true;
    wxScrollBar* m_xScroll = nullptr;
    bool m_xScrollEnabled = true;
    int m_lastScrollPos = -1;
    int m_thumbPos = -1;
    wxSlider* m_xSlider = nullptr;
    int m_lastXSlider = -1;
    bool m_xAllEnabled = true;
    wxRadioButton* m_xButtons[kSpanButtonsX] = {};
    wxRadioButton* m_xNone = nullptr; // the hidden member of the buttons' group that is on when none is
    std::vector<wxWindow*> m_xButtonList;
    wxStaticText* m_profileText = nullptr;
    wxStaticText* m_unitText = nullptr;
    CPnlGraphYAxisManager* m_yManager = nullptr;
    bool m_yConnected = false;
    bool m_yZoomWidgets = true;
    wxSlider* m_ySlider = nullptr;
    int m_lastYSlider = -1;
    wxRadioButton* m_yButtons[kSpanButtonsY] = {};
    wxRadioButton* m_yNone = nullptr;

    wxDECLARE_DYNAMIC_CLASS(CPnlWaveGraph);
    wxDECLARE_EVENT_TABLE();
};
