/*
 * Turns the mouse on a plot into graph events. OnMouse receives each mouse event and leads a
 * left-button gesture through start, drag, stop and abort, with m_drag holding its state and the
 * mode being kDragIdle in between. A press that finds a draggable region, or starts a selection,
 * moves a copy of that region and sends marker events; any other press drags the waveform and
 * sends curve events. Stopping reports the result, while aborting releases the capture and clears
 * the state, so it has to come last. In record mode no graph event goes out.
 */
#include "Src/Panel/Graph/PnlWavePlot.h"

#include "Src/Panel/Graph/PlotScale.h"
#include "Src/Panel/Graph/WheelPhase.h"

#include <cmath>
#include <cstdlib>

using Plot::CMarkerRegion;
using Plot::CPosition;

namespace {

constexpr double kWheelFactor = 5.0;
constexpr double kPhasedWheelFactor = 2.0;

// In pixels, cut to a whole number: scale 1 gives 2, scale 1.5 gives 3.
int DragThreshold() {
    return static_cast<int>(2 * Plot::S_GetScale());
}

} // namespace

void CPnlWavePlot::Mouse_EnablePosition(bool enable) {
    if (enable == m_drag.mousePosEnabled)
        return;
    m_drag.mousePosEnabled = enable;
    Refresh(kRefreshAll);
}

void CPnlWavePlot::Mouse_EnableSelection(bool enable) {
    if (enable == m_drag.selectionEnabled)
        return;
    m_drag.selectionEnabled = enable;
    Refresh(kRefreshAll);
}

// Only switching off repaints, to take the line away; after switching on, the line appears with
// the next paint.
void CPnlWavePlot::Hack_KeepMousePosCursor(bool keep) {
    const bool was = m_drag.keepMousePos;
    m_drag.keepMousePos = keep;
    if (was && !keep)
        Refresh(kRefreshAll);
}

// Returns null while a gesture is under way. The end of any gesture removes the selection marker,
// so one set in the middle would not last.
Plot::CMarker* CPnlWavePlot::Mouse_SetSelection(const VAudio::SFrmRange& range) {
    if (m_drag.mode != kDragIdle)
        return nullptr;
    return Marker_Add(kMarkerSelection, range);
}

void CPnlWavePlot::Mouse_ClearSelection() {
    if (m_drag.mode == kDragIdle)
        Marker_Remove(kMarkerSelection);
}

// The flag has to change before the cursor: with it still set, the request for the arrow would be
// turned back into the magnifier.
void CPnlWavePlot::SetSuperZoom(bool on) {
    m_superZoom = on;
    Mouse_SetCursor(on ? kCursorMagnifier : kCursorArrow);
}

// In super zoom the magnifier takes the place of the arrow, so the other methods can ask for the
// arrow without knowing the mode.
void CPnlWavePlot::Mouse_SetCursor(ECursor cursor) {
    if (cursor == kCursorArrow && m_superZoom)
        cursor = kCursorMagnifier;
    if (cursor == m_cursor)
        return;
    // Recorded even without a skin, so Mouse_GetCursor then reports the cursor asked for although
    // the window's own has not changed.
    m_cursor = cursor;
    if (CSkin::S_Get())
        SetCursor(CSkin::GetCursor(cursor));
}

// The plot keeps ownership; the pointer is valid only until the gesture ends, when
// Mouse_AbortDragging deletes the copy. It is null during a waveform drag.
const CMarkerRegion* CPnlWavePlot::Mouse_GetDragRegion() const {
    return m_drag.mode != kDragIdle ? m_drag.region.get() : nullptr;
}

