#pragma once

#include "Src/Panel/Graph/GraphEvents.h"
#include "Src/Panel/Graph/PlotModel.h"
#include "Src/Panel/Graph/PlotMouseMath.h"
#include "app/controls/PnlCustomBase.h"
#include "app/controls/skin/Skin.h"

#include <wx/timer.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>

// The drawing surface of a waveform graph: a panel that paints its plot, follows its
// own size, turns the mouse into graph events and shows the play position that the
// audio thread reports. Layouts create it by class name.
class CPnlWavePlot : public CPnlCustomBase, public Plot::CPlotModel {
public:
    static constexpr int kSizeDelayMs = 100;
    enum EFindMode : int { kFindAt = 0, kFindClosest = 1 };
    enum EDragOpMode : int { kDragIdle = 0, kDragRegion = 1, kDragWaveform = 2 };

    // The region whose dragged copy the plot owns; deleting it deletes the copy.
    struct SRegionDelete {
        void operator()(Plot::CMarkerRegion* region) const { region->Destroy(); }
    };

    // A mouse gesture under way and the mouse settings.
    struct SDragOp {
        int mode = kDragIdle;
        bool moved = false;
        Plot::CPosition cur;
        Plot::CPosition start;
        Plot::CPosition anchor;
        std::unique_ptr<Plot::CMarkerRegion, SRegionDelete> region;
        int offset = 0;
        bool mousePosEnabled = false;
        bool keepMousePos = false;
        bool selectionEnabled = false;
        bool mouseInside = false;
        int mouseX = 0;
        int lastX = 0;
        VAudio::SFrmRange frmRangeAtStart;
        int startFrame = 0;
        bool engaged = false;
    };

    // The play position, shared with the audio thread. `posted` counts the position events the
    // plot queued and `handled` those it received; neither is ever reset, so that their
    // difference is always the number in flight.
    struct SPlayPosition {
        std::atomic<bool> enabled{false};
        std::atomic<int> pos{-2};
        std::atomic<int> paintPos{-2};
        std::atomic<int> drawnPos{-2};
        std::atomic<int> posted{0};
        std::atomic<int> handled{0};
    };

    CPnlWavePlot() = default;
    ~CPnlWavePlot() override;

    bool CreateFromXML(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style) override;
    bool Create(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style);

    using Plot::CPlotModel::IsFrozen;
    using Plot::CPlotModel::Refresh;
    void Refresh(bool eraseBackground = true, const wxRect* rect = nullptr) override;
    bool SetBackgroundColour(const wxColour& colour) override;
    bool IsSizeTimerRunning() const { return m_sizeTimer.IsRunning(); }

    // Mouse settings.
    void Mouse_EnablePosition(bool enable);
    void Mouse_EnableSelection(bool enable);
    void Mouse_EnableSelectionOnDrag(bool enable) { m_selectionOnDrag = enable; }
    void Hack_KeepMousePosCursor(bool keep);
    Plot::CMarker* Mouse_SetSelection(const VAudio::SFrmRange& range);
    void Mouse_ClearSelection();
    void SetSuperZoom(bool on);
    void Mouse_SetCursor(ECursor cursor);
    ECursor Mouse_GetCursor() const { return m_cursor; }
    const Plot::CMarkerRegion* Mouse_GetDragRegion() const;
    const SDragOp& Mouse_GetDragOp() const { return m_drag; }
    int GetHelpTextId(const wxPoint& point, wxPoint& anchor) const;
    // Where the answer to "is this wheel event phased" comes from (the platform by default).
    void SetWheelPhase(std::function<bool(const wxMouseEvent&)> isPhased) {
        m_isPhased = std::move(isPhased);
    }
    Plot::CScrollHoldOff& GetScrollHoldOff() { return m_scrollHoldOff; }

    // Play position. PlayPosition_Update runs on the audio thread; Enable on either.
    void PlayPosition_Update(int frame);
    void PlayPosition_Enable(bool enable);
    bool PlayPosition_IsEnabled() const { return m_playPos.enabled.load(); }
    const SPlayPosition& PlayPosition_Get() const { return m_playPos; }

protected:
    void RequestRepaint() override;
    void MappingChanged() override;

private:
    // What PlayPosition_Update needs of the mapping, copied on the main thread.
    struct SPlayMapping {
        bool empty = true;
        VAudio::SFrmRange range;
        wxRect strip;
    };

    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent&) {}
    void OnSize(wxSizeEvent& event);
    void OnSizeTimer(wxTimerEvent& event);
    void OnMouse(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void OnPlayPos(CPlayPosEvent& event);
    void ShowPlayPos();
    void OnGestureZoom(wxZoomGestureEvent& event);
    void EmitSizeEvent(const wxSize& size);
    void PaintPlayPos(wxDC& dc, int pixel);

    void Mouse_OnDouble(const Plot::CPosition& position, int snappedX);
    void Mouse_OnWheel(const wxMouseEvent& event);
    void Mouse_Moving(const Plot::CPosition& position, const CKbdModifier_Graph& keys);
    void Mouse_StartDragging(const Plot::CPosition& position, const CKbdModifier_Graph& keys);
    void Mouse_StartWaveformDrag(const Plot::CPosition& raw);
    void Mouse_Dragging(const Plot::CPosition& position);
    void Mouse_StopDragging();
    void Mouse_AbortDragging();
    Plot::CPosition Mouse_LimitPosition(const Plot::CPosition& position) const;
    Plot::CPosition Mouse_QuantizePosition(const Plot::CPosition& position) const;
    const Plot::CMarkerRegion* _Region_Find(const Plot::CPosition& position, EFindMode mode,
                                            Plot::EHitFilter filter) const;
    void Mouse_EmitMarkerEvent(EDrag phase);
    void Mouse_EmitCurveEvent(EDrag phase);
    void Mouse_EmitFrameShiftEvent(int frames);
    void Mouse_EmitSelectionCancelEvent();
    void Mouse_EmitAction(const wxMouseEvent& event, int action);
    double MediaPos(int frame) const;
    bool EmitEvent(wxCommandEvent& event);
    void EmitPendingEvent(wxCommandEvent& event);

    wxTimer m_sizeTimer{this};
    wxSize m_lastSize{-1, -1};
    SDragOp m_drag;
    bool m_selectionOnDrag = false;
    bool m_rightDown = false;
    bool m_superZoom = false;
    ECursor m_cursor = kCursorArrow;
    Plot::CScrollHoldOff m_scrollHoldOff;
    std::function<bool(const wxMouseEvent&)> m_isPhased;
    SPlayPosition m_playPos;
    // When the last position event was taken, and the timer that holds one that came sooner than
    // a display frame after it.
    std::chrono::steady_clock::time_point m_playPosShown;
    wxTimer m_playPosFrame;
    mutable std::mutex m_playMappingLock;
    SPlayMapping m_playMapping;

    wxDECLARE_DYNAMIC_CLASS(CPnlWavePlot);
    wxDECLARE_EVENT_TABLE();
};
