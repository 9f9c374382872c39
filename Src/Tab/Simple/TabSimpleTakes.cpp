// The simple page's takes, stroke selection, marker edits over the selection, and the graph's
// context and selection menus.

#include "Src/Panel/Graph/GraphEvents.h"
#include "Src/Panel/Graph/Marker.h"
#include "Src/Panel/TopPanel.h"
#include "Src/Tab/Simple/GraphHandler.h"
#include "Src/Tab/Simple/TabSimple.h"
#include "app/audio/AThumb.h"
#include "app/audio/ThumbCache.h"
#include "app/controls/Tooltip.h"
#include "app/core/App.h"
#include "app/core/DialogService.h"
#include "app/kbd/KbdModifier.h"
#include "app/kbd/ZoneStatus.h"
#include "app/project/Project.h"
#include "app/project/ProjectOwner.h"
#include "app/singlepage/StrokeEditPtr.h"

#include <wx/menu.h>

using namespace TabSimple;
using Project::EParamStroke;
using Project::EParamZone;

namespace {

// Turns clicks on the take buttons, marker drags and graph menu picks into changes on the focused
// project's strokes. Take buttons work by index, which GetTakeId maps to a stroke id in the
// focused zone. Marker edits that span the selection go through Stroke_FSet_Markers, which opens
// one edit per stroke and hands it to an action object. The menus store their target first, in
// m_clickedTake, m_contextPosition or m_selectionRange, and the command handlers read it back, so
// the store has to come before the popup.
constexpr auto kStrokes = Project::CFocus::kStrokes;

// A non-null result also means the focus is valid. Callers rely on this when they dereference
// Focus_GetZone or Focus_GetStroke without a check of their own.
Project::CProject* FocusedProjectOfTakes() {
    Project::CProject* project = Project::IProjectOwner::S_GetProject();
    return project && project->Focus_IsValid() ? project : nullptr;
}

// Null counts as not enabled, so the result of Stroke_Get can be passed straight in.
bool IsStrokeEnabled(const Project::CStroke* stroke) {
    return stroke && stroke->Get(EParamStroke::m_isEnabled).GetNumber() != 0;
}

void GiveFocusBack() {
    if (CApp* app = CApp::S_Get()) {
        app->StealFocus();
    }
}

} // namespace

// The focused stroke is the source of the offset and the length, so it is left as it is. Each
// other stroke keeps its own start and gets a loop at the same distance from it.
void CTabSimple::CLoopCopy::Apply(const Project::CStroke& stroke, CStrokeEditPtr& edit) {
    if (stroke.GetId() == m_focusedId) {
        return;
    }
    edit->SetLoopBegin(edit->GetStart() + m_offset);
    // The loop begin is read back from the edit, not computed again, so the loop length counts
    // from the value the edit really holds.
    edit->SetStop(edit->GetLoopBegin() + m_length);
    Page().ResolveLoopDecayStroke(stroke);
}

// Runs once after the last stroke, so the global pass works on the finished markers and not on a
// half-edited selection.
void CTabSimple::CLoopCopy::Post() {
    Page().ResolveLoopDecayGlobal();
}

// Unlike CLoopCopy this skips no stroke: the focused one gets the same loop state as the rest of
// the selection.
void CTabSimple::CLoopEnable::Apply(const Project::CStroke& stroke, CStrokeEditPtr& edit) {
    edit->SetLoopEnabled(m_enable);
    Page().ResolveLoopDecayStroke(stroke);
}

void CTabSimple::CLoopEnable::Post() {
    Page().ResolveLoopDecayGlobal();
}

// Leaves the loop begin and stop alone, and so does not resolve the loop decay of the stroke.
void CTabSimple::CXFadePercent::Apply(const Project::CStroke&, CStrokeEditPtr& edit) {
    edit->SetLoopXFadePercent(m_percent);
}

