#include "app/kbd/DragDropZone.h"

#include "app/project/EditorLimits.h"
#include "app/project/Project.h"
#include "app/project/ProjectOwner.h"
#include "app/project/UndoHandler.h"

#include <algorithm>

namespace Kbd {

using Project::CFocus;
using Project::CProject;
using Project::EParamZone;
using EPreview = IDragDrop::EPreview;
using EVisualize = IDragDrop::EVisualize;

namespace {

int RootOf(const Project::CZone& zone) {
    return zone.Get(EParamZone::m_rootKey).ToInt();
}

const Project::CZone* FocusedZone(const CProject& project) {
    return project.Focus_IsValid() ? project.Focus_GetZone() : nullptr;
}

bool IsSelectionClick(const CKbdModifier_Kbd& modifiers) {
    return modifiers.Selection_IsToggle() || modifiers.Selection_IsRange();
}

EVisualize VisualizeOf(bool valid) {
    return valid ? IDragDrop::kVisualizeAction : IDragDrop::kVisualizeInvalid;
}

ECursor MoveCursor(bool valid) {
    return valid ? kCursorClosedHand : kCursorNotAllowed;
}

} // namespace

// ---- Zone base ----

CDragDropZoneBase::EKeyState CDragDropZoneBase::GetKeyState(int key) {
    const CProject* project = Project::IProjectOwner::S_GetProject();
    if (!project)
        return kKeyFree;
    if (const Project::CZone* focused = FocusedZone(*project); focused && RootOf(*focused) == key)
        return kKeyFocusedRoot;
    const Project::CZone* zone = project->Zone_GetFromRoot(key);
    return zone && !project->Focus_Selection_Contains(CFocus::kZones, zone->GetId()) ? kKeyOtherRoot
                                                                                     : kKeyFree;
}

std::optional<int> CDragDropZoneBase::NewTarget(int key, const CKbdModifier_Kbd& modifiers) {
    const SState state{key, modifiers};
    if (state == m_last)
        return std::nullopt;
    m_last = state;
    return key;
}

// ---- Root key ----

void CDragDropZoneRoot::OnHover(const wxPoint& point, const CKbdModifier_Kbd& modifiers) {
    CScopedVisual visual(m_dragDrop, "CDragDropZoneRoot::OnHover", m_entity);
    visual.Set().hoverKey = m_key;
    if (modifiers.IsCopy())
        visual.Cursor(kCursorDragCopy, point);
    else if (modifiers.Selection_IsToggle())
        visual.Cursor(kCursorArrow2, point);
    else if (modifiers.Selection_IsRange())
        visual.Cursor(kCursorArrow1, point);
    else if (modifiers.Get().IsNone())
        visual.Cursor(kCursorOpenHand);
}

void CDragDropZoneRoot::OnDrag(const wxPoint& point, const CKbdModifier_Kbd& modifiers) {
    const wxPoint target = Target(point);
    int key = -1;
    if (!m_dragDrop.GetKeyExact(target, &key)) {
        m_last = SState();
        CScopedVisual(m_dragDrop, "CDragDropZoneRoot::OnDrag", m_entity).Cursor(kCursorNotAllowed);
        return;
    }
    if (!NewTarget(key, modifiers))
        return;
    CScopedVisual visual(m_dragDrop, "CDragDropZoneRoot::OnDrag", m_entity);
    visual.Set().hoverKey = key;
    const EKeyState state = GetKeyState(key);
    if (!modifiers.IsCopy()) {
        if (state == kKeyFocusedRoot) {
            // Back on its own root: nothing to preview, and leaving it again is evaluated anew.
            visual.Preview(IDragDrop::kPreviewMove, IDragDrop::kVisualizeNone, key);
            visual.Cursor(kCursorClosedHand);
            m_last = SState();
            return;
        }
        const bool valid = m_dragDrop.IsValid(kActionMove, m_entity, key);
        visual.Preview(IDragDrop::kPreviewMove, VisualizeOf(valid), key);
        visual.Cursor(MoveCursor(valid));
        return;
    }
    if (state == kKeyFocusedRoot) {
        visual.Cursor(kCursorDragCopy2);
        m_last = SState();
        return;
    }
    if (m_dragDrop.IsValid(kActionCopy, m_entity, key)) {
        visual.Cursor(kCursorDragCopy2, target);
        visual.Preview(IDragDrop::kPreviewCopy, IDragDrop::kVisualizeAction, key);
    } else {
        visual.Cursor(kCursorNotAllowed);
    }
}

void CDragDropZoneRoot::OnDrop(const wxPoint& point, const CKbdModifier_Kbd& modifiers) {
    if (IsSelectionClick(modifiers))
        return;
    int key = -1;
    if (!m_dragDrop.GetKeyExact(Target(point), &key)) {
        m_dragDrop.SetVisual(IDragDrop::SVisual(), "CDragDropZoneRoot::OnDrop");
        return;
    }
    m_last.key = key;
    const EKeyState state = GetKeyState(key);
    if (state == kKeyFocusedRoot || (state == kKeyOtherRoot && modifiers.IsCopy()))
        return;
    const EAction action = modifiers.IsCopy() ? kActionCopy : kActionMove;
    if (m_dragDrop.IsValid(action, m_entity, key))
        m_dragDrop.Perform(action, m_entity, key);
}

// ---- Header ----

CDragDropZoneHeader::CDragDropZoneHeader(IDragDrop& dragDrop, int key, int xOffset)
    : CDragDropZoneBase(dragDrop, kEntityZoneHeader, key, xOffset),
      m_kbdLo(std::min(Project::Limits::KbdLoNote(), Project::Limits::KbdHiNote())),
      m_kbdHi(std::max(Project::Limits::KbdLoNote(), Project::Limits::KbdHiNote())), m_limitLo(m_kbdLo),
      m_limitHi(m_kbdHi) {}

void CDragDropZoneHeader::ResetLimits() {
    m_anchorRoot = -1;
    m_limitLo = m_kbdLo;
    m_limitHi = m_kbdHi;
    m_limitLoX = m_limitHiX = 0;
}

wxPoint CDragDropZoneHeader::HeaderTarget(const wxPoint& point) const {
    const wxPoint target = Target(point);
    return wxPoint(target.x, std::max(0, target.y));
}

void CDragDropZoneHeader::OnHover(const wxPoint& point, const CKbdModifier_Kbd& modifiers) {
    CScopedVisual visual(m_dragDrop, "CDragDropZoneHeader::OnHover", m_entity);
    if (modifiers.Get().IsNone()) {
        int key = -1;
        visual.Cursor(kCursorOpenHand);
        visual.Set().headerHighlight = m_dragDrop.GetKeyExact(point, &key) ? key : -1;
    } else if (modifiers.Selection_IsToggle()) {
        visual.Cursor(kCursorArrow2, point);
    } else if (modifiers.Selection_IsRange()) {
        visual.Cursor(kCursorArrow1, point);
    } else {
        visual.Set();
    }
}

void CDragDropZoneHeader::UpdateOffset(const wxPoint& point) {
    const CProject* project = Project::IProjectOwner::S_GetProject();
    if (!project)
        return;
    int mouseKey = -1;
    int targetKey = -1;
    m_dragDrop.GetKeyExact(point, &mouseKey);
    m_dragDrop.GetKeyExact(HeaderTarget(point), &targetKey);
    if (m_anchorRoot == -1) {
        const Project::CZone* zone = project->Zone_GetFromNote_Enabled(targetKey);
        if (!zone)
            return;
        m_anchorRoot = RootOf(*zone);
        const Project::CZone* lower = nullptr;
        const Project::CZone* upper = nullptr;
        project->Zone_GetNeighbours(*zone, &lower, &upper);
        const int lo = lower ? RootOf(*lower) : m_kbdLo;
        const int hi = upper ? RootOf(*upper) : m_kbdHi;
        m_limitLo = std::min(lo, hi);
        m_limitHi = std::max(lo, hi);
        m_limitLoX = m_dragDrop.GetKeyCentreX(m_limitLo);
        m_limitHiX = m_dragDrop.GetKeyCentreX(m_limitHi);
        return;
    }
    if (mouseKey < m_limitLo || mouseKey > m_limitHi)
        m_xOffset = 0;
    else if (targetKey < m_limitLo)
        m_xOffset = point.x - m_limitLoX;
    else if (targetKey > m_limitHi)
        m_xOffset = point.x - m_limitHiX;
}

void CDragDropZoneHeader::OnDrag(const wxPoint& point, const CKbdModifier_Kbd& modifiers) {
    UpdateOffset(point);
    int key = -1;
    if (!m_dragDrop.GetKeyExact(HeaderTarget(point), &key)) {
        m_last = SState();
        CScopedVisual(m_dragDrop, "CDragDropZoneHeader::OnDrag", m_entity).Cursor(kCursorNotAllowed);
        return;
    }
    if (!NewTarget(key, modifiers))
        return;
    CScopedVisual visual(m_dragDrop, "CDragDropZoneHeader::OnDrag", m_entity);
    const EKeyState state = GetKeyState(key);
    EVisualize visualize = IDragDrop::kVisualizeInvalid;
    if (state == kKeyFree) {
        const bool valid = m_dragDrop.IsValid(kActionMove, m_entity, key);
        visualize = VisualizeOf(valid);
        visual.Cursor(MoveCursor(valid));
    } else {
        visualize = state == kKeyFocusedRoot ? IDragDrop::kVisualizeNone : IDragDrop::kVisualizeInvalid;
        visual.Cursor(state == kKeyFocusedRoot ? kCursorClosedHand : kCursorNotAllowed);
        m_last = SState();
    }
    visual.Preview(IDragDrop::kPreviewMove, visualize, key);
    visual.Set().headerHighlight = key;
}

void CDragDropZoneHeader::OnDrop(const wxPoint& point, const CKbdModifier_Kbd& modifiers) {
    ResetLimits();
    if (IsSelectionClick(modifiers))
        return;
    int key = -1;
    if (!m_dragDrop.GetKeyExact(HeaderTarget(point), &key)) {
        m_dragDrop.SetVisual(IDragDrop::SVisual(), "CDragDropZoneHeader::OnDrop");
        return;
    }
    m_last.key = key;
    if (GetKeyState(key) == kKeyFree && m_dragDrop.IsValid(kActionMove, m_entity, key))
        m_dragDrop.Perform(kActionMove, m_entity, key);
}

// ---- Border ----

bool CDragDropZoneBorder::OnBegin(const wxPoint& point, const CKbdModifier_Kbd& modifiers) {
    CDragDropBase::OnBegin(point, modifiers);
    m_modified = false;
    return true;
}

bool CDragDropZoneBorder::IsSingle() const {
    const CProject* project = Project::IProjectOwner::S_GetProject();
    const Project::CZone* zone = project ? FocusedZone(*project) : nullptr;
    if (!zone)
        return false;
    const int beyond = m_border == kBorderLeft ? zone->Get(EParamZone::m_btmNote).ToInt() - 1
                                               : zone->Get(EParamZone::m_topNote).ToInt() + 1;
    return beyond < Project::Limits::KbdLoNote() || beyond > Project::Limits::KbdHiNote() ||
           !project->Zone_GetFromNote_Enabled(beyond);
}

ECursor CDragDropZoneBorder::GetCursor(const CKbdModifier_Kbd& modifiers) const {
    if (modifiers.Border_IsSplit() || IsSingle())
        return m_border == kBorderLeft ? kCursorResizeLeft : kCursorResizeRight;
    return modifiers.Get().IsNone() ? kCursorResizeLeftRight : kCursorArrow;
}

void CDragDropZoneBorder::OnHover(const wxPoint& /*point*/, const CKbdModifier_Kbd& modifiers) {
    IDragDrop::SVisual visual;
    visual.cursor = GetCursor(modifiers);
    visual.borderHighlight = m_border;
    m_dragDrop.SetVisual(visual, "CDragDropZoneBorder::OnHover");
}

void CDragDropZoneBorder::PreviewNop() {
    IDragDrop::SVisual visual;
    visual.cursor = kCursorNotAllowed;
    visual.borderHighlight = m_border;
    m_dragDrop.SetVisual(visual, "CDragDropZoneBorder::PreviewNop");
}

void CDragDropZoneBorder::OnDrag(const wxPoint& point, const CKbdModifier_Kbd& modifiers) {
    const wxPoint target(point.x - m_xOffset, std::max(0, point.y));
    int key = -1;
    if (!m_dragDrop.GetKeyBorder(target, &key)) {
        PreviewNop();
        return;
    }
    CProject* project = Project::IProjectOwner::S_GetProject();
    if (project && NewTarget(key, modifiers)) {
        if (CUndoHandler* undo = CUndoHandler::S_Get())
            undo->InhibitOneUndoPoint();
        m_modified = true;
        // Delivered at once, so that the change set the skipped undo point belongs
        // to is this one and not a later one still waiting in the queue.
        Project::CScopedAccess access(*project, Project::ESyncEvent::kProcess);
        project->Zone_FSet_Border(
            m_border == kBorderLeft ? EParamZone::m_btmNote : EParamZone::m_topNote, Project::SValue(key),
            modifiers.Border_IsSplit() ? Project::EBorder::kSplit : Project::EBorder::kJoined);
    }
    OnHover(target, modifiers);
}

void CDragDropZoneBorder::OnDrop(const wxPoint& /*point*/, const CKbdModifier_Kbd& /*modifiers*/) {
    if (!m_modified)
        return;
    if (CUndoHandler* undo = CUndoHandler::S_Get())
        undo->AddUndoPoint();
    m_modified = false;
}

} // namespace Kbd
