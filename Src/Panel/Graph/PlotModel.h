#pragma once

#include "Src/Panel/Graph/Curve.h"
#include "Src/Panel/Graph/Grid.h"
#include "Src/Panel/Graph/Marker.h"
#include "Src/Panel/Graph/PlotHost.h"
#include "app/audio/AData.h"
#include "app/audio/Types.h"

#include <wx/colour.h>
#include <wx/gdicmn.h>

#include <memory>
#include <vector>

class wxDC;

// What an owner paints over a plot last, in every paint of a plot that shows data.
class IPlotDecorator {
public:
    virtual ~IPlotDecorator() = default;
    virtual void DecoratePlot(wxDC& dc, const wxRect& firstStrip, unsigned phase) = 0;
};

namespace Plot {

// Everything the waveform plot shows, without its window: the strip layout, the
// mapping between frames, levels and pixels, the curves, grid items and markers
// with their rendering (put off while frozen or locked) and the repaint requests.
// The window that holds it asks for repaints through RequestRepaint. Main thread only.
class CPlotModel : public IHost {
public:
    enum ERefresh : int {
        kRefreshPlayPos = 0,
        kRefreshAll = 1,
    };
    enum EGraphRecordMode : int {
        kRecordNone = 0,
        kRecordImporting = 1,
        kRecordArmed = 2,
        kRecording = 3,
    };
    // Whether a repaint was asked for since the last paint, and the highest level asked.
    struct SPaintOpt {
        bool pending = false;
        int level = kRefreshAll;
    };
    using CMarkerList = std::vector<std::unique_ptr<CMarker>>;

    static constexpr int kRulerHeight = 20;
    static constexpr int kTopSpace = 60;
    static constexpr int kBottomSpace = 48;

    CPlotModel();
    ~CPlotModel() override;
    CPlotModel(const CPlotModel&) = delete;
    CPlotModel& operator=(const CPlotModel&) = delete;

    // The client size changed: a new height re-lays the strips vertically, then a new width horizontally.
    void Size_Apply(const wxSize& client);
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }

    void SetDecorator(IPlotDecorator* decorator) { m_decorator = decorator; }
    void SetBackground(const wxColour& colour) { m_background = colour; }
    const wxColour& GetBackground() const { return m_background; }
    void CloseView();
    bool IsEmpty() const { return m_empty; }

    void SetFrmRange(const VAudio::SFrmRange& range);
    void SetLvlRange(const VAudio::SLvlRange& range);
    const VAudio::SFrmRange& GetFrmRange() const override { return m_frmRange; }
    const VAudio::SLvlRange& GetLvlRange() const { return m_lvlRange; }
    int Frame2Coord(int frame) const override;
    int Coord2Frame(int x) const override;
    int Level2Coord(unsigned strip, float level) const override;
    int Mid2Frame() const;
    double GetFramesPerPixel() const { return m_framesPerPixel; }
    CPosition GetCPosition(wxPoint point) const;
    void ResolveX();
    void ResolveY();
    unsigned Strip_GetCount() const { return m_stripCount; }
    const wxRect& Strip_GetInnerArea(unsigned strip) const { return m_strips[strip < 2 ? strip : 1]; }
    const wxSize& GetChannelArea() const { return m_channelArea; }
    int GetRulerHeight() const { return kRulerHeight; }
    int GetTopSpace() const { return kTopSpace; }
    int GetBottomSpace() const { return kBottomSpace; }

    void Freeze_() { ++m_freezeCount; }
    void Thaw_();
    bool IsFrozen() const { return m_freezeCount > 0; }
    void Lock() { m_locked = true; }
    void UnLock();
    bool IsLocked() const { return m_locked; }
    void Refresh(ERefresh level);
    const SPaintOpt& GetPaintOpt() const { return m_paintOpt; }
    // A paint begins: the requests so far are answered.
    void PaintStarted() { m_paintOpt = SPaintOpt(); }

    void Curve_Add(const std::shared_ptr<const VAudio::CAData>& data, const SCurveAttr& attr);
    void Curve_Remove(ECurveZPos zPos);
    void Curve_Clear();
    void Curve_Render(CCurve& curve);
    void Curve_RenderAll();
    const std::vector<std::unique_ptr<CCurve>>& GetCurves() const { return m_curves; }