void CTabSimple::Stroke_FSet_Markers(IAction& action) {
    Project::CProject* project = FocusedProjectOfTakes();
    if (!project) {
        return;
    }
    Project::CScopedAccess access(*project);
    // This is a copy of the ids, so the loop does not depend on the selection staying unchanged
    // while strokes are edited.
    const std::vector<int32_t> ids = project->Focus_Selection_Get(kStrokes).GetIds();
    VAudio::CThumbCache* thumbs = VAudio::CThumbCache::S_Get();
    for (int32_t id : ids) {
        const Project::CStroke* stroke = project->Stroke_Get(id);
        // An id without a stroke is skipped, but it still counts in the size test at the end.
        if (!stroke) {
            continue;
        }
        const Project::CMediaFile* media = project->Media_Get(stroke->Get(EParamStroke::m_fileID).ToInt());
        // The edit lives for one pass of the loop: it is destroyed before the next stroke is
        // opened and before Post runs. Without a cache or a media file it gets a null thumbnail.
        CStrokeEditPtr edit(*project, *stroke, thumbs && media ? thumbs->Get(*media) : nullptr,
                            CStrokeEditPtr::kLoopSnap, CStrokeEditPtr::kUndoNormal,
                            CStrokeMarkers::kForceNone);
        action.Apply(*stroke, edit);
    }
    // Runs even when the selection was empty or every id was skipped, so an action's Post must not
    // assume that Apply was called.
    action.Post();
    // The graph is synchronized here only for two or more ids; an edit of a single stroke leaves
    // this step out.
    if (ids.size() > 1) {
        project->Sync_Graph();
    }
}

// The index counts from zero in the focused zone's stroke order. With three strokes 0 to 2 are
// accepted, and 3 fails because the count is not above it. On failure id is not written, so a
// caller's -1 stays in place.
bool CTabSimple::GetTakeId(int index, int32_t& id) const {
    const Project::CProject* project = FocusedProjectOfTakes();
    const Project::CZone* zone = project ? project->Focus_GetZone() : nullptr;
    if (!zone || index < 0 || zone->Stroke_Cnt() <= index) {
        return false;
    }
    auto stroke = zone->Stroke_CBegin();
    for (int i = 0; i < index; ++i) {
        ++stroke;
    }
    id = (*stroke)->GetId();
    return true;
}

// The toggle modifier is tested before the range modifier and wins if both apply. Without either,
// the click moves the focus and changes no enable state here.
void CTabSimple::OnButtonTake(int index) {
    Project::CProject* project = FocusedProjectOfTakes();
    if (!project) {
        return;
    }
    const Kbd::CKbdModifier_Kbd modifiers;
    int32_t id = -1;
    if (modifiers.Selection_IsToggle()) {
        // The result is not needed: a bad index leaves id at -1, and OnTakeSelectionToggle returns
        // early when the project has no stroke for the id.
        GetTakeId(index, id);
        OnTakeSelectionToggle(id);
    } else if (modifiers.Selection_IsRange()) {
        if (GetTakeId(index, id)) {
            // The range runs from the stroke in focus to the clicked one, so the focus acts as its
            // anchor.
            project->Focus_Selection_AddRange(kStrokes, project->Focus_GetStrokeId(), id);
        }
    } else {
        SetTakeFocus(index, Project::CProject::kNonExclusive);
    }
}

