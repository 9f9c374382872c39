/*
 * Tries out, previews and carries out drags, and applies selection boxes. Validity tests run on a
 * clone of the current project that is dropped afterwards, and previews are worked out on a copy
 * as well, so a wrong or abandoned drag leaves no trace in the project. Only DnD_Perform,
 * SelectZones and SelectTakes reach the project itself. The box previews share their selection
 * code with the real selections, so both give the same result. DnD_Effect_None ends a preview by
 * returning the visual focus to the project state and forgetting the remembered box ends.
 */
#include "app/core/App.h"
#include "app/kbd/EffectHelper.h"
#include "app/kbd/Engine.h"
#include "app/kbd/PnlKbdEvent.h"
#include "app/project/Project.h"
#include "app/project/ProjectOwner.h"

#include <algorithm>
#include <functional>
#include <memory>

namespace Kbd {

using Project::CFocus;
using Project::CProject;
using Project::ENoteExtend;
using Project::EParamStroke;
using Project::EParamZone;
using Project::SValue;

namespace {

bool IsZone(EEntity entity) {
    return entity == kEntityZoneHeader || entity == kEntityZoneRoot;
}

// A zone dragged by its root moves only its root key inside the zone map.
CProject::EZoneMove ZoneMove(EEntity entity) {
    return entity == kEntityZoneRoot ? CProject::kMoveRoot : CProject::kMoveZone;
}

ENoteExtend NoteExtend(bool fill) {
    return fill ? ENoteExtend::kFill : ENoteExtend::kShare;
}

// A key that is no zone's root is passed over, so callers need not check the drop key first.
void EnableZoneAt(CProject& project, int key) {
    if (const Project::CZone* zone = project.Zone_GetFromRoot(key))
        project.Zone_Set(*zone, EParamZone::m_isEnabled, SValue(true));
}

// Runs a zone move or copy on the copy; with several zones selected, a
// selection that stood together before must still stand together.
template <typename TOperation> bool IsValidZoneOperation(CProject& copy, TOperation operation) {
    const bool multi = copy.Focus_Selection_IsMulti(CFocus::kZones);
    // Has to be read before the operation runs, because the operation changes the very copy whose
    // selection is asked about.
    const bool consecutive = multi && copy.Focus_Selection_IsConsecutive(CFocus::kZones);
    if (!operation())
        return false;
    return !consecutive || copy.Focus_Selection_IsConsecutive(CFocus::kZones);
}

} // namespace

bool CEngine::DnD_IsValid(EAction action, EEntity entity, int key) const {
    const CProject* project = Project::IProjectOwner::S_GetProject();
    if (!project)
        return false;
    // These need no trial run: a removal has no target key that could be refused, and without an
    // entity there is nothing to move.
    if (action == kActionRemove || entity == kEntityNone)
        return true;
    const std::unique_ptr<CProject> copy(project->Clone());
    if (IsZone(entity)) {
        // A header drag yields kFill and a root drag kShare, here for both extend arguments of the
        // move.
        const ENoteExtend extend = NoteExtend(entity != kEntityZoneRoot);
        if (action == kActionMove)
            return IsValidZoneOperation(
                *copy, [&] { return copy->Zone_FMove(key, ZoneMove(entity), extend, extend); });
        return IsValidZoneOperation(*copy, [&] { return copy->Zone_FCopy(key); });
    }
    // The stroke operations report by their return value whether they worked; the clone they
    // changed is discarded on return.
    if (action == kActionMove)
        return copy->Stroke_FMove(key, CProject::kFocusUpdate);
    return copy->Stroke_FCopy(key, CProject::kFocusUpdate);
}

void CEngine::DnD_Effect(EAction action, EEntity entity, int key, bool force) {
    if (entity == kEntityNone)
        return;
    CEffectHelper effect(*this, key, force);
    if (!effect.IsActive())
        return;
    CProject& copy = effect.GetProject();
    if (IsZone(entity)) {
        switch (action) {
        case kActionMove:
            // With several zones selected, a root drag is treated as a header drag, so whole zones
            // move. The entity itself is overwritten, so the extend mode below becomes kFill too
            // and the fallback to removal receives the same entity.
            if (copy.Focus_Selection_IsMulti(CFocus::kZones))
                entity = kEntityZoneHeader;
            if (!copy.Zone_FMove(key, ZoneMove(entity), ENoteExtend::kFill,
                                 NoteExtend(entity != kEntityZoneRoot))) {
                // A move that fails is shown as a removal instead. The first effect is aborted
                // before the nested call sets up its own helper on a new copy, with force switched
                // on. The nested call takes the removal branch, so the recursion goes one level
                // deep.
                effect.Abort();
                DnD_Effect(kActionRemove, entity, key, true);
            }
            return;
        case kActionCopy:
            copy.Zone_FCopy(key);
            return;
        case kActionRemove: {
            // The root keys are gathered before anything is removed, so that no zone disappears
            // while the selection is still being iterated. Ids that no longer lead to a zone are
            // skipped.
            std::vector<int> roots;
            for (auto it = copy.Selection_CBegin(CFocus::kZones); it != copy.Selection_CEnd(CFocus::kZones);
                 ++it)
                if (const Project::CZone* zone = copy.Zone_GetFromId(*it))
                    roots.push_back(zone->Get(EParamZone::m_rootKey).ToInt());
            for (int root : roots)
                copy.Zone_Remove(root, CProject::kFocusNone, CProject::kKeepMedia, ENoteExtend::kFill);
            return;
        }
        }
        return;
    }
    switch (action) {
    case kActionMove:
        copy.Stroke_FMove(key, CProject::kFocusNone);
        // The zone under the dragged stroke is switched on in the copy, so the preview shows it
        // enabled even if it was disabled before.
        EnableZoneAt(copy, key);
        return;
    case kActionCopy:
        copy.Stroke_FCopy(key, CProject::kFocusNone);
        return;
    case kActionRemove:
        // Without a valid focus there is no stroke id to ask for, and the copy stays as it is.
        if (copy.Focus_IsValid())
            copy.Stroke_Remove(copy.Focus_GetStrokeId(), CProject::kFocusNone);
        return;
    }
}

void CEngine::DnD_Perform(EAction action, EEntity entity, int key) {
    CProject* project = Project::IProjectOwner::S_GetProject();
    // A drag let go while the program is busy (a generation reading the project) does nothing.
    if (const CApp* app = CApp::S_Get(); !project || (app && !app->IsUserInputEnabled()))
        return;
    if (IsZone(entity)) {
        if (action == kActionMove) {
            project->Zone_FMove(key, ZoneMove(entity), ENoteExtend::kShare,
                                NoteExtend(entity != kEntityZoneRoot));
        } else if (action == kActionCopy) {
            // The view copies the focused zones when it receives the event.
            CPnlKbdEvent event(CPnlKbdEvent::kZoneCopy,
                               entity == kEntityZoneRoot ? kHitZoneRoot : kHitZoneHeader, key);
            // Queued rather than processed at once, so the copy starts only after this drag
            // handler has returned.
            EmitEvent(event, false);
        }
    } else if (entity == kEntityStroke) {
        if (action == kActionMove)
            project->Stroke_FMove(key, CProject::kFocusUpdate);
        else if (action == kActionCopy)
            project->Stroke_FCopy(key, CProject::kFocusUpdate);
    }
}

void CEngine::ResetPreviewRanges() {
    // These values mean that no box is remembered. Without the reset, a new box with the same ends
    // as the last one would count as unchanged and get no preview.
    m_zoneSelFirst = m_zoneSelLast = -1;
    m_takeSelFirst = m_takeSelLast = kTakeNone;
}

void CEngine::DnD_Effect_None() {
    // With no zone box remembered and the project state already showing, there is nothing to undo,
    // and repeated calls cause no repaint.
    if (m_zoneSelFirst == -1 && m_visualFocus != kStatePreview)
        return;
    ResetPreviewRanges();
    // Must come before the refresh, since panels draw whichever state has the visual focus.
    m_visualFocus = kStateProject;
    Refresh();
}

void CEngine::DnD_Effect_FileDrop(int key) {
    CEffectHelper effect(*this, key, false);
    if (!effect.IsActive())
        return;
    CProject& copy = effect.GetProject();
    Project::CStroke stroke;
    stroke.Set(EParamStroke::m_isEnabled, SValue(true));
    // The dropped files play no part in the preview: a default media file is added to the copy,
    // and its id gives the new stroke something to refer to.
    stroke.Set(EParamStroke::m_fileID, SValue(copy.Media_Add(Project::CMediaFile())));
    copy.Stroke_AddX(key, stroke, CProject::kExclusive);
    EnableZoneAt(copy, key);
}

// ---- Selection boxes ----

namespace {

// Remembers the first and last item of a selection box; false when there are
// none or they are the ones remembered.
template <typename T> bool RememberEnds(const std::vector<T>& items, T& first, T& last) {
    // Only the ends are compared, in order. With 36 and 40 remembered, a box from 36 to 40 returns
    // false, while one from 40 to 36 or from 36 to 38 is stored and returns true. An empty box
    // keeps the remembered ends, so the preview on show stays.
    if (items.empty() || (items.front() == first && items.back() == last))
        return false;
    first = items.front();
    last = items.back();
    return true;
}

} // namespace

void CEngine::PreviewOnCopy(const std::function<void(CProject&)>& change) {
    const CProject* project = Project::IProjectOwner::S_GetProject();
    if (!project)
        return;
    m_visualFocus = kStatePreview;
    // The clone lives only until this call returns, so the change must not keep a pointer or
    // reference into it.
    const std::unique_ptr<CProject> copy(project->Clone());
    change(*copy);
    RebuildKeyVector(*copy);
}

void CEngine::DnD_Effect_SelectZones(const std::vector<int>& roots, bool firstIsFocus) {
    if (RememberEnds(roots, m_zoneSelFirst, m_zoneSelLast))
        PreviewOnCopy([&](CProject& copy) { SelectZones_(copy, roots, firstIsFocus); });
}

void CEngine::DnD_Effect_SelectTakes(const std::vector<ETakeArea>& takes, bool /*flag*/) {
    if (RememberEnds(takes, m_takeSelFirst, m_takeSelLast))
        PreviewOnCopy([&](CProject& copy) { SelectTakes_(copy, takes); });
}

void CEngine::SelectZones(const std::vector<int>& roots, bool firstIsFocus) {
    if (CProject* project = Project::IProjectOwner::S_GetProject())
        SelectZones_(*project, roots, firstIsFocus);
}

void CEngine::SelectTakes(const std::vector<ETakeArea>& takes, bool /*flag*/) {
    if (CProject* project = Project::IProjectOwner::S_GetProject())
        SelectTakes_(*project, takes);
}

void CEngine::SelectZones_(CProject& project, const std::vector<int>& roots, bool firstIsFocus) {
    if (roots.empty())
        return;
    // Held until the function returns, so that clearing, adding and focusing all fall within one
    // access scope.
    Project::CScopedAccess access(project);
    project.Focus_Selection_Clear();
    for (size_t i = 0; i < roots.size(); ++i) {
        if (i == 0)
            project.Focus_SetNote(roots[i], Project::EMultiSel::kSingle);
        if (const Project::CZone* zone = project.Zone_GetFromRoot(roots[i]))
            project.Focus_Selection_Add(CFocus::kZones, zone->GetId());
    }
    // Focus is set last, with kMulti, after the zones have been added. For roots 36, 40 and 43 it
    // ends on 36 if firstIsFocus is set, else on 43.
    project.Focus_SetNote(firstIsFocus ? roots.front() : roots.back(), Project::EMultiSel::kMulti);
}

void CEngine::SelectTakes_(CProject& project, const std::vector<ETakeArea>& takes) {
    Project::CScopedAccess access(project);
    project.Focus_Selection_Clear();
    // The selection is already cleared here, so without a valid focus it ends up empty. The check
    // also guards the dereference of the focused zone below.
    if (!project.Focus_IsValid())
        return;
    const Project::CZone& zone = *project.Focus_GetZone();
    int index = 0;
    // Takes are matched by the stroke's position in the zone, not by its id: takes 0 and 2 select
    // the first and third stroke. A take past the last stroke matches nothing.
    for (auto it = zone.Stroke_CBegin(); it != zone.Stroke_CEnd(); ++it, ++index)
        if (std::find(takes.begin(), takes.end(), static_cast<ETakeArea>(index)) != takes.end())
            project.Focus_Selection_Add(CFocus::kStrokes, (*it)->GetId());
}

} // namespace Kbd