// Writes only anchor.y and leaves anchor.x to the caller. The anchor is the top of the first strip
// unless a start or stop region is hit, which puts it at the offset of its flag.
int CPnlWavePlot::GetHelpTextId(const wxPoint& point, wxPoint& anchor) const {
    anchor.y = Strip_GetInnerArea(0).y;
    if (GetCurves().empty())
        return 16000;
    const CPosition position = GetCPosition(point);
    if (const CMarkerRegion* region = _Region_Find(position, kFindAt, Plot::kHitAny)) {
        const EMarkerType type = region->GetMarkerType();
        switch (region->GetRegionType()) {
        case Plot::kRegionStop:
            anchor.y = region->GetFlagOffsetY();
            return 16003;
        case Plot::kRegionStart:
            anchor.y = region->GetFlagOffsetY();
            if (type == kMarkerStartFlag || type == kMarkerStartStop)
                return 16001;
            if (type == kMarkerLoopStop)
                return 16005;
            break;
        case Plot::kRegionBody:
            if (type == kMarkerLoopStop)
                return 16009;
            break;
        }
    }
    // Also reached by a hit that has no text of its own. After such a hit on a start region the
    // comparison is with its flag offset, no longer with the top of the strip.
    return point.y < anchor.y ? 16000 : 16007;
}

CPosition CPnlWavePlot::Mouse_QuantizePosition(const CPosition& position) const {
    CPosition snapped = position;
    snapped.x = Plot::S_SnapX(position.x, GetFramesPerPixel());
    return snapped;
}

// Without a curve or its data the frame number itself is returned.
double CPnlWavePlot::MediaPos(int frame) const {
    const auto& curves = GetCurves();
    if (curves.empty() || !curves.front()->GetData())
        return frame;
    return curves.front()->GetData()->Virtual2MediaPos(frame);
}

// The handlers run before this returns, so they may already have changed the plot when the caller
// goes on. False also means that record mode held the event back.
bool CPnlWavePlot::EmitEvent(wxCommandEvent& event) {
    if (IsRecordMode())
        return false;
    event.SetEventObject(this);
    return GetEventHandler()->ProcessEvent(event);
}

// The event lives on the caller's stack, so a clone is queued; handlers see it only after the
// current mouse event is done.
void CPnlWavePlot::EmitPendingEvent(wxCommandEvent& event) {
    if (IsRecordMode())
        return;
    event.SetEventObject(this);
    GetEventHandler()->QueueEvent(event.Clone());
}

void CPnlWavePlot::OnMouse(wxMouseEvent& event) {
    // Called before the early return, so that the default handling of the mouse takes place for an
    // empty plot too.
    event.Skip();
    if (IsEmpty())
        return;
    const CKbdModifier_Graph keys;
    const CPosition raw = GetCPosition(event.GetPosition());
    if (event.LeftDClick())
        Mouse_OnDouble(raw, Mouse_QuantizePosition(raw).x);
    if (event.LeftDown()) {
        Mouse_StartDragging(raw, keys);
    } else if (event.LeftUp()) {
        // The release position counts as a last move. With the click-set keys the press has
        // already placed the marker, and the release must not shift it.
        if (!keys.Marker_IsClickSet())
            Mouse_Dragging(raw);
        // Stopping comes first because its event reads the region and mode that aborting clears.
        Mouse_StopDragging();
        Mouse_AbortDragging();
    } else if (event.Dragging()) {
        Mouse_Dragging(raw);
    } else if (event.Moving()) {
        Mouse_Moving(raw, keys);
    } else if (event.Leaving()) {
        m_drag.mouseInside = false;
        Mouse_SetCursor(kCursorArrow);
        CMarkerRegion::S_HighlightDisable();
        Refresh(kRefreshAll);
    } else if (event.Entering()) {
        m_drag.mouseInside = true;
        // A pointer that enters with the left button already down starts a gesture here, as no
        // press reaches the plot.
        if (m_drag.mode == kDragIdle && event.LeftIsDown())
            Mouse_StartDragging(raw, keys);
    }
    const bool movedDrag = m_drag.mode != kDragIdle && m_drag.moved;
    if (!movedDrag && event.LeftDown())
        Mouse_EmitAction(event, CGraphMouseEvent::kLeftDown);
    else if (!movedDrag && event.LeftUp())
        Mouse_EmitAction(event, CGraphMouseEvent::kLeftUp);
    // A right release is reported only if its press was, so a press during a left-button gesture
    // yields neither event.
    if (event.RightDown() && m_drag.mode == kDragIdle) {
        m_rightDown = true;
        Mouse_EmitAction(event, CGraphMouseEvent::kRightDown);
    } else if (event.RightUp()) {
        if (m_rightDown)
            Mouse_EmitAction(event, CGraphMouseEvent::kRightUp);
        m_rightDown = false;
    }
    if (event.GetEventType() == wxEVT_MOUSEWHEEL)
        Mouse_OnWheel(event);
}