// In non-exclusive mode this moves the focus and may clear the selection. Exclusive mode also
// switches the other strokes of the zone off. If the target was already enabled in an enabled
// zone, its own flag and the focus stay as they are, and Zone_EnableNoStrokes is called with false
// instead.
void CTabSimple::SetTakeFocus(int index, Project::CProject::EStrokeEnable mode) {
    Project::CProject* project = FocusedProjectOfTakes();
    int32_t targetId = -1;
    if (!project || !GetTakeId(index, targetId)) {
        return;
    }
    Project::CScopedAccess access(*project);
    const Project::CZone& zone = *project->Focus_GetZone();
    // Read before anything changes, because the branches at the end must judge the zone by its
    // state on entry.
    const bool zoneEnabled = zone.Get(EParamZone::m_isEnabled).GetNumber() != 0;
    bool found = false;
    bool set = false;
    if (mode == Project::CProject::kExclusive) {
        // The pointers are gathered first, so the Stroke_Set calls do not run inside a walk over
        // the zone's own iterators.
        std::vector<const Project::CStroke*> strokes;
        for (auto stroke = zone.Stroke_CBegin(); stroke != zone.Stroke_CEnd(); ++stroke) {
            strokes.push_back(*stroke);
        }
        const Project::CStroke* target = project->Stroke_Get(targetId);
        if (IsStrokeEnabled(target) && zoneEnabled) {
            found = true;
        }
        for (const Project::CStroke* stroke : strokes) {
            // Takes 5, 6 and 7 with target 6: if 6 was already on, 5 and 7 are set to off and 6 is
            // passed over. Otherwise 6 is set to on in the same loop.
            if (stroke->GetId() == targetId && found) {
                continue;
            }
            project->Stroke_Set(*stroke, EParamStroke::m_isEnabled,
                                Project::SValue(stroke->GetId() == targetId), Project::EStrokeSet::kNormal);
            set = true;
        }
    }
    if (!found) {
        project->Focus_SetStroke(targetId, mode);
        // A selection that holds the target survives, so a plain click on one of several selected
        // takes keeps them together. A target outside the selection clears it.
        if (!project->Focus_Selection_Contains(kStrokes, targetId)) {
            project->Focus_Selection_Clear();
        }
    }
    if (mode == Project::CProject::kExclusive) {
        if (const Project::CZone* own = project->Zone_GetFromStroke(targetId)) {
            if (found) {
                project->Zone_EnableNoStrokes(*own, false, true);
            } else if (!zoneEnabled && set) {
                project->Zone_EnableNoStrokes(*own, true, true);
            }
        }
    }
}

// The id must belong to the focused zone, since each stroke there with a different id is switched
// off. Unlike the exclusive mode of SetTakeFocus, this sets the target on whatever its state was,
// and makes no call to change the zone.
void CTabSimple::EnableTake(int32_t strokeId) {
    Project::CProject* project = FocusedProjectOfTakes();
    if (!project) {
        return;
    }
    Project::CScopedAccess access(*project);
    const Project::CZone& zone = *project->Focus_GetZone();
    for (auto stroke = zone.Stroke_CBegin(); stroke != zone.Stroke_CEnd(); ++stroke) {
        project->Stroke_Set(**stroke, EParamStroke::m_isEnabled,
                            Project::SValue((*stroke)->GetId() == strokeId), Project::EStrokeSet::kNormal);
    }
    project->Focus_SetStroke(strokeId, Project::CProject::kExclusive);
}

// Needs only a project, not a valid focus, so the selection can be cleared while nothing is
// focused.
void CTabSimple::ClearTakeSelection() {
    if (Project::CProject* project = Project::IProjectOwner::S_GetProject()) {
        project->Focus_Selection_Clear();
    }
}

// Adding a stroke also focuses it. Removing works only while several are selected, so a toggle on
// the last selected stroke changes nothing and the selection does not become empty this way.
void CTabSimple::OnTakeSelectionToggle(int32_t strokeId) {
    Project::CProject* project = Project::IProjectOwner::S_GetProject();
    if (!project || !project->Stroke_Get(strokeId)) {
        return;
    }
    Project::CScopedAccess access(*project);
    if (!project->Focus_Selection_Contains(kStrokes, strokeId)) {
        project->Focus_Selection_Add(kStrokes, strokeId);
        project->Focus_SetStroke(strokeId, Project::CProject::kNonExclusive);
    } else if (project->Focus_Selection_IsMulti(kStrokes)) {
        // The focus has to move off the stroke before it leaves the selection, because GetPrev
        // finds the neighbour from the stroke's place in it. With 4, 7 and 9 selected and 7 in
        // focus, a toggle on 7 first focuses what GetPrev returns for 7, then removes 7.
        if (project->Focus_GetStrokeId() == strokeId) {
            project->Focus_SetStroke(project->Focus_Selection_GetPrev(kStrokes, strokeId),
                                     Project::CProject::kNonExclusive);
        }
        project->Focus_Selection_Remove(kStrokes, strokeId);
    }
}

