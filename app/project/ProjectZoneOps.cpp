/*
 * Adds, copies, moves, removes and enables zones and passes changes of their key ranges to the
 * zone mapper. A zone is addressed by its root key or its id, and a pointer to one does not
 * outlive its removal from m_zones. Zone_Copy builds on Zone_Add, and moving a zone onto an
 * occupied root becomes a series of Stroke_Move calls. Operations on several selected zones go
 * through ForSelectedZones, whose order keeps them from running into each other. Zone_Enable and
 * Zone_EnableNoStrokes share Zone_Enable_, which also picks the mapper call that fits.
 */
#include "app/project/EditorLimits.h"
#include "app/project/Project.h"
#include "app/project/SelectionIterator.h"
#include "app/project/ZoneKeys.h"

#include <algorithm>
#include <vector>

namespace Project {

using namespace ZoneKeys;

namespace {

bool IsOnKeyboard(int32_t key) {
    return key >= Limits::KbdLoNote() && key <= Limits::KbdHiNote();
}

// A snapshot of the ids, for loops whose body reorders or removes the zone's strokes and would
// upset an iterator.
std::vector<int32_t> StrokeIds(const CZone& zone) {
    std::vector<int32_t> ids;
    for (auto it = zone.Stroke_CBegin(); it != zone.Stroke_CEnd(); ++it)
        ids.push_back((*it)->GetId());
    return ids;
}

// Runs a key-range operation of the mapper on the zone at the root, when the
// focus is valid and the zone exists; whether it ran.
template <typename TOp> bool WithFocusedZone(CProject& project, int32_t root, TOp op) {
    CZone* zone = project.Zone_GetFromRootX(root);
    if (!project.Focus_IsValid() || !zone)
        return false;
    op(project.ZoneMapper(), *zone);
    return true;
}

// Walks the selected zones, the one furthest in the direction of the offset
// first, so that none lands on a zone still to be walked. visit answers
// success; every zone is visited, and the walk succeeds when all did.
template <typename TVisit> bool ForSelectedZones(CProject& project, int32_t offset, TVisit visit) {
    // With zones at 60 and 62 and an offset of 2, the one at 62 goes to 64 first, which frees 62
    // for the one at 60.
    project.Focus().Selection_Sort(offset <= 0);
    bool result = true;
    for (int32_t id : CSelectionIterator(project, CFocus::kZones))
        if (const CZone* zone = project.Zone_GetFromId(id))
            result = visit(*zone) && result;
    return result;
}

} // namespace

// Does not ask whether edits are refused; Stroke_Add and Zone_Copy do so before they call it. The
// copy gets a new zone id, but strokes inside it keep the ids they came with.
CZone& CProject::Zone_Add(const CZone& zone, ENoteExtend extend) {
    CScopedAccess access(*this);
    auto copy = std::make_unique<CZone>(zone);
    copy->SetId(Zone_GetNextId());
    Modify_SetChanged(true);
    // The new zone is not listed yet: its neighbours are the zones already there.
    m_zoneMapper->Expand(*copy, extend);
    CZone& added = Zone_Append(std::move(copy));
    Sync_Request(CSyncItem(EClass::kZone, EAction::kAdd, added.GetId()));
    return added;
}

bool CProject::Zone_Copy(const CZone* zone, int32_t root) {
    if (!zone || Zone_GetFromRoot(root) || !IsRootKey(root) || Edit_Refused())
        return false;
    CScopedAccess access(*this);
    CZone copy(*zone);
    // The range shrinks to the new root, so that Zone_Add expands from there and not from the
    // source's keys. A zone rooted at 60 starts out at 70 to 70 when copied to 70.
    for (EParamZone p : {EParamZone::m_rootKey, EParamZone::m_btmNote, EParamZone::m_topNote})
        copy.Set(p, SValue(root));
    CZone& added = Zone_Add(copy, ENoteExtend::kShare);
    // The copied strokes still carry the ids of the originals. They need their own, or a lookup by
    // id could find either one.
    for (auto it = added.Stroke_Begin(); it != added.Stroke_End(); ++it)
        (*it)->SetId(Stroke_GetNextId());
    Focus_SetNote(root, EMultiSel::kMulti);
    SortDocument();
    return true;
}

// The focus ends on the root alone, whether or not the copy succeeded.
bool CProject::Zone_Paste(const CZone* zone, int32_t root) {
    CScopedAccess access(*this);
    const bool copied = Zone_Copy(zone, root);
    if (copied) {
        const CZone* added = Zone_GetFromRoot(root);
        // Zone_IsEnabled is also false when the zone flag is set but no stroke is enabled, so such
        // a copy has its strokes enabled too.
        if (added && !Zone_IsEnabled(*added))
            Zone_Enable(*added, true, false);
    }
    Focus_SetNote(root, EMultiSel::kSingle);
    return copied;
}

bool CProject::Zone_FCopy(int32_t root) {
    // With nothing focused there is nothing to copy, which counts as success.
    if (!Focus_IsValid())
        return true;
    if (!m_focus.Selection_IsMulti(CFocus::kZones))
        return Zone_Copy(Focus_GetZone(), root);
    // Each copy moves the focus: the offset is the focused zone's before the first.
    const int32_t delta = root - Root(*Focus_GetZone());
    return ForSelectedZones(*this, delta, [&](const CZone& zone) {
        const int32_t id = zone.GetId();
        const int32_t target = Root(zone) + delta;
        if (!IsOnKeyboard(target) || !Zone_Copy(&zone, target))
            return false;
        // The source leaves the selection once its copy exists, as Zone_Copy focuses the copy with
        // kMulti. A source whose copy failed stays selected.
        Focus_Selection_Remove(CFocus::kZones, id);
        return true;
    });
}

bool CProject::Zone_Remove(int32_t root, EFocus focus, ERemove remove, ENoteExtend extend) {
    if (!Zone_GetFromRoot(root) || Edit_Refused())
        return false;
    CScopedAccess access(*this);
    if (extend == ENoteExtend::kShare) {
        const CZone* zone = Zone_GetFromRoot(root);
        // Disabling with expand makes Zone_Enable_ call ExpandNeighbours. It has to happen while
        // the zone is still in the table, since the mapper is given only its root.
        if (zone && IsEnabled(*zone))
            Zone_Enable(*zone, false, true);
    }
    // Whether the zone has the focus is settled now, because it cannot be looked up after the
    // erase.
    const CZone* focused = m_focus.GetZoneId() == -1 ? nullptr : Zone_GetFromId(m_focus.GetZoneId());
    const bool wasFocused = focused && Root(*focused) == root;
    if (const CZone* zone = Zone_GetFromRoot(root);
        zone && m_focus.Selection_Contains(CFocus::kZones, zone->GetId()))
        Focus_Selection_Remove(CFocus::kZones, zone->GetId());
    // This value survives only for a zone without strokes; otherwise the loop below replaces it
    // with the file of the zone's last stroke.
    int32_t media = Focus_GetMediaId();

    const auto it = std::find_if(m_zones.begin(), m_zones.end(),
                                 [root](const auto& zone) { return Root(*zone) == root; });
    if (it == m_zones.end())
        return false;
    const CZone& zone = **it;
    // The reference is dead after the erase, so the strokes and then the zone are announced before
    // it.
    for (auto stroke = zone.Stroke_CBegin(); stroke != zone.Stroke_CEnd(); ++stroke) {
        Sync_Request(CSyncItem(EClass::kStroke, EAction::kRemove, (*stroke)->GetId()));
        media = (*stroke)->Get(EParamStroke::m_fileID).ToInt();
    }
    Sync_Request(CSyncItem(EClass::kZone, EAction::kRemove, zone.GetId()));
    m_zones.erase(it);
    Modify_SetChanged(true);
    SortDocument();

    if (wasFocused)
        Focus_Update(focus, root, media);
    if (remove == kRemoveUnusedMedia) {
        std::vector<int32_t> users;
        // Asked after the erase, so that the removed zone's own strokes are not counted as users
        // of the file.
        Stroke_GetFromAudioFile(media, users);
        if (users.empty())
            Media_Remove(media);
        if (wasFocused)
            Focus_Update(focus, root, -1);
    }
    return true;
}

// Moving a zone to its own root succeeds even while edits are refused, as nothing changes.
bool CProject::Zone_Move(int32_t from, int32_t to, EZoneMove move, ENoteExtend a, ENoteExtend b) {
    // A root the zone table refuses would leave the zone's range moved but not its root.
    CZone* zone = Zone_GetFromRootX(from);
    if (!zone || !IsRootKey(to))
        return false;
    if (from == to)
        return true;
    if (Edit_Refused())
        return false;
    if (Zone_GetFromRoot(to)) {
        // Merge: every stroke goes over; the source zone goes with its last one.
        CScopedAccess access(*this);
        bool result = true;
        // The ids are gathered once, before the first move, because the zone itself disappears
        // with its last stroke. If the target fills up, the strokes left over stay in the source
        // zone and the result is false.
        for (int32_t id : StrokeIds(*zone))
            result = Stroke_Move(id, to, kFocusUpdate) && result;
        return result;
    }
    if (move == kMoveRoot)
        m_zoneMapper->MoveRoot(*zone, to, a, b);
    else
        m_zoneMapper->Move(*zone, to, a, b);
    return true;
}

bool CProject::Zone_FMove(int32_t to, EZoneMove move, ENoteExtend a, ENoteExtend b) {
    if (!Focus_IsValid())
        return true;
    if (!m_focus.Selection_IsMulti(CFocus::kZones))
        return Zone_Move(Root(*Focus_GetZone()), to, move, a, b);
    const CZone* target = Zone_GetFromRoot(to);
    // An unselected zone at the target draws every selected zone into it; otherwise all shift by
    // the same offset. With 60 focused, 60 and 62 selected and a target of 64, both merge into an
    // unselected zone at 64, but go to 64 and 66 if that key is free.
    const bool mergeInto = target && !m_focus.Selection_Contains(CFocus::kZones, target->GetId());
    const int32_t delta = to - Root(*Focus_GetZone());
    return ForSelectedZones(*this, delta, [&](const CZone& zone) {
        const int32_t root = Root(zone);
        const int32_t key = mergeInto ? to : root + delta;
        return IsOnKeyboard(key) && Zone_Move(root, key, move, a, b);
    });
}

// Stricter than the zone's own flag: the zone must also lie off the holding key and have at least
// one enabled stroke.
bool CProject::Zone_IsEnabled(const CZone& zone) const {
    const CZone* own = Zone_GetFromId(zone.GetId());
    if (!own || Root(*own) == CInstrument::kHoldingKey || !IsEnabled(*own) || own->Stroke_Cnt() == 0)
        return false;
    return std::any_of(own->Stroke_CBegin(), own->Stroke_CEnd(),
                       [this](const CStroke* stroke) { return Stroke_IsEnabled(stroke->GetId()); });
}

// Disabling a zone that is already disabled does nothing, but enabling an enabled one goes ahead
// and can still enable its strokes.
void CProject::Zone_Enable(const CZone& zone, bool enable, bool expand) {
    const CZone* own = Zone_GetFromId(zone.GetId());
    if (!own || (!IsEnabled(*own) && !enable))
        return;
    Zone_Enable_(zone.GetId(), enable, expand, true);
}

// Has no early exit for a zone that is already disabled, so the announcement and the mapper call
// happen then too.
void CProject::Zone_EnableNoStrokes(const CZone& zone, bool enable, bool expand) {
    if (Zone_GetFromId(zone.GetId()))
        Zone_Enable_(zone.GetId(), enable, expand, false);
}

// The zone must exist, since the lookup is dereferenced unchecked; both callers find it first.
// Strokes are touched only when enabling, so disabling a zone keeps their flags as they are.
void CProject::Zone_Enable_(int32_t zoneId, bool enable, bool expand, bool withStrokes) {
    if (Edit_Refused())
        return;
    CZone& zone = *Zone_GetFromIdX(zoneId);
    const int32_t root = Root(zone);
    zone.Set(EParamZone::m_isEnabled, SValue(enable));
    // Announced even if the flag already had this value.
    Sync_Request(CSyncItem(zoneId, EParamZone::m_isEnabled));
    if (enable && withStrokes) {
        // Ids first: enabling a stroke re-sorts the zone's takes.
        for (int32_t id : StrokeIds(zone))
            if (!Stroke_IsEnabled(id))
                Stroke_Enable(id, true);
    }
    if (enable && expand) {
        // The second pass starts from the borders the first one left.
        m_zoneMapper->Expand(root, true);
        m_zoneMapper->Expand(root, true);
    } else if (expand) {
        // Reached only when disabling, as enabling with expand took the branch above.
        m_zoneMapper->ExpandNeighbours(root);
    } else {
        m_zoneMapper->Expand(root, false);
    }
}

bool CProject::Zone_Expand(int32_t root, ENoteExtend extend) {
    return WithFocusedZone(*this, root,
                           [extend](CZoneMapper& mapper, CZone& zone) { mapper.Expand(zone, extend); });
}

// Joining answers whether the focus is valid, found zone or not.
bool CProject::Zone_JoinTop(int32_t root) {
    return WithFocusedZone(*this, root, [](CZoneMapper& mapper, CZone& zone) { mapper.JoinTop(zone); }) ||
           Focus_IsValid();
}

bool CProject::Zone_JoinBtm(int32_t root) {
    return WithFocusedZone(*this, root, [](CZoneMapper& mapper, CZone& zone) { mapper.JoinBtm(zone); }) ||
           Focus_IsValid();
}

bool CProject::Zone_DetachTop(int32_t root) {
    // Unlike joining, detaching answers false when there is no zone at the root, even with a valid
    // focus.
    return WithFocusedZone(*this, root, [](CZoneMapper& mapper, CZone& zone) { mapper.DetachTop(zone); });
}

bool CProject::Zone_DetachBtm(int32_t root) {
    return WithFocusedZone(*this, root, [](CZoneMapper& mapper, CZone& zone) { mapper.DetachBtm(zone); });
}

void CProject::Zones_Transpose(int32_t offset, int32_t start) {
    // An offset of 0 still reaches the mapper while edits are refused.
    if (offset != 0 && Edit_Refused())
        return;
    m_zoneMapper->Transpose(offset, start);
}

void CProject::Zone_MapExpand(int32_t key) {
    m_zoneMapper->Expand(key, false);
}

void CProject::Zone_MapExpandLimit(int32_t key) {
    m_zoneMapper->Expand(key, true);
}

void CProject::Zone_MapExpandNeighbours(int32_t key) {
    m_zoneMapper->ExpandNeighbours(key);
}

void CProject::Zone_GetNeighbours(const CZone& zone, const CZone** lower, const CZone** upper) const {
    m_zoneMapper->FindNeighbourConst(Root(zone), lower, upper);
}

void CProject::Zone_Set_(CZone& zone, EParamZone p, const SValue& value) {
    if (Edit_RefusedSet(zone, p, value))
        return;
    CScopedAccess access(*this);
    if (zone.Set(p, value) == CParamMap::kChanged)
        Sync_Request(CSyncItem(zone.GetId(), p));
}

void CProject::Zone_Set(const CZone& zone, EParamZone p, const SValue& value) {
    CZone* own = Zone_GetFromIdX(zone.GetId());
    if (!own)
        return;
    // Parameters that the mapper claims as its own go through it; the others are written to this
    // one zone and announced if changed.
    if (CZoneMapper::IsMapParam(p))
        m_zoneMapper->Set_Map_Param(*own, p, value);
    else
        Zone_Set_(*own, p, value);
}

void CProject::Zone_Set(ZoneIterator zone, EParamZone p, const SValue& value) {
    Zone_Set(**zone, p, value);
}

void CProject::Zone_FSet(EParamZone p, const SValue& value) {
    for (int32_t id : CSelectionIterator(*this, CFocus::kZones))
        if (const CZone* zone = Zone_GetFromId(id))
            Zone_Set(*zone, p, value);
}

bool CProject::Zone_FGet(EParamZone p, SValue& value) const {
    return CSelectionIterator(*this, CFocus::kZones)
        .CommonValue([&](int32_t id) { return Zone_GetFromId(id) ? &Zone_GetFromId(id)->Get(p) : nullptr; },
                     value);
}

// Acts on the focused zone alone, unlike Zone_FSet, which covers the selection.
void CProject::Zone_FSet_Border(EParamZone p, const SValue& value, EBorder border) {
    if (!Focus_IsValid())
        return;
    if (CZone* zone = Zone_GetFromIdX(m_focus.GetZoneId()))
        m_zoneMapper->Set_Border_Param(*zone, p, value, border);
}

// Finds the nearest root with room, the start key included, or -1. With single set, only a key
// without strokes qualifies. Going up from a full zone at 60, the answer is 61 if that zone is
// missing or below capacity.
int32_t CProject::GetNextFreeZone(int32_t key, EDirection direction, bool single) const {
    if (direction != kUp && direction != kDown)
        return -1;
    const int32_t capacity = single ? 1 : Limits::MaxStrokesPerZone();
    for (int32_t k = key;; k += direction == kUp ? 1 : -1) {
        const CZone* zone = Zone_GetFromRoot(k);
        if (!zone || zone->Stroke_Cnt() < capacity)
            return k;
        // The start key is tested even off the keyboard.
        if (direction == kUp ? k >= Limits::KbdHiNote() : k <= Limits::KbdLoNote())
            return -1;
    }
}

} // namespace Project