void CPnlWavePlot::Mouse_EmitAction(const wxMouseEvent& event, int action) {
    const int snapped = Plot::S_SnapX(event.GetX(), GetFramesPerPixel());
    CGraphMouseEvent out(wxEVT_GRAPH_MOUSE, GetId());
    out.x = event.GetX();
    // The width is at least 1 here, which avoids a division by zero in a plot without size. A
    // snapped x of 50 in a width of 200 gives 0.25.
    out.xRel = static_cast<double>(snapped) / std::max(GetWidth(), 1);
    out.frame = Coord2Frame(snapped);
    out.mediaPos = MediaPos(out.frame);
    out.action = action;
    out.phased = m_isPhased ? m_isPhased(event) : Plot::S_IsWheelPhased(event);
    EmitPendingEvent(out);
}

// Horizontal rotation shifts the view; vertical rotation is passed on as wheel up or down. Phased
// events come in dense runs, so one that arrives during the hold-off of its direction is dropped,
// and one that gets through starts the hold-off anew. The two directions do not block each other.
void CPnlWavePlot::Mouse_OnWheel(const wxMouseEvent& event) {
    const int r = event.GetWheelRotation();
    const bool phased = m_isPhased ? m_isPhased(event) : Plot::S_IsWheelPhased(event);
    if (event.GetWheelAxis() == wxMOUSE_WHEEL_HORIZONTAL) {
        double factor = kWheelFactor;
        if (phased) {
            if (m_scrollHoldOff.IsHoldOff(Plot::CScrollHoldOff::kHorizontal))
                return;
            m_scrollHoldOff.Start(Plot::CScrollHoldOff::kHorizontal);
            factor = kPhasedWheelFactor;
        }
        // Rotation 120 at 10 frames per pixel gives -6000 frames with the plain factor 5 and -2400
        // with the phased factor 2.
        Mouse_EmitFrameShiftEvent(Plot::S_ToPixel(std::trunc(-r * GetFramesPerPixel() * factor)));
        return;
    }
    if (phased) {
        if (m_scrollHoldOff.IsHoldOff(Plot::CScrollHoldOff::kVertical))
            return;
        m_scrollHoldOff.Start(Plot::CScrollHoldOff::kVertical);
    }
    if (r > 0)
        Mouse_EmitAction(event, CGraphMouseEvent::kWheelUp);
    else if (r < 0)
        Mouse_EmitAction(event, CGraphMouseEvent::kWheelDown);
}

void CPnlWavePlot::Mouse_OnDouble(const CPosition& position, int snappedX) {
    const CMarkerRegion* region = _Region_Find(position, kFindAt, Plot::kHitFixed);
    if (!region)
        return;
    CGraphMouseEvent out(wxEVT_GRAPH_MOUSE, GetId());
    out.action = CGraphMouseEvent::kDoubleClick;
    out.markerType = region->GetMarkerType();
    out.x = position.x;
    out.xRel = static_cast<double>(snappedX) / std::max(GetWidth(), 1);
    out.frame = Coord2Frame(snappedX);
    out.mediaPos = out.frame;
    EmitEvent(out);
}

// Takes at most one candidate from each marker and returns the one whose position is nearest in x,
// or null. On a tie the earlier marker wins: distances 5, 3, 3 give the second.
const CMarkerRegion* CPnlWavePlot::_Region_Find(const CPosition& position, EFindMode mode,
                                                Plot::EHitFilter filter) const {
    const CMarkerRegion* best = nullptr;
    int bestDistance = 0;
    for (const auto& marker : GetMarkers()) {
        const CMarkerRegion* candidate =
            mode == kFindAt ? marker->IsHit(position, filter) : marker->GetClosestRegion(position);
        if (!candidate)
            continue;
        // GetClosestRegion is not told the filter, so the result is checked here for both modes.
        if (filter == Plot::kHitDraggable && !candidate->IsDraggable())
            continue;
        if (filter == Plot::kHitFixed && candidate->IsDraggable())
            continue;
        const int distance = std::abs(position.x - candidate->GetPxlPosition());
        if (!best || distance < bestDistance) {
            best = candidate;
            bestDistance = distance;
        }
    }
    return best;
}