void CTabSimple::Take_OnRightDown(int index) {
    Project::CProject* project = FocusedProjectOfTakes();
    int32_t id = -1;
    if (!project || !GetTakeId(index, id)) {
        return;
    }
    {
        // The access ends with this block, before the popup menu opens, so it is not held while
        // the user chooses.
        Project::CScopedAccess access(*project, Project::ESyncEvent(1));
        // A right click inside the selection keeps it, so that Remove acts on the whole group. A
        // click outside drops the old group first.
        if (!project->Focus_Selection_Contains(kStrokes, id)) {
            project->Focus_Selection_Clear();
        }
        project->Focus_SetStroke(id, Project::CProject::kNonExclusive);
    }
    // Has to be set before the menu opens, since the take handlers look up their stroke through
    // this index.
    m_clickedTake = index;
    wxMenu menu;
    menu.Append(kMenuTakeEnable, "Activate Sample")->Enable(!IsStrokeEnabled(project->Stroke_Get(id)));
    menu.Append(kMenuTakeRemove,
                project->Focus_Selection_IsMulti(kStrokes) ? "Remove Selected Sample" : "Remove Sample");
    ShowPopupMenu(menu);
}

// The index is turned into an id only now, when the command arrives; if it no longer fits the
// zone, nothing happens.
void CTabSimple::OnMenuTakeEnable(wxCommandEvent&) {
    int32_t id = -1;
    if (GetTakeId(m_clickedTake, id)) {
        EnableTake(id);
    }
}

// The clicked take serves only as a check that it still exists. What gets removed is the
// selection, so a right click on one of three selected takes removes all three.
void CTabSimple::OnMenuTakeRemove(wxCommandEvent&) {
    int32_t id = -1;
    Project::CProject* project = Project::IProjectOwner::S_GetProject();
    if (!project || !GetTakeId(m_clickedTake, id)) {
        return;
    }
    // Copied first, because removing strokes can change the selection that the ids come from.
    const std::vector<int32_t> ids = project->Focus_Selection_Get(kStrokes).GetIds();
    for (int32_t selected : ids) {
        project->Stroke_Remove(selected, Project::CProject::kFocusStroke);
    }
}

// As with removal, the clicked index is only a check, and the status is cleared for each selected
// stroke.
void CTabSimple::OnMenuTakeClearWarning(wxCommandEvent&) {
    int32_t id = -1;
    Project::CProject* project = Project::IProjectOwner::S_GetProject();
    CZoneStatus* status = CZoneStatus::S_Get();
    if (!project || !status || !GetTakeId(m_clickedTake, id)) {
        return;
    }
    for (int32_t selected : project->Focus_Selection_Get(kStrokes)) {
        status->ClearStatusStroke(selected);
    }
}

bool CTabSimple::GraphHandler_IsAudioPlaying() {
    return m_playing;
}

// Carries a marker change on the focused stroke over to the rest of the selection. With start 100,
// loop begin 600 and loop length 400 the offset is 500, so a selected stroke starting at 2000 is
// given loop begin 2500 and, if the edit keeps that value, stop 2900.
void CTabSimple::GraphHandler_MarkerUpdated() {
    Project::CProject* project = FocusedProjectOfTakes();
    if (project && project->Focus_Selection_IsMulti(kStrokes)) {
        const CStrokeMarkers markers(*project->Focus_GetStroke(), CStrokeMarkers::kForceNone);
        CLoopCopy action(*this, project->Focus_GetStrokeId(), markers.GetLoopBegin() - markers.GetStart(),
                         markers.GetLoopLength());
        Stroke_FSet_Markers(action);
    }
    // Done even when nothing was copied, so the keyboard focus leaves the graph after any marker
    // change.
    GiveFocusBack();
}

void CTabSimple::GraphHandler_OnSelectionToggle(int32_t strokeId) {
    OnTakeSelectionToggle(strokeId);
}

