#pragma once

#include "Src/Panel/Graph/PlotModel.h"
#include "Src/Tab/Simple/GraphHandlerInterface.h"
#include "app/audio/Types.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class CGraphCurveEvent;
class CGraphMarkerEvent;
class CGraphMouseEvent;
class CKbdModifier_Graph;

namespace Project {
class CProject;
class CStroke;
class CSync;
} // namespace Project

namespace VAudio {
class CAThumbStroke;
}

namespace TabSimple {

// Drives the single page's waveform graph: plots the focused media file (with the focused
// stroke's rendering as an outline while loop preview is on), keeps the stroke's markers and the
// regions of the file's strokes in step with the project, zooms, keeps the view on the same part
// of a stroke when the focus moves, shows the record modes, and turns clicks and marker drags
// into focus changes and marker edits. Main thread only.
class CGraphHandler {
public:
    // What part of the focused stroke was in view.
    class CZoomContext {
    public:
        enum EFlag : int32_t { kStart = 2, kStop = 4, kLoop = 8 };

        void Save(const Project::CStroke& stroke, const VAudio::SFrmRange& range);
        // Every saved marker is still in the range.
        bool IsVisible(const Project::CStroke& stroke, const VAudio::SFrmRange& range) const;
        // The range that shows the stroke's markers where the saved ones were; false when none.
        bool Restore(const Project::CStroke& stroke, VAudio::SFrmRange& range) const;
        bool IsValid() const { return m_flags != 0; }
        void Reset() { m_flags = 0; }

    private:
        int32_t m_flags = 0;
        int32_t m_span = 0;
        double m_relPos = 0.0;
    };

    // A stroke region shown on the graph.
    struct SStroke {
        int32_t m_id;
        int32_t m_start;
        int32_t m_end;
    };

    explicit CGraphHandler(IGraphHandler& handler);
    ~CGraphHandler();
    CGraphHandler(const CGraphHandler&) = delete;
    CGraphHandler& operator=(const CGraphHandler&) = delete;

    void OnProjectOpen();
    void Close();
    void OnSynchronize(const Project::CStroke* focused, const Project::CSync& sync);
    static bool IsSyncGraph(const Project::CSync& sync);

    // A redraw bracket: the graph stays frozen from the first Pre to the last Post, which redraws
    // what changed.
    void Pre();
    void Post();
    void Resolve();

    void SetGraphData(std::shared_ptr<const VAudio::CAData> data);
    void SetGraphOutlineEnabled(bool enabled);
    void SetGraphOutlineChanged() { m_dirty |= kDirtyOutline; }

    // Horizontal zoom.
    void Zoom_Media();
    void Zoom_Sample();
    void Zoom_Start();
    void Zoom_Loop();
    void ZoomRange(const VAudio::SFrmRange& range);
    void ZoomIn(double factor);
    void ZoomOut(double factor);
    void ZoomIn(double factor, int32_t frame);
    void ZoomOut(double factor, int32_t frame);
    void OnManualZoom() { OnZoomChange(); }
    void OnZoomChange();

    // Vertical zoom: a percent 0 to 100 gives the factor 1 / (1 + 7 p / 100)^3.
    void Zoom_Y(double magnification);
    void Zoom_Y_Inc(double step);
    void Zoom_YFactor_(double magnification);
    void Zoom_YPercent_(double percent);
    void Zoom_YReset();
    bool IsYZoom() const { return m_yFactor != 1.0; }
    double GetYPercent() const { return m_yPercent; }
    double GetYFactor() const { return m_yFactor; }

    void ZoomContext_Save();
    void ZoomContext_Restore();
    void ZoomContext_Reset() { m_zoomContext.Reset(); }

    // The magnifier key went down or up; true when the key was used.
    bool OnMagnifyKey(bool down);

    void SetRecordModeDisabled() { SetRecordMode(Plot::CPlotModel::kRecordNone, -1); }
    void SetRecordModeImporting() { SetRecordMode(Plot::CPlotModel::kRecordImporting, -1); }
    void SetRecordModeArm(int32_t note) { SetRecordMode(Plot::CPlotModel::kRecordArmed, note); }
    void SetRecordModeRecording() { SetRecordMode(Plot::CPlotModel::kRecording, -1); }

    void OnEvent(CGraphMouseEvent& event);
    void OnEvent(CGraphCurveEvent& event);
    void OnEvent(CGraphMarkerEvent& event);
    void SyncMarkers(const Project::CStroke* focused, bool dragging);
    void Focus_Selection(double frame, const CKbdModifier_Graph& keys, int32_t enable);
    void ZoomSpecial(const VAudio::SFrmRange& range, int32_t frame, int32_t shift, int32_t dy, int32_t src);
    static bool S_SortStrokes(const SStroke& a, const SStroke& b) { return a.m_start < b.m_start; }

    const std::vector<SStroke>& GetStrokes() const { return m_strokes; }

private:
    enum EDirty : uint32_t { kDirtyCurve = 1, kDirtyOutline = 2, kDirtyDetail = 4, kDirtyAll = 7 };

    void SetRecordMode(Plot::CPlotModel::EGraphRecordMode mode, int32_t value);
    void ResetVerticalZoom();
    void ApplyYPercent(double percent);
    void ResetView();
    // Zooms with the graph frozen, then saves the context and redraws.
    void ZoomFrozen(const std::function<void()>& zoom);
    void ShowPreset(const VAudio::SFrmRange& range, bool resetVertical);
    void EditMarkers(const CGraphMarkerEvent& event);

    CZoomContext m_zoomContext;
    IGraphHandler& m_handler;
    CPnlWaveGraph* m_graph;
    double m_yFactor = 1.0;
    double m_yPercent = 0.0;
    bool m_loopOut = false;
    bool m_fine = false;
    int32_t m_nesting = 0;
    std::unique_ptr<class CGraphFreeze> m_freeze;
    uint32_t m_dirty = kDirtyAll;
    bool m_dragging = false;
    bool m_suppressClick = false;
    bool m_curveDragging = false;
    std::shared_ptr<VAudio::CAThumbStroke> m_thumb;
    VAudio::SFrmRange m_magnifyRange;
    bool m_magnifying = false;
    std::vector<SStroke> m_strokes;
};

} // namespace TabSimple