// With the click-set keys the nearest draggable region is highlighted at whatever distance, the
// same one that a press would then move.
void CPnlWavePlot::Mouse_Moving(const CPosition& position, const CKbdModifier_Graph& keys) {
    if (m_drag.mode != kDragIdle)
        return;
    if (keys.Selection_User()) {
        Mouse_SetCursor(kCursorIBeam);
    } else {
        const EFindMode mode = keys.Marker_IsClickSet() ? kFindClosest : kFindAt;
        if (const CMarkerRegion* region = _Region_Find(position, mode, Plot::kHitDraggable)) {
            Mouse_SetCursor(region->GetHoverCursor());
            region->HighlightEnable();
        } else {
            CMarkerRegion::S_HighlightDisable();
            Mouse_SetCursor(kCursorArrow);
        }
    }
    Refresh(kRefreshAll);
    const int snapped = Mouse_QuantizePosition(position).x;
    if (m_drag.mousePosEnabled && snapped != m_drag.mouseX) {
        m_drag.mouseX = m_drag.lastX = snapped;
        Refresh(kRefreshAll);
    }
}

void CPnlWavePlot::Mouse_StartDragging(const CPosition& raw, const CKbdModifier_Graph& keys) {
    // Capture keeps the moves and the release coming when the pointer leaves the window. It is
    // taken only once, to match the single release in Mouse_AbortDragging.
    if (!HasCapture())
        CaptureMouse();
    const CPosition snapped = Mouse_QuantizePosition(raw);
    m_drag.mouseX = m_drag.lastX = snapped.x;
    m_drag.cur = m_drag.start = m_drag.anchor = snapped;
    const CMarkerRegion* target = nullptr;
    // In this branch markers under the pointer are not looked for. If selection is not enabled the
    // target stays null and the press becomes a waveform drag.
    if (keys.Selection_User() || m_selectionOnDrag) {
        if (m_drag.selectionEnabled) {
            // The old selection is cancelled before the new one begins, so receivers never hold
            // two. The new one starts empty, both ends on the same frame, and grows as its stop
            // region is dragged.
            if (Marker_Find(kMarkerSelection) != GetMarkers().end()) {
                Marker_Remove(kMarkerSelection);
                Mouse_EmitSelectionCancelEvent();
            }
            const int frame = Coord2Frame(snapped.x);
            if (Plot::CMarker* selection = Marker_Add(kMarkerSelection, VAudio::SFrmRange{frame, frame}))
                target = &selection->Get(Plot::kRegionStop);
        }
    } else {
        target = _Region_Find(raw, keys.Marker_IsClickSet() ? kFindClosest : kFindAt, Plot::kHitDraggable);
    }
    if (!target) {
        Mouse_StartWaveformDrag(raw);
        return;
    }
    m_drag.mode = kDragRegion;
    m_drag.moved = false;
    m_drag.frmRangeAtStart = {};
    m_drag.startFrame = 0;
    m_drag.offset = target->GetDragOffset(raw.x);
    // The gesture moves a copy that the plot owns. SetDragMarker gets a pointer into that copy, so
    // it has to be cleared before the copy is deleted.
    m_drag.region.reset(target->Clone());
    m_drag.region->HighlightEnable();
    SetDragMarker(m_drag.region->GetMarker());
    Mouse_SetCursor(m_drag.region->GetDragCursor());
    // Here the press alone places the marker: it jumps to the click and is reported as stopped at
    // once. The moved flag is raised because a kDragStop is not sent without it, then lowered so
    // that the release of a plain click does not report a second one.
    if (keys.Marker_IsClickSet()) {
        m_drag.mouseX = m_drag.region->GetPxlPosition();
        m_drag.offset = 0;
        m_drag.region->DragTo(snapped.x);
        m_drag.moved = true;
        Mouse_EmitMarkerEvent(kDragStop);
        m_drag.moved = false;
    } else {
        Mouse_EmitMarkerEvent(kDragStart);
    }
    Refresh(kRefreshAll);
}

