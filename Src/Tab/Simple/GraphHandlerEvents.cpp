/*
 * Turns the graph's mouse, wheel, waveform-drag and marker-drag events into project changes, and
 * redraws the markers from the project. SyncMarkers goes from project to graph and refills
 * m_strokes, the region list that Focus_Selection reads for range selection and EditMarkers
 * patches during a start drag. A marker drag runs start, moves, stop or end: start removes the
 * dragged marker, moves and stop go through EditMarkers, and end puts the markers back.
 * m_dragging, m_curveDragging and m_suppressClick carry state between events, so that the mouse
 * release closing a drag is not also taken as a click.
 */
#include "Src/Panel/Graph/GraphEvents.h"
#include "Src/Tab/Simple/GraphFreeze.h"
#include "Src/Tab/Simple/GraphHandler.h"
#include "app/controls/skin/Colour.h"
#include "app/controls/skin/Skin.h"
#include "app/project/NoteNames.h"
#include "app/project/Project.h"
#include "app/project/ProjectOwner.h"
#include "app/project/UndoHandler.h"
#include "app/singlepage/StrokeEditPtr.h"
#include "app/singlepage/StrokeValues.h"

#include <wx/brush.h>
#include <wx/pen.h>

#include <algorithm>
#include <cmath>

using Project::EParamStroke;