    void GridFrm_Add(int frame, const wxString& label);
    void GridFrm_Unit(int frame, const wxString& label);
    void GridFrm_Show(bool show) { m_frmGridShown = show; }
    bool GridFrm_IsShown() const { return m_frmGridShown; }
    void GridFrm_Clear() { m_frmGrids.clear(); }
    void GridLvl_Add(float level, const wxString& label);
    void GridLvl_Clear() { m_lvlGrids.clear(); }
    void Grid_RenderX();
    void Grid_RenderY();
    const std::vector<std::unique_ptr<CFrmGrid>>& GetFrmGrids() const { return m_frmGrids; }
    const std::vector<std::unique_ptr<CLvlGrid>>& GetLvlGrids() const { return m_lvlGrids; }

    CMarker* Marker_Add(EMarkerType type);
    CMarker* Marker_Add(EMarkerType type, int frame);
    CMarker* Marker_Add(EMarkerType type, const VAudio::SFrmRange& range);
    CMarker* Marker_AddCustom(const VAudio::SFrmRange& range, const SCustomStyle& style,
                              const SCustomAttr& attr, bool onTop);
    CMarker* Marker_Move(EMarkerType type, int frame);
    CMarker* Marker_Move(EMarkerType type, const VAudio::SFrmRange& range);
    void Marker_SetLimit(EMarkerType type, const VAudio::SFrmRange& limit);
    bool Marker_GetRange(EMarkerType type, VAudio::SFrmRange* out) const;
    CMarkerList::iterator Marker_Find(EMarkerType type);
    CMarkerList::const_iterator Marker_Find(EMarkerType type) const;
    void Marker_Remove(EMarkerType type);
    void Marker_Clear();
    void Marker_Show(bool show);
    bool Marker_IsShown() const { return m_markersShown; }
    void Marker_UpdateCustomStart(int strokeId, int frame);
    void Marker_Render(CMarker& marker);
    void Marker_RenderAll();
    const CMarkerList& GetMarkers() const { return m_markers; }

    void SetRecordMode(EGraphRecordMode mode, int note);
    EGraphRecordMode GetRecordMode() const { return m_recordMode; }
    bool IsRecordMode() const { return m_recordMode != kRecordNone; }
    int GetRecordNote() const { return m_recordNote; }
    void EnableHelpText(bool enable) { m_helpTextEnabled = enable; }
    bool IsHelpTextEnabled() const { return m_helpTextEnabled; }
    IPlotDecorator* GetDecorator() const { return m_decorator; }

    // The copy of a marker being dragged, painted over the markers of the list; null
    // when no marker is dragged.
    const CMarker* GetDragMarker() const { return m_dragMarker; }
    // The x of the mouse position line, or -1 when none is shown.
    int GetMouseLineX() const { return m_mouseLineX; }

protected:
    // The window repaints everything at its next paint.
    void RefreshAllRequested() { m_paintOpt = {true, kRefreshAll}; }
    // The first repaint request since the last paint: the window is to paint itself again.
    virtual void RequestRepaint() = 0;
    // The mapping between frames and pixels, or whether the plot is empty, changed.
    virtual void MappingChanged() {}
    void SetDragMarker(const CMarker* marker) { m_dragMarker = marker; }
    void SetMouseLineX(int x) { m_mouseLineX = x; }

private:
    void Strip_Layout();
    CMarker* _Marker_Add(EMarkerType type, const VAudio::SFrmRange& range);
    CMarker* _Marker_Move(EMarkerType type, const VAudio::SFrmRange& range);
    void SortMarkers();

    bool m_empty = true;
    int m_freezeCount = 0;
    bool m_locked = false;
    bool m_pendingMarkers = false;
    bool m_pendingGridX = false;
    bool m_pendingGridY = false;
    bool m_pendingCurves = false;
    bool m_pendingAll = false;
    unsigned m_stripCount = 1;
    int m_width = 10;
    int m_height = 10;
    wxSize m_stripSize{0, 0};
    wxSize m_channelArea{0, 0};
    wxRect m_strips[2];
    VAudio::SFrmRange m_frmRange;
    double m_framesPerPixel = 10.0;
    VAudio::SLvlRange m_lvlRange;
    std::vector<std::unique_ptr<CFrmGrid>> m_frmGrids;
    std::vector<std::unique_ptr<CLvlGrid>> m_lvlGrids;
    std::vector<std::unique_ptr<CCurve>> m_curves;
    bool m_markersShown = true;
    bool m_frmGridShown = false;
    CMarkerList m_markers;
    bool m_helpTextEnabled = true;
    EGraphRecordMode m_recordMode = kRecordNone;
    int m_recordNote = -1;
    SPaintOpt m_paintOpt;
    wxColour m_background;
    IPlotDecorator* m_decorator = nullptr;
    const CMarker* m_dragMarker = nullptr;
    int m_mouseLineX = -1;
};

} // namespace Plot