void CPnlWavePlot::Mouse_StartWaveformDrag(const CPosition& raw) {
    m_drag.mode = kDragWaveform;
    m_drag.offset = raw.x;
    m_drag.moved = false;
    // Range and frame at the press go out with every curve event of the drag, so a receiver can
    // work from the start of the gesture instead of adding up moves.
    m_drag.frmRangeAtStart = GetFrmRange();
    m_drag.startFrame = Coord2Frame(raw.x);
    // Replaces the snapped point set by the caller: the distance of a waveform drag is measured
    // from the raw press.
    m_drag.start = m_drag.anchor = raw;
    m_drag.engaged = false;
    Mouse_EmitCurveEvent(kDragStart);
    Mouse_SetCursor(kCursorOpenHand);
}

void CPnlWavePlot::Mouse_Dragging(const CPosition& position) {
    const int threshold = DragThreshold();
    const int snapped = Mouse_QuantizePosition(position).x;
    if (m_drag.mode == kDragWaveform) {
        Mouse_SetCursor(m_drag.engaged ? kCursorMagnifier : kCursorClosedHand);
        m_drag.lastX = snapped;
        m_drag.cur = position;
        // Once set, the flag stays for the rest of the gesture, even if the pointer returns to
        // where it began.
        if (std::abs(position.x - m_drag.start.x) >= threshold ||
            std::abs(position.y - m_drag.start.y) >= threshold)
            m_drag.moved = true;
        Mouse_EmitCurveEvent(kDragMove);
        return;
    }
    // A region moves only in x, so a move that stays on the same snapped pixel changes nothing.
    if (snapped == m_drag.lastX)
        return;
    m_drag.lastX = snapped;
    if (m_drag.mode != kDragRegion || !m_drag.region) {
        Mouse_SetCursor(kCursorArrow);
        return;
    }
    CPosition limited = position;
    limited.x = snapped;
    limited = Mouse_LimitPosition(limited);
    // Below the threshold the copy already follows the pointer on screen, but no kDragMove is sent
    // yet.
    if (std::abs(m_drag.lastX - m_drag.mouseX) >= threshold)
        m_drag.moved = true;
    // The pointer is limited first and the grip offset taken off afterwards, so the region does
    // not jump to the pointer: a limited x of 150 with offset 3 puts it at 147.
    m_drag.region->DragTo(limited.x - m_drag.offset);
    Refresh(kRefreshAll);
    Mouse_EmitMarkerEvent(kDragMove);
    Mouse_SetCursor(m_drag.region->GetDragCursor());
}

CPosition CPnlWavePlot::Mouse_LimitPosition(const CPosition& position) const {
    if (m_drag.mode != kDragRegion || !m_drag.region)
        return position;
    const wxRect& strip = Strip_GetInnerArea(0);
    int poleWidth = m_drag.region->GetPoleWidth();
    // This follows the grip, so offset 3 gives 4. Selections and loop stops use 1 wherever they
    // are held, and a selection also replaces the pole width.
    int k = m_drag.offset + 1;
    const EMarkerType type = m_drag.region->GetMarkerType();
    if (type == kMarkerSelection) {
        poleWidth = -2;
        k = 1;
    } else if (type == kMarkerLoopStop) {
        k = 1;
    }
    CPosition limited = position;
    limited.x = Plot::S_LimitX(position.x, strip.x, strip.width, poleWidth, k);
    return limited;
}

// Leaves mode, region and capture as they are; the gesture is over only after Mouse_AbortDragging.
void CPnlWavePlot::Mouse_StopDragging() {
    if (m_drag.mode == kDragWaveform) {
        Mouse_EmitCurveEvent(kDragStop);
        Mouse_SetCursor(kCursorArrow);
    } else if (m_drag.mode == kDragRegion && m_drag.region) {
        Mouse_SetCursor(m_drag.region->GetHoverCursor());
        Mouse_EmitMarkerEvent(kDragStop);
    }
}

