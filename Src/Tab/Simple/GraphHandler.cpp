/*
 * Keeps the wave graph of the focused stroke up to date: its curve, the outline of the rendered
 * loop, the markers and the zoom. Changes set bits in m_dirty, and Resolve draws what they ask for
 * and clears them. Pre and Post bracket a group of changes with a freeze that may nest, and the
 * outermost Post resolves before it thaws. Horizontal zoom commands such as ZoomIn and Zoom_Loop
 * end in OnZoomChange, which saves the range for the stroke, picks the level of detail and
 * resolves. When the focus moves, ZoomContext_Restore decides what the graph shows next.
 */
#include "Src/Tab/Simple/GraphHandler.h"

#include "Src/Panel/Graph/GraphModifier.h"
#include "Src/Tab/Simple/GraphFreeze.h"
#include "app/audio/AThumb.h"
#include "app/project/Project.h"
#include "app/project/ProjectOwner.h"
#include "app/singlepage/StrokeMarkers.h"
#include "app/singlepage/StrokeValues.h"

#include <wx/utils.h>
#include <wx/window.h>

#include <algorithm>
#include <cmath>
#include <functional>

using Project::EParamStroke;

namespace TabSimple {

namespace {

// The detailed curve is drawn from this many frames a pixel down.
constexpr double kFineFramesPerPixel = 12.0;
// The magnifier shows this many milliseconds around the pointer.
constexpr int kMagnifyMilliseconds = 200;

// The casts cut towards zero, so -50.5 becomes -50. A range may begin before frame 0, as the
// margins of the zoom presets do.
VAudio::SFrmRange Frames(double first, double end) {
    return {static_cast<int32_t>(first), static_cast<int32_t>(end)};
}

// The change set asked about every zone and stroke, whatever the page's filter chooses: the graph
// shows the regions of all strokes of the file.
Project::CSync AboutAllStrokes(const Project::CSync& sync) {
    Project::CSync all(sync);
    all.Flt_Any(Project::EClass::kZone);
    all.Flt_Any(Project::EClass::kStroke);
    return all;
}

// The focused stroke of the current project, or null.
const Project::CStroke* FocusedStroke() {
    const Project::CProject* project = Project::IProjectOwner::S_GetProject();
    return project && project->Focus_IsValid() ? project->Focus_GetStroke() : nullptr;
}

} // namespace

CGraphHandler::CGraphHandler(IGraphHandler& handler)
    : m_handler(handler), m_graph(handler.GraphHandler_GetGraph()), m_dirty(0) {}

CGraphHandler::~CGraphHandler() = default;

// Drops drag, outline and zoom state left from the project before. Nothing is drawn here.
void CGraphHandler::OnProjectOpen() {
    m_loopOut = false;
    m_fine = false;
    m_dragging = false;
    m_suppressClick = false;
    m_curveDragging = false;
    m_zoomContext.Reset();
}

void CGraphHandler::Close() {
    m_graph->CloseView();
}

bool CGraphHandler::IsSyncGraph(const Project::CSync& changes) {
    const Project::CSync sync = AboutAllStrokes(changes);
    using F = Project::EParamFocus;
    using Z = Project::EParamZone;
    // A stroke parameter missing from this list does not make OnSynchronize touch the graph, so
    // anything newly drawn from a stroke has to be added here.
    static constexpr EParamStroke kStrokeParams[] = {EParamStroke::m_isEnabled,
                                                     EParamStroke::m_start,
                                                     EParamStroke::m_loopEnabled,
                                                     EParamStroke::m_shortLoopEnabled,
                                                     EParamStroke::m_loopStart,
                                                     EParamStroke::m_loopLengthLong,
                                                     EParamStroke::m_loopLengthShort,
                                                     EParamStroke::m_fadeOutEnable,
                                                     EParamStroke::m_fadeOutLength,
                                                     EParamStroke::m_loopXFModeLong,
                                                     EParamStroke::m_loopXFadeLengthLong,
                                                     EParamStroke::m_loopXFadeShort,
                                                     EParamStroke::m_stop,
                                                     EParamStroke::m_end,
                                                     EParamStroke::m_begin};
    return sync[F::m_mediaID] || sync[F::m_strokeID] || sync[F::m_selection] || sync[Z::m_rootKey] ||
           sync[Z::m_isEnabled] || sync[Project::EParamSystem::loopOut] ||
           std::any_of(std::begin(kStrokeParams), std::end(kStrokeParams),
                       [&](EParamStroke p) { return sync[p]; });
}

void CGraphHandler::OnSynchronize(const Project::CStroke* focused, const Project::CSync& changes) {
    const Project::CSync sync = AboutAllStrokes(changes);
    const bool moved = sync[Project::EParamFocus::m_mediaID] || sync[Project::EParamFocus::m_strokeID];
    const bool graph = IsSyncGraph(sync);
    if (graph) {
        // From here to Post the graph stays frozen, so markers, curves and zoom appear in one
        // repaint.
        Pre();
        SyncMarkers(focused, m_dragging);
        if (moved)
            ResetView();
        // Stands after ResetView, which switches m_loopOut off; this block may switch it on again
        // within the same change set. These parameters must also be in the list of IsSyncGraph, or
        // the block is never reached for them.
        static constexpr EParamStroke kOutlineParams[] = {
            EParamStroke::m_start,           EParamStroke::m_loopStart,
            EParamStroke::m_loopLengthLong,  EParamStroke::m_loopEnabled,
            EParamStroke::m_loopLengthShort, EParamStroke::m_loopXFadeLengthLong,
            EParamStroke::m_loopXFModeLong,  EParamStroke::m_loopXFadeShort,
            EParamStroke::m_shortLoopEnabled};
        if (sync[Project::EParamSystem::loopOut] ||
            std::any_of(std::begin(kOutlineParams), std::end(kOutlineParams),
                        [&](EParamStroke p) { return sync[p]; })) {
            const Project::CProject* project = Project::IProjectOwner::S_GetProject();
            m_loopOut = project && project->System_Get(Project::EParamSystem::loopOut).ToBool() && focused &&
                        focused->Get(EParamStroke::m_loopEnabled).ToBool();
            m_dirty |= kDirtyOutline;
        }
    }
    // A move always counts as a graph change too, so this runs between Pre and Post. If the
    // restore zooms, OnZoomChange resolves at once and Post finds nothing left to draw.
    if (moved)
        ZoomContext_Restore();
    if (graph)
        Post();
}

void CGraphHandler::Pre() {
    if (m_nesting++ == 0)
        m_freeze = std::make_unique<CGraphFreeze>(*m_graph);
}

// After two calls of Pre, the first Post only counts down to 1 and the second does the work. A
// Post without a Pre is ignored.
void CGraphHandler::Post() {
    if (m_nesting <= 0 || --m_nesting > 0)
        return;
    // Has to come before the thaw, so that the new curves fall into the same single repaint.
    Resolve();
    m_freeze.reset();
}

void CGraphHandler::Resolve() {
    // In the fine view two curves are drawn, otherwise one. A newly plotted curve also marks the
    // outline if it is shown, so that the block below adds it again.
    if (m_dirty & (kDirtyCurve | kDirtyDetail)) {
        if (const auto data = m_handler.GraphHandler_GetData()) {
            m_graph->PlotCurve(
                data, SCurveAttr(kCurveOrange, kCurveGrey, kCurveZMain, m_fine ? kCurveFirst : kCurveLouder));
            if (m_fine)
                m_graph->AddCurve(data, SCurveAttr(kCurveOrangeDark, kCurveGrey, kCurveZBack, kCurveSecond));
        }
        if (m_loopOut)
            m_dirty |= kDirtyOutline;
    }
    if (m_dirty & kDirtyOutline) {
        // The old outline goes in any case; a new one follows only if it is switched on and there
        // are a stroke and data. Switching it off therefore takes the same path.
        m_graph->RemoveCurve(kCurveZFront);
        const Project::CProject* project = Project::IProjectOwner::S_GetProject();
        const Project::CStroke* stroke = FocusedStroke();
        const auto data = m_loopOut && stroke ? m_handler.GraphHandler_GetData() : nullptr;
        if (data) {
            const double start = StrokeNumber(*stroke, EParamStroke::m_start);
            const double loopStart = StrokeNumber(*stroke, EParamStroke::m_loopStart);
            // The project cannot be null here, because FocusedStroke finds a stroke only through a
            // project.
            m_thumb =
                std::make_shared<VAudio::CAThumbStroke>(*project, *stroke, VAudio::SRenderState(), loopStart);
            SCurveAttr attr(kCurveGrey, kCurveGrey, kCurveZFront, kCurveMergedOutline);
            // The rendered stroke counts its frames from its own start, the graph from the start
            // of the file. With a start of 1000, a loop start of 5000 and a loop length of 2000,
            // the offset is -1000 and the outline runs from 4000 to 6000. The scale is 1 when both
            // sample rates are equal.
            attr.m_frameOffset = static_cast<int32_t>(-start);
            attr.m_outlineFirst = static_cast<int32_t>(loopStart - start);
            attr.m_outlineEnd = static_cast<int32_t>(loopStart - start + ActiveLoopLength(*stroke));
            attr.m_frameScale = m_thumb->GetSampleRate() / data->GetSampleRate();
            m_graph->AddCurve(m_thumb, attr);
        }
    }
    // Cleared whether or not there was data, so a curve that could not be drawn waits until
    // something marks it again.
    m_dirty = 0;
}

// Only marks everything for drawing; the next Resolve does the work.
void CGraphHandler::ResetView() {
    m_loopOut = false;
    m_fine = false;
    m_dirty = kDirtyAll;
}

// The data passed in is not used, since Resolve fetches it from the handler when it draws.
void CGraphHandler::SetGraphData(std::shared_ptr<const VAudio::CAData>) {
    ResetView();
}

void CGraphHandler::SetGraphOutlineEnabled(bool enabled) {
    if (enabled == m_loopOut)
        return;
    m_loopOut = enabled;
    m_dirty |= kDirtyOutline;
}

void CGraphHandler::OnZoomChange() {
    ZoomContext_Save();
    const auto data = m_handler.GraphHandler_GetData();
    if (data && data->GetChannelCount() >= 2) {
        // With 1200 pixels the fine view begins at 14400 shown frames or fewer. The curve is
        // marked only when this limit is crossed, so zooming on one side of it does not plot
        // again.
        const bool fine = m_graph->GetFramesPerPixel() <= kFineFramesPerPixel;
        if (fine != m_fine) {
            m_fine = fine;
            m_dirty |= kDirtyDetail;
        }
    }
    Resolve();
}

void CGraphHandler::Zoom_Media() {
    const auto data = m_handler.GraphHandler_GetData();
    if (!FocusedStroke() || !m_handler.GraphHandler_IsDataValid() || !data)
        return;
    const double length = data->GetLength();
    ShowPreset(Frames(-0.05 * length, length + 0.05 * length), true);
}

void CGraphHandler::Zoom_Sample() {
    if (const Project::CStroke* stroke = FocusedStroke()) {
        // Adds a margin of 5 percent on both sides: a stroke from 1000 to 21000 is shown from 0 to
        // 22000.
        const double s = StrokeNumber(*stroke, EParamStroke::m_start);
        const double e = StrokeNumber(*stroke, EParamStroke::m_stop);
        ShowPreset(Frames(s - 0.05 * (e - s), e + 0.05 * (e - s)), true);
    }
}

void CGraphHandler::Zoom_Start() {
    if (const Project::CStroke* stroke = FocusedStroke()) {
        const double s = StrokeNumber(*stroke, EParamStroke::m_start);
        // For a stroke from 1000 to 21000, d is 1000 and the view runs from about 670 to 1660,
        // with the start a third of the way in. The vertical zoom is kept.
        const double d = 0.05 * (StrokeNumber(*stroke, EParamStroke::m_stop) - s);
        ShowPreset(Frames(s - 0.33 * d, s + 0.66 * d), false);
    }
}

void CGraphHandler::Zoom_Loop() {
    if (const Project::CStroke* stroke = FocusedStroke()) {
        const CStrokeMarkers markers(*stroke, CStrokeMarkers::kForceNone);
        const double b = markers.GetLoopBegin();
        const double l = markers.GetLoopLength();
        // One loop length is shown on either side, so the loop fills the middle third: 5000 with a
        // length of 2000 gives 3000 to 9000.
        ShowPreset(Frames(b - l, b + 2.0 * l), true);
    }
}

void CGraphHandler::ShowPreset(const VAudio::SFrmRange& range, bool resetVertical) {
    ZoomFrozen([&] {
        m_graph->ZoomRange(range);
        if (resetVertical)
            ResetVerticalZoom();
    });
}

void CGraphHandler::ZoomRange(const VAudio::SFrmRange& range) {
    m_graph->ZoomRange(range);
    m_graph->Mouse_ClearSelection();
    OnZoomChange();
}

void CGraphHandler::ZoomIn(double factor) {
    ZoomFrozen([&] { m_graph->ZoomInFactor(factor); });
}

void CGraphHandler::ZoomOut(double factor) {
    ZoomFrozen([&] { m_graph->ZoomOutFactor(factor); });
}

void CGraphHandler::ZoomIn(double factor, int32_t frame) {
    ZoomFrozen([&] { m_graph->ZoomInFactor(factor, frame); });
}

void CGraphHandler::ZoomOut(double factor, int32_t frame) {
    ZoomFrozen([&] { m_graph->ZoomOutFactor(factor, frame); });
}

void CGraphHandler::ZoomFrozen(const std::function<void()>& zoom) {
    {
        // The inner scope ends this freeze before OnZoomChange reads the new range and the frames
        // per pixel.
        CGraphFreeze freeze(*m_graph);
        zoom();
    }
    OnZoomChange();
}

void CGraphHandler::ApplyYPercent(double percent) {
    const double p = std::clamp(percent, 0.0, 100.0);
    // A cubic scale: 0 percent magnifies by 1, 50 percent by about 91 and 100 percent by 512.
    // m_yPercent is left to the callers.
    m_yFactor = 1.0 / std::pow(1.0 + 7.0 * p / 100.0, 3.0);
    m_graph->ZoomY(m_yFactor);
}

void CGraphHandler::ResetVerticalZoom() {
    m_yPercent = 0.0;
    ApplyYPercent(0.0);
}

void CGraphHandler::Zoom_Y_Inc(double step) {
    // The stored percent is clamped as well, so a step back from either end takes effect at once.
    m_yPercent = std::clamp(m_yPercent + step, 0.0, 100.0);
    ApplyYPercent(m_yPercent);
    OnZoomChange();
}

void CGraphHandler::Zoom_Y(double magnification) {
    Zoom_YFactor_(magnification);
    // The inverse of ApplyYPercent, so that the next Zoom_Y_Inc carries on from here: a
    // magnification of 8 has the cube root 2 and gives about 14.3 percent. The magnification must
    // not be 0, as it is also a divisor.
    m_yPercent = (std::cbrt(magnification) * 100.0 - 100.0) / 7.0;
    OnZoomChange();
}

void CGraphHandler::Zoom_YFactor_(double magnification) {
    m_yFactor = 1.0 / magnification;
    m_graph->ZoomY(m_yFactor);
}

void CGraphHandler::Zoom_YPercent_(double percent) {
    ApplyYPercent(percent);
}

void CGraphHandler::Zoom_YReset() {
    ResetVerticalZoom();
}

void CGraphHandler::ZoomContext_Save() {
    if (const Project::CStroke* stroke = FocusedStroke())
        m_zoomContext.Save(*stroke, m_graph->GetFrmRange());
}

void CGraphHandler::ZoomContext_Restore() {
    const Project::CStroke* stroke = FocusedStroke();
    if (!stroke)
        return;
    const VAudio::SFrmRange shown = m_graph->GetFrmRange();
    VAudio::SFrmRange range;
    // With nothing saved the whole file is shown. A view that still suits the stroke stays
    // untouched, otherwise the saved range is brought into sight, and failing that the view goes
    // to the stroke itself.
    if (!m_zoomContext.IsValid())
        Zoom_Media();
    else if (m_zoomContext.IsVisible(*stroke, shown))
        return;
    else if (m_zoomContext.Restore(*stroke, range))
        m_graph->EnsureVisible(range);
    else
        Zoom_Sample();
}

bool CGraphHandler::OnMagnifyKey(bool down) {
    if (down) {
        wxPoint pointer;
        const wxWindow* under = wxFindWindowAtPointer(pointer);
        const auto data = m_handler.GraphHandler_GetData();
        // A repeated press while already magnifying ends here, so m_magnifyRange keeps the range
        // from the first press.
        if (m_magnifying || CKbdModifier_Graph().GetBits() != 0 || !under || under->GetId() != 0 || !data)
            return false;
        m_magnifyRange = m_graph->GetFrmRange();
        // The rate times 0.001 is the number of frames in a millisecond: at 48000 Hz, 9600 frames
        // are 200 ms. A view shorter than that is left alone, and m_magnifying stays false, so the
        // release has nothing to undo.
        const auto shownMs = static_cast<int64_t>(m_magnifyRange.Length() / (data->GetSampleRate() * 0.001));
        if (shownMs >= kMagnifyMilliseconds) {
            m_magnifying = true;
            m_graph->SetSuperZoom(true);
            m_graph->ZoomPosLen(pointer, kMagnifyMilliseconds);
        }
        return true;
    }
    if (!m_magnifying)
        return false;
    m_magnifying = false;
    m_graph->SetSuperZoom(false);
    // Goes back only if the view is still narrower than at the press; if it has been widened in
    // the meantime, it stays.
    if (m_graph->GetFrmRange().Length() < m_magnifyRange.Length())
        ZoomRange(m_magnifyRange);
    return true;
}

void CGraphHandler::SetRecordMode(Plot::CPlotModel::EGraphRecordMode mode, int32_t value) {
    CGraphFreeze freeze(*m_graph);
    // The saved zoom is dropped whenever the mode changes, on entering and on leaving recording.
    // The freeze covers all the span changes below.
    m_zoomContext.Reset();
    m_graph->SetRecordMode(mode, value);
    const bool recording = mode != Plot::CPlotModel::kRecordNone;
    m_graph->SetYSpan(recording ? kSpanY1 : kSpanYAll, true);
    m_graph->SetXSpan(recording ? kSpanX20s : kSpanXAll);
    m_graph->SetXSpan(SAnchor(0, 0.0));
    m_graph->Update();
}

} // namespace TabSimple