void CTabSimple::GraphHandler_ShowContextMenu(double position) {
    const Project::CProject* project = FocusedProjectOfTakes();
    if (!project) {
        return;
    }
    // Kept for OnContextMenu, whose command event carries only the item id and not the place of
    // the click.
    m_contextPosition = position;
    const Project::CStroke& stroke = *project->Focus_GetStroke();
    const double start = stroke.Get(EParamStroke::m_start).GetNumber();
    const double stop = stroke.Get(EParamStroke::m_stop).GetNumber();
    const double loopBegin = stroke.Get(EParamStroke::m_loopStart).GetNumber();
    const bool loop = stroke.Get(EParamStroke::m_loopEnabled).GetNumber() != 0;

    wxMenu menu;
    // The submenus are created with new because AppendSubMenu passes them to the parent menu,
    // which deletes them when it goes out of scope.
    auto* markers = new wxMenu;
    // An item is enabled only where the marker order would hold. With start 100, loop begin 400
    // and stop 900, a click at 500 offers Loop Begin and Stop while the loop is on, and Start and
    // Stop while it is off.
    markers->Append(kContextStart, "Start")->Enable(position < (loop ? loopBegin : stop));
    markers->Append(kContextLoopBegin, "Loop Begin")->Enable(loop && start < position && position < stop);
    markers->Append(kContextStop, "Stop")->Enable(position > (loop ? loopBegin : start));
    menu.AppendSubMenu(markers, "Set Marker Here");
    auto* horizontal = new wxMenu;
    horizontal->Append(kContextZoomMedia, "Audio File");
    horizontal->Append(kContextZoomSample, "Start-Stop");
    horizontal->Append(kContextZoomStart, "Start");
    horizontal->Append(kContextZoomLoop, "Loop");
    menu.AppendSubMenu(horizontal, "Zoom Horizontal");
    auto* vertical = new wxMenu;
    vertical->Append(kContextZoomYAll, "All");
    vertical->Append(kContextZoomY10, "x 10");
    vertical->Append(kContextZoomY100, "x 100");
    menu.AppendSubMenu(vertical, "Zoom Vertical");
    menu.AppendSeparator();
    menu.Append(kContextSplit, "Split Sample At Cursor");
    menu.Append(kContextReanalyze, "Reanalyze Root Key");
    menu.AppendSeparator();
    menu.Append(kContextEnable, "Enable Sample")->Enable(!IsStrokeEnabled(&stroke));
    menu.Append(kContextRemove, "Remove Sample");
    ShowPopupMenu(menu);
}

// Serves all items of the graph's context menu and acts on the stroke in focus when the command
// arrives, not on the whole selection.
void CTabSimple::OnContextMenu(wxCommandEvent& event) {
    Project::CProject* project = FocusedProjectOfTakes();
    if (!project) {
        return;
    }
    const Project::CStroke& stroke = *project->Focus_GetStroke();
    const double position = m_contextPosition;
    switch (event.GetId()) {
    case kContextZoomMedia:
        m_graphHandler->Zoom_Media();
        break;
    case kContextZoomSample:
        m_graphHandler->Zoom_Sample();
        break;
    case kContextZoomStart:
        m_graphHandler->Zoom_Start();
        break;
    case kContextZoomLoop:
        m_graphHandler->Zoom_Loop();
        break;
    case kContextZoomYAll:
        m_graphHandler->Zoom_YReset();
        break;
    case kContextZoomY10:
        m_graphHandler->Zoom_Y(10);
        break;
    case kContextZoomY100:
        m_graphHandler->Zoom_Y(100);
        break;
    case kContextStart:
    case kContextLoopBegin:
    case kContextStop: {
        CStrokeEditPtr edit(*project, stroke, m_graphData, CStrokeEditPtr::kLoopSnap,
                            CStrokeEditPtr::kUndoNormal, CStrokeMarkers::kForceNone);
        if (event.GetId() == kContextStart) {
            edit->SetStart(position);
        } else if (event.GetId() == kContextLoopBegin) {
            edit->SetLoopBegin(position);
        } else {
            edit->SetStop(position);
        }
        break;
    }
    case kContextEnable:
        EnableTake(stroke.GetId());
        break;
    case kContextRemove:
        project->Stroke_Remove(stroke.GetId(), Project::CProject::kFocusStroke);
        break;
    case kContextReanalyze:
        ReanalyzeRootKey();
        break;
    case kContextSplit: {
        // Read before the edit, because SetStop replaces it and the end of the second part would
        // be lost.
        const double oldStop = stroke.Get(EParamStroke::m_stop).GetNumber();
        // A cursor at or past the stop leaves no second part, so nothing is split.
        if (position >= oldStop) {
            break;
        }
        CStrokeEditPtr edit(*project, stroke, m_graphData, CStrokeEditPtr::kLoopSnap,
                            CStrokeEditPtr::kUndoNormal, CStrokeMarkers::kForceNone);
        edit->SetStop(position);
        // The second part starts one position after the new stop, so the two do not overlap. With
        // the stop at 1000 and the cursor at 400, the stroke now ends at 400 and the range is 401
        // to 1000.
        m_selectionRange = {int32_t(position + 1), int32_t(oldStop)};
        // OnMenuImportSelection ignores its event, so an empty one will do.
        wxCommandEvent unused;
        OnMenuImportSelection(unused);
        break;
    }
    default:
        break;
    }
}