namespace TabSimple {

namespace {

// The start marker and the loop keep this many frames apart.
constexpr int32_t kStartLoopDistance = 92;
// Wheel steps zoom by these factors: finer for the phased scrolling of a trackpad.
constexpr double kWheelStepPhased = 1.1;
constexpr double kWheelStep = 1.25;
constexpr double kSelectedDarker = 0.7;

// Pins the skin's numbering of these colours: if the enumerators are renumbered, the build stops
// here and the colours on the graph do not change unnoticed.
static_assert(kColorSurface2 == 5 && kColorMarker == 8 && kColorMarkerRecord == 9 &&
              kColorKbdFocusHeader == 10 && kColorWidgetEdge == 50);

bool StrokeFlag(const Project::CStroke& stroke, EParamStroke p) {
    return stroke.Get(p).ToBool();
}

// Truncates toward zero and does not round: 4410.9 gives 4410. Clicks and stroke positions both
// pass through here before the hit test, so they are compared as whole frames.
int32_t Whole(double frame) {
    return static_cast<int32_t>(frame);
}

// The frame where the active loop ends: a loop that starts at 1000 with an active length of 200
// ends at 1200.
double LoopEnd(const Project::CStroke& stroke) {
    return StrokeNumber(stroke, EParamStroke::m_loopStart) + ActiveLoopLength(stroke);
}

// The loop's cross-fade length; a short loop keeps it as a whole percentage of its length.
double CrossFade(const Project::CStroke& stroke) {
    // For a short loop, 25 percent of a length of 200 gives 25 * 200 / 100.0 = 50 frames. Dividing
    // by 100.0 keeps the fraction, which the caller truncates.
    if (StrokeFlag(stroke, EParamStroke::m_shortLoopEnabled))
        return stroke.Get(EParamStroke::m_loopXFadeShort).ToInt() *
               StrokeNumber(stroke, EParamStroke::m_loopLengthShort) / 100.0;
    return StrokeNumber(stroke, EParamStroke::m_loopXFadeLengthLong);
}

bool IsFromMedia(const Project::CStroke& stroke, int32_t mediaId) {
    return stroke.Get(EParamStroke::m_fileID).ToInt() == mediaId;
}

} // namespace

// Rebuilds the markers and regions from the project's values. With dragging set, the draggable
// start, loop and stop markers are not added again, so the one under the mouse is left alone,
// while cross-fades, fade-out and regions still follow the values.
void CGraphHandler::SyncMarkers(const Project::CStroke* focused, bool dragging) {
    Project::CProject* project = Project::IProjectOwner::S_GetProject();
    if (!focused || !project) {
        // Nothing focused (while recording, for one): no stroke is shown.
        for (EMarkerType type : {kMarkerLoopXFade, kMarkerXFadeLine, kMarkerStartFlag, kMarkerStartStop,
                                 kMarkerLoopStop, kMarkerFadeOut, kMarkerStroke})
            m_graph->Marker_Remove(type);
        // The list has to go with the markers, since range selection would otherwise pick strokes
        // that are no longer drawn.
        m_strokes.clear();
        return;
    }
    const auto data = m_handler.GraphHandler_GetData();
    // Without audio data the length is 0, which makes the upper limit of the markers below 0 as
    // well.
    const int32_t length = data ? data->GetLength() : 0;
    const int32_t s = Whole(StrokeNumber(*focused, EParamStroke::m_start));
    const int32_t lb = Whole(StrokeNumber(*focused, EParamStroke::m_loopStart));
    const int32_t le = Whole(LoopEnd(*focused));
    const int32_t e = Whole(StrokeNumber(*focused, EParamStroke::m_stop));
    const bool recording = m_graph->GetRecordMode() == Plot::CPlotModel::kRecording;
    // Passes the range as its own limits, which leaves the marker no room to move; used for the
    // cross-fade displays.
    const auto addFixed = [this](EMarkerType type, VAudio::SFrmRange range) {
        m_graph->Marker_Add(type, range, range);
    };

    for (EMarkerType type : {kMarkerLoopXFade, kMarkerXFadeLine, kMarkerFadeOut})
        m_graph->Marker_Remove(type);
    // A looped stroke shows a start flag plus a loop marker, an unlooped one a single
    // start-to-stop marker. Each branch removes the other's markers, so switching the loop on or
    // off leaves none behind.
    if (StrokeFlag(*focused, EParamStroke::m_loopEnabled)) {
        m_graph->Marker_Remove(kMarkerStartStop);
        if (!dragging) {
            // The two limits keep the markers apart from both sides. With s = 100 and lb = 1000,
            // the flag may go up to 908 and the loop marker down to 192.
            m_graph->Marker_Add(kMarkerStartFlag, {s, s}, {0, lb - kStartLoopDistance});
            m_graph->Marker_Add(kMarkerLoopStop, {lb, le}, {s + kStartLoopDistance, length});
        }
        // One cross-fade length is drawn twice, before the loop start and before the loop end. A
        // length below one frame truncates to 0 and draws nothing.
        if (const int32_t x = Whole(CrossFade(*focused)); x > 0) {
            addFixed(kMarkerLoopXFade, {lb - x, lb});
            addFixed(kMarkerXFadeLine, {le - x, le});
        }
    } else {
        m_graph->Marker_Remove(kMarkerStartFlag);
        m_graph->Marker_Remove(kMarkerLoopStop);
        // While recording, no start and stop handles are put on the stroke.
        if (!dragging && !recording)
            m_graph->Marker_Add(kMarkerStartStop, {s, e}, {0, length});
        // The fade is measured back from the stop: with a stop at 5000 and a length of 800 the
        // marker covers 4200 to 5000.
        const double fadeOut = StrokeNumber(*focused, EParamStroke::m_fadeOutLength);
        if (StrokeFlag(*focused, EParamStroke::m_fadeOutEnable) && Whole(fadeOut) > 0)
            m_graph->Marker_Add(kMarkerFadeOut, {Whole(e - fadeOut), e}, {0, length});
    }

    m_graph->Marker_Remove(kMarkerStroke);
    m_strokes.clear();
    const wxColour& body = CSkin::GetColor(recording ? kColorMarkerRecord : kColorMarker);
    const wxBrush brush(body, wxBRUSHSTYLE_SOLID);
    const wxPen pen(body, 1, wxPENSTYLE_SOLID);
    const wxColour& third = CSkin::GetColor(kColorWidgetEdge);
    const int32_t mediaId = project->Focus_GetMediaId();
    for (auto zone = project->Zone_CBegin(); zone != project->Zone_CEnd(); ++zone) {
        const wxString note = Utilities::GetNoteName(zone->Get(Project::EParamZone::m_rootKey).ToInt());
        int number = 0;
        for (auto stroke = zone->Stroke_CBegin(); stroke != zone->Stroke_CEnd(); ++stroke) {
            // Counted before the media check, so the number is the stroke's place in its zone. If
            // the first and third strokes come from this file and the second does not, the graph
            // shows "Sample 1" and "Sample 3".
            ++number;
            if (!IsFromMedia(**stroke, mediaId))
                continue;
            const int32_t id = stroke->GetId();
            const int32_t first = Whole(StrokeNumber(**stroke, EParamStroke::m_start));
            // A looped stroke's region ends at its loop end, not at its stop value.
            const int32_t end = Whole(StrokeFlag(**stroke, EParamStroke::m_loopEnabled)
                                          ? LoopEnd(**stroke)
                                          : StrokeNumber(**stroke, EParamStroke::m_stop));
            // A stroke in a disabled zone is drawn as disabled even if its own flag is on.
            const bool enabled = zone->Get(Project::EParamZone::m_isEnabled).ToBool() &&
                                 StrokeFlag(**stroke, EParamStroke::m_isEnabled);
            const bool selected = project->Focus_Selection_Contains(Project::CFocus::kStrokes, id);
            // Enabled and disabled strokes use the same colours in swapped places: the surface
            // colour comes first when enabled and second when disabled, and the other place shows
            // whether the stroke is selected.
            const EColor firstIndex =
                enabled ? kColorSurface2 : (selected ? kColorKbdFocusHeader : kColorWidgetEdge);
            const EColor secondIndex =
                enabled ? (selected ? kColorKbdFocusHeader : kColorWidgetEdge) : kColorSurface2;
            wxColour firstColour = CSkin::GetColor(firstIndex);
            wxColour secondColour = CSkin::GetColor(secondIndex);
            // Kind is 3 for the focused stroke, 2 for another selected one, 1 for an unselected
            // one in the focused zone and 0 for the rest. Focus is tested first, so a stroke both
            // focused and selected gets 3 and is not darkened.
            int kind = 0;
            if (id == focused->GetId()) {
                kind = 3;
            } else if (!selected) {
                kind = zone->GetId() == project->Focus_GetZoneId() ? 1 : 0;
            } else {
                kind = 2;
                firstColour = G_Darker(firstColour, kSelectedDarker);
                // When disabled, the second colour is the surface colour and keeps its brightness.
                if (enabled)
                    secondColour = G_Darker(secondColour, kSelectedDarker);
            }
            const wxString take = wxString::Format("Sample %d", number);
            m_graph->Marker_AddStroke(first, end, SCustomStyle{brush, pen, third, firstColour, secondColour},
                                      SCustomAttr{note, take, kind, enabled, selected, id}, false);
            m_strokes.push_back({id, first, end});
        }
    }
    // The project is walked zone by zone, so the list needs sorting by start. Regions with equal
    // starts may come out in either order.
    std::sort(m_strokes.begin(), m_strokes.end(), S_SortStrokes);
}

// Finds the stroke at the frame and then toggles it, selects a range or focuses it, depending on
// the keys. Both ends of a stroke count as inside, and where strokes overlap the first in zone
// order wins. A click that hits nothing clears the selection and leaves the focus call out.
void CGraphHandler::Focus_Selection(double frame, const CKbdModifier_Graph& keys, int32_t enable) {
    Project::CProject* project = Project::IProjectOwner::S_GetProject();
    if (!project)
        return;
    const int32_t f = Whole(frame);
    const int32_t mediaId = project->Focus_GetMediaId();
    const Project::CStroke* hit = nullptr;
    for (auto zone = project->Zone_CBegin(); zone != project->Zone_CEnd() && !hit; ++zone)
        for (auto stroke = zone->Stroke_CBegin(); stroke != zone->Stroke_CEnd() && !hit; ++stroke)
            if (IsFromMedia(**stroke, mediaId) && Whole(StrokeNumber(**stroke, EParamStroke::m_start)) <= f &&
                f <= Whole(StrokeNumber(**stroke, EParamStroke::m_stop)))
                hit = *stroke;
    if (!hit) {
        project->Focus_Selection_Clear();
        return;
    }
    const auto mode = static_cast<Project::CProject::EStrokeEnable>(enable);
    const Project::CStroke* focused = project->Focus_IsValid() ? project->Focus_GetStroke() : nullptr;
    Project::CScopedAccess access(*project, Project::ESyncEvent::kPost);
    if (keys.Selection_IsToggle()) {
        m_handler.GraphHandler_OnSelectionToggle(hit->GetId());
    } else if (keys.Selection_IsRange() && focused) {
        // Selects what overlaps the span between the focused stroke's start and the click, in
        // either direction. With a start of 1000 and a click at 5000, a region from 4800 to 6000
        // is taken, while one that ends at exactly 1000 is not.
        const double g = StrokeNumber(*focused, EParamStroke::m_start);
        const int32_t lo = Whole(std::min(g, frame));
        const int32_t hi = Whole(std::max(g, frame));
        const int32_t focusedId = focused->GetId();
        std::vector<int32_t> ids{focusedId};
        for (const SStroke& region : m_strokes)
            if (region.m_start < hi && region.m_end > lo && region.m_id != focusedId)
                ids.push_back(region.m_id);
        // The ids are complete before the selection is touched. The focus is then set to the
        // stroke that had it, so it remains the anchor for the next range click.
        project->Focus_Selection_Clear();
        project->Focus_Selection_Set(Project::CFocus::kStrokes, ids);
        project->Focus_SetStroke(focusedId, mode);
    } else {
        // Clicking inside an existing selection keeps it, so the focus can move among the selected
        // strokes. A range click with nothing focused also ends up here.
        if (!project->Focus_Selection_Contains(Project::CFocus::kStrokes, hit->GetId()))
            project->Focus_Selection_Clear();
        project->Focus_SetStroke(hit->GetId(), mode);
    }
}

void CGraphHandler::OnEvent(CGraphMouseEvent& event) {
    Project::CProject* project = Project::IProjectOwner::S_GetProject();
    const double step = event.phased ? kWheelStepPhased : kWheelStep;
    switch (event.action) {
    case CGraphMouseEvent::kRightDown:
        if (project) {
            // Handled at once, so that the context menu already sees the new focus.
            Project::CScopedAccess access(*project, Project::ESyncEvent::kProcess);
            const Project::CStroke* focused = project->Focus_IsValid() ? project->Focus_GetStroke() : nullptr;
            // A right click within the focused stroke keeps the focus, even where another stroke
            // overlaps it. The modifiers are left out, so the click cannot toggle or extend the
            // selection.
            if (focused && (event.mediaPos < StrokeNumber(*focused, EParamStroke::m_start) ||
                            event.mediaPos > StrokeNumber(*focused, EParamStroke::m_stop)))
                Focus_Selection(event.mediaPos, CKbdModifier_Graph(CKbdModifier_Graph::kNone), 1);
        }
        // Comes after the block above, so the project access has already ended when the menu is
        // requested. Without a project the request is still made.
        m_handler.GraphHandler_ShowContextMenu(event.mediaPos);
        break;
    case CGraphMouseEvent::kLeftUp:
        // Checks both flags because the release can arrive while the waveform drag is still on or
        // after its end event. The suppression holds for one release and is cleared below.
        if (!m_suppressClick && !m_curveDragging && event.markerType == 0)
            Focus_Selection(event.mediaPos, event.modifiers, 1);
        m_suppressClick = false;
        break;
    case CGraphMouseEvent::kWheelUp:
        // The step is a factor for the horizontal zoom around the pointer's frame, but a signed
        // amount for the vertical one: 1.25 from a wheel, 1.1 from phased scrolling.
        if (event.modifiers.ScrollWheel_IsYZoom())
            Zoom_Y_Inc(-step);
        else
            ZoomOut(step, event.frame);
        break;
    case CGraphMouseEvent::kWheelDown:
        if (event.modifiers.ScrollWheel_IsYZoom())
            Zoom_Y_Inc(step);
        else
            ZoomIn(step, event.frame);
        break;
    case CGraphMouseEvent::kDoubleClick:
        if (event.markerType == kMarkerStroke)
            Focus_Selection(event.mediaPos, CKbdModifier_Graph(CKbdModifier_Graph::kNone), 0);
        break;
    default:
        break;
    }
}

void CGraphHandler::OnEvent(CGraphCurveEvent& event) {
    if (!Project::IProjectOwner::S_GetProject() || !Project::IProjectOwner::S_GetProject()->Focus_IsValid())
        return;
    switch (event.phase) {
    case kDragStart:
        // Set by the first move, not by the press, so pressing and releasing without movement
        // still counts as a click.
        m_curveDragging = false;
        break;
    case kDragMove:
    case kDragStop:
        m_curveDragging = true;
        ZoomSpecial(event.frmRangeAtStart, event.startFrame, event.frameShift, event.yStep,
                    event.phase == kDragStop ? 1 : 0);
        break;
    case kDragEnd:
        // The release that ends a waveform drag is no click.
        m_suppressClick = m_suppressClick || m_curveDragging;
        m_curveDragging = false;
        break;
    default:
        break;
    }
}

// Applies one step of a waveform drag. The horizontal part starts from the range passed in, which
// the drag events take from the drag's beginning, while dy adds to the running vertical
// percentage.
void CGraphHandler::ZoomSpecial(const VAudio::SFrmRange& range, int32_t frame, int32_t shift, int32_t dy,
                                int32_t src) {
    {
        CGraphFreeze freeze(*m_graph);
        m_graph->ZoomSpecial(range, frame, shift, 1.0);
        if (dy != 0) {
            // Ten units of dy make one percent, with the sign reversed: a dy of 25 lowers the
            // percentage by 2.5.
            m_yPercent += -dy / 10.0;
            ApplyYPercent(m_yPercent);
        }
        OnZoomChange();
    }
    // During the moves the percentage may run below 0, so an overshoot has to be dragged back
    // before it rises above 0 again. The stop event passes src 1 and ends that.
    if (src == 1 && m_yPercent < 0.0)
        m_yPercent = 0.0;
}

void CGraphHandler::OnEvent(CGraphMarkerEvent& event) {
    Project::CProject* project = Project::IProjectOwner::S_GetProject();
    const bool focusValid = project && project->Focus_IsValid();
    switch (event.phase) {
    case kDragStart:
        m_dragging = true;
        // The stored marker goes away for the length of the drag; the sync at kDragEnd adds it
        // again at the project's values.
        m_graph->Marker_Remove(static_cast<EMarkerType>(event.markerType));
        return;
    case kDragEnd:
        m_dragging = false;
        if (focusValid) {
            CGraphFreeze freeze(*m_graph);
            SyncMarkers(project->Focus_GetStroke(), false);
        }
        return;
    case kDragMove:
    case kDragStop:
        if (focusValid)
            EditMarkers(event);
        break;
    default:
        return;
    }
    if (event.phase == kDragStop) {
        // Both lines depend on their place: EditMarkers above needs m_dragging still set to hold
        // back its own undo step, and the click suppression copies it before it is cleared. The
        // undo point below then covers the whole drag.
        m_suppressClick = m_dragging;
        m_dragging = false;
        if (CUndoHandler::S_Get())
            CUndoHandler::S_Get()->AddUndoPoint();
    }
}

// Expects an open project with a valid focus, which OnEvent checks before the call; neither is
// tested here.
void CGraphHandler::EditMarkers(const CGraphMarkerEvent& event) {
    Project::CProject& project = *Project::IProjectOwner::S_GetProject();
    const Project::CStroke& focused = *project.Focus_GetStroke();
    const bool released = event.phase == kDragStop;
    // Until the release, dragging the start flag changes just the drawn region and its copy in
    // m_strokes, not the project. The list is sorted again because the new start can pass another
    // region's.
    if (event.markerType == kMarkerStartFlag && !released) {
        m_graph->Marker_UpdateStrokeStart(focused.GetId(), event.range.m_first);
        for (SStroke& region : m_strokes)
            if (region.m_id == focused.GetId())
                region.m_start = event.range.m_first;
        std::sort(m_strokes.begin(), m_strokes.end(), S_SortStrokes);
        return;
    }
    if (event.markerType != kMarkerLoopStop && event.markerType != kMarkerStartStop &&
        event.markerType != kMarkerStartFlag)
        return;
    // Loop edits snap unless the system's loopQuant setting is 0 or the modifier key asks for
    // exact positions.
    const bool exact = project.System_Get(Project::EParamSystem::loopQuant).ToInt() == 0 ||
                       event.modifiers.Marker_IsLoopModeExact();
    CStrokeEditPtr edit(project, focused, m_handler.GraphHandler_GetData(),
                        exact ? CStrokeEditPtr::kLoopExact : CStrokeEditPtr::kLoopSnap,
                        m_dragging ? CStrokeEditPtr::kUndoInhibit : CStrokeEditPtr::kUndoNormal,
                        CStrokeMarkers::kForceNone);
    // A loop marker's range holds loop begin and stop, a start-stop marker's holds start and stop.
    // The start flag is a single position, so its end is not written as a stop.
    if (event.markerType == kMarkerLoopStop) {
        edit->SetLoopBegin(event.range.m_first);
        edit->SetStop(event.range.m_end);
    } else {
        edit->SetStart(event.range.m_first);
        if (event.markerType == kMarkerStartStop)
            edit->SetStop(event.range.m_end);
    }
    // Reported once at the release, although loop and start-stop drags edit the stroke on every
    // move.
    if (released)
        m_handler.GraphHandler_MarkerUpdated();
}

} // namespace TabSimple