void CPnlWavePlot::Mouse_AbortDragging() {
    // After a lost capture there is nothing to release, and releasing without holding it is an
    // error in wxWidgets.
    if (HasCapture())
        ReleaseMouse();
    // The selection marker goes at the end of every gesture, so a receiver that wants the selected
    // range has to take it from the events.
    Marker_Remove(kMarkerSelection);
    if (m_drag.mode == kDragWaveform)
        Mouse_EmitCurveEvent(kDragEnd);
    else if (m_drag.mode == kDragRegion)
        Mouse_EmitMarkerEvent(kDragEnd);
    // The drag marker belongs to the copy, so it is cleared before the copy is deleted. Both come
    // after the kDragEnd event, which still reads the region.
    SetDragMarker(nullptr);
    m_drag.region.reset();
    m_drag.mode = kDragIdle;
    m_drag.frmRangeAtStart = {};
    m_drag.startFrame = 0;
    m_drag.mouseX = m_drag.lastX = ScreenToClient(wxGetMousePosition()).x;
    Refresh(kRefreshAll);
}

void CPnlWavePlot::OnCaptureLost(wxMouseCaptureLostEvent&) {
    // The right release may now go to another window; a later one without a new press must not be
    // reported. The gesture itself ends with kDragEnd but without kDragStop, so its result is not
    // reported as final.
    m_rightDown = false;
    Mouse_AbortDragging();
}

void CPnlWavePlot::Mouse_EmitMarkerEvent(EDrag phase) {
    // Start and end pass even if the mouse did not move; move and stop need a real movement, so a
    // plain click reports no new position.
    if (!m_drag.region || !(m_drag.moved || phase == kDragStart || phase == kDragEnd))
        return;
    CGraphMarkerEvent out(wxEVT_GRAPH_MARKER, GetId());
    out.markerType = m_drag.region->GetMarkerType();
    out.phase = phase;
    const auto& curves = GetCurves();
    // A length of -1 tells S_DataRange that there is no data.
    const int32_t length =
        !curves.empty() && curves.front()->GetData() ? curves.front()->GetData()->GetLength() : -1;
    out.range = Plot::S_DataRange(m_drag.region->GetFrmRange(), length);
    out.mediaPos = MediaPos(out.range.m_first);
    EmitEvent(out);
}

void CPnlWavePlot::Mouse_EmitCurveEvent(EDrag phase) {
    if (!(m_drag.moved || phase == kDragStart || phase == kDragEnd))
        return;
    CGraphCurveEvent out(wxEVT_GRAPH_CURVE, GetId());
    out.phase = phase;
    out.frmRangeAtStart = m_drag.frmRangeAtStart;
    out.startFrame = m_drag.startFrame;
    // The shift is the total since the press, not since the last event: from x 100 to 130 at 10
    // frames per pixel gives 300.
    out.frameShift = Plot::S_ToPixel(std::trunc((m_drag.lastX - m_drag.start.x) * GetFramesPerPixel()));
    const int step = Plot::S_VerticalStep(m_drag.cur.y - m_drag.anchor.y, m_drag.engaged);
    // The vertical step, unlike the shift, counts from the last step: the anchor moves along
    // whenever one is taken. The first step also engages the vertical mode, which S_VerticalStep
    // takes into account and which shows as the magnifier on the next move.
    if (step != 0) {
        m_drag.anchor.y = m_drag.cur.y;
        m_drag.engaged = true;
    }
    out.yStep = step;
    EmitEvent(out);
}

// Presents a wheel shift as a finished drag that began at the current range, with no start or end
// event around it.
void CPnlWavePlot::Mouse_EmitFrameShiftEvent(int frames) {
    CGraphCurveEvent out(wxEVT_GRAPH_CURVE, GetId());
    out.phase = kDragStop;
    out.frmRangeAtStart = GetFrmRange();
    out.startFrame = 0;
    out.frameShift = frames;
    out.yStep = 0;
    EmitEvent(out);
}

void CPnlWavePlot::Mouse_EmitSelectionCancelEvent() {
    CGraphMarkerEvent out(wxEVT_GRAPH_MARKER, GetId());
    out.markerType = kMarkerSelection;
    out.phase = kDragStop;
    // The range -1, -1 stands for no selection. The event is built without m_drag.region, as the
    // new gesture has no copy yet.
    out.range = {-1, -1};
    EmitEvent(out);
}

void CPnlWavePlot::OnGestureZoom(wxZoomGestureEvent& event) {
    // Gesture events do not travel up to the parent by themselves, so this one is handed over.
    if (wxWindow* parent = GetParent())
        parent->GetEventHandler()->ProcessEvent(event);
}