// The range follows every selection event and is reset to empty when a drag starts. The menu opens
// only at the end of a drag that covers something: with first and end both at 500 there is none.
// Events of all marker types go on to the graph handler afterwards.
void CTabSimple::OnGraphMarker(CGraphMarkerEvent& event) {
    if (event.markerType == kMarkerSelection) {
        m_selectionRange = {event.range.m_first, event.range.m_end};
        if (event.phase == kDragStop && event.range.m_first < event.range.m_end) {
            wxMenu menu;
            menu.Append(kMenuZoomSelection, "Zoom Selection");
            menu.Append(kMenuImportSelection, "Import Selection");
            ShowPopupMenu(menu);
        } else if (event.phase == kDragStart) {
            m_selectionRange = {0, 0};
        }
    }
    m_graphHandler->OnEvent(event);
}

void CTabSimple::OnGraphClicked(CGraphMouseEvent& event) {
    m_graphHandler->OnEvent(event);
}

void CTabSimple::OnGraphCurve(CGraphCurveEvent& event) {
    m_graphHandler->OnEvent(event);
}

void CTabSimple::OnMenuZoomSelection(wxCommandEvent&) {
    m_graphHandler->ZoomRange(m_selectionRange);
}

void CTabSimple::OnMenuImportSelection(wxCommandEvent&) {
    SendCommand("ID_MENUITEM_IMPORT_SELECTION");
}

void CTabSimple::ZoomMedia() {
    m_graphHandler->Zoom_Media();
}

// The tooltip hears of each key first, on press and on release. Only M can be reported as handled;
// Escape aborts the drag and still returns false, so the caller may go on with it.
bool CTabSimple::OnKeyAny(int key, bool down) {
    OnTooltipKey(down);
    if (key == WXK_ESCAPE) {
        m_topPanel->DnD_Abort();
    } else if (key == 'M') {
        return m_graphHandler->OnMagnifyKey(down);
    }
    return false;
}

// Both zoom keys need a valid focus and use the same factor of 1.1, one for each direction.
void CTabSimple::OnZoomKeyIn() {
    if (FocusedProjectOfTakes()) {
        m_graphHandler->ZoomIn(1.1);
    }
}

void CTabSimple::OnZoomKeyOut() {
    if (FocusedProjectOfTakes()) {
        m_graphHandler->ZoomOut(1.1);
    }
}

// The mouse position comes in screen coordinates, while the menu is placed relative to this page,
// hence the conversion.
void CTabSimple::ShowPopupMenu(wxMenu& menu) {
    Quarn::AppLoops().Dialogs(this).PopupMenu(*this, menu, ScreenToClient(wxGetMousePosition()));
}
