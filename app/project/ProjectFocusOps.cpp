/*
 * Moves the focus and the selection of zones and takes, by direct choice of an id or by stepping
 * to a neighbour. A change is made in m_focus, which hands back a CChange, and this goes to
 * Sync_Request within a scoped access, directly or through Focus_Publish. The stepping methods
 * work out a target from m_zones and the focused zone's strokes, then call the plain setters,
 * which publish. They rely on m_zones standing with the highest root first, so a step higher walks
 * towards the beginning of the list. An id of -1 stands for no focused note or zone.
 */
#include "app/project/EditorLimits.h"
#include "app/project/Project.h"
#include "app/project/SelectionIterator.h"
#include "app/project/ValidateTakes.h"
#include "app/project/ZoneKeys.h"

#include <algorithm>
#include <vector>

namespace Project {

using namespace ZoneKeys;

namespace {

// The pointers are borrowed from the zone, so the list must not be used after strokes of that zone
// are removed. It lets callers step by position and walk the takes in both directions.
std::vector<const CStroke*> Strokes(const CZone& zone) {
    return std::vector<const CStroke*>(zone.Stroke_CBegin(), zone.Stroke_CEnd());
}

// The position of the stroke in the list; the list's size when it is not there.
int32_t PositionOf(const std::vector<const CStroke*>& strokes, int32_t id) {
    // A missing id gives the position one past the last, so a caller must compare it with the
    // size, or clamp it with StepWithin, before using it as an index.
    const auto it = std::find_if(strokes.begin(), strokes.end(),
                                 [id](const CStroke* stroke) { return stroke->GetId() == id; });
    return static_cast<int32_t>(it - strokes.begin());
}

// The position a step away, held within 0 .. count - 1 (for any step).
int32_t StepWithin(int32_t position, int32_t step, int32_t count) {
    // The sum is formed in 64 bits because a very large step could overflow 32. count must be at
    // least 1, since std::clamp needs a lower bound that is not above the upper one. With 4 takes,
    // position 2 and step 5 give 7, which is held at 3.
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{position} + step, 0, count - 1));
}

} // namespace

CSelectionIterator::CSelectionIterator(const CProject& project, CFocus::ESelection selection)
    : m_ids(project.Focus_Selection_Get(selection).GetIds()) {}

void CProject::Focus_Publish(const CFocus::CChange& change) {
    // Accesses nest: Focus_Selection_AddStep holds its own while the methods it calls open another
    // one here.
    CScopedAccess access(*this);
    Sync_Request(change);
}

const SFocus& CProject::Focus_Get() const {
    // One object serves every call, so an earlier reference shows the new focus after the next
    // call. Copy the result to compare two states.
    static SFocus s_focus;
    m_focus.GetFocus(&s_focus);
    return s_focus;
}

bool CProject::Focus_Selection_ContainsZone_FromNote(int32_t key) const {
    const CZone* zone = Zone_GetFromNote_Enabled(key);
    return zone && m_focus.Selection_Contains(CFocus::kZones, zone->GetId());
}

bool CProject::Focus_SetNote(int32_t key, EMultiSel multi) {
    CScopedAccess access(*this);
    // A single choice drops the old selection first. The return value speaks of the SetNote change
    // alone, not of a selection cleared here.
    if (multi == EMultiSel::kSingle)
        Sync_Request(m_focus.Selection_Clear());
    const CFocus::CChange change = m_focus.SetNote(key);
    Sync_Request(change);
    return change.IsChange();
}

bool CProject::Focus_SetZone(int32_t zoneId) {
    const CFocus::CChange change = m_focus.SetZone(zoneId);
    Focus_Publish(change);
    return change.IsChange();
}

bool CProject::Focus_SetStroke(int32_t strokeId, EStrokeEnable enable) {
    CScopedAccess access(*this);
    const CFocus::CChange change = m_focus.SetStroke(strokeId);
    // The chosen take becomes the zone's only enabled one even when the focus stays.
    if (enable == kExclusive)
        if (const CZone* zone = Zone_GetFromStroke(strokeId))
            Algorithm::CValidateTakes(*this, zone->GetId(), strokeId);
    Sync_Request(change);
    // Reports the focus change alone; takes switched by the validation above do not show in the
    // result.
    return change.IsChange();
}

bool CProject::Focus_SetMedia(int32_t mediaId) {
    const CFocus::CChange change = m_focus.SetMedia(mediaId);
    Focus_Publish(change);
    return change.IsChange();
}

void CProject::Focus_SetInvalid() {
    Focus_Publish(m_focus.SetFocusInvalid());
}

void CProject::Focus_Selection_Clear() {
    Focus_Publish(m_focus.Selection_Clear());
}

// Selecting a zone selects its takes; selecting a take selects its zone.
void CProject::Focus_Selection_Add(CFocus::ESelection sel, int32_t id) {
    Focus_Publish(m_focus.Selection_Add(sel, id, CFocus::kRecurse));
}

void CProject::Focus_Selection_Remove(CFocus::ESelection sel, int32_t id) {
    Focus_Publish(m_focus.Selection_Remove(sel, id));
}

void CProject::Focus_Selection_Set(CFocus::ESelection sel, const std::vector<int32_t>& ids) {
    Focus_Publish(m_focus.Selection_Set(sel, ids));
}

void CProject::Focus_Selection_AddAll() {
    std::vector<int32_t> zones;
    std::vector<int32_t> strokes;
    for (const auto& zone : m_zones) {
        zones.push_back(zone->GetId());
        for (auto stroke = zone->Stroke_CBegin(); stroke != zone->Stroke_CEnd(); ++stroke)
            strokes.push_back((*stroke)->GetId());
    }
    // Both lists are complete, and the two changes are merged so that a single request goes out.
    CFocus::CChange change = m_focus.Selection_Set(CFocus::kZones, zones);
    change |= m_focus.Selection_Set(CFocus::kStrokes, strokes);
    Focus_Publish(change);
}

void CProject::Focus_Selection_AddRange(CFocus::ESelection sel, int32_t fromId, int32_t toId) {
    std::vector<int32_t> ids;
    if (sel == CFocus::kStrokes) {
        const CZone* zone = Focus_GetZone();
        const std::vector<const CStroke*> strokes = zone ? Strokes(*zone) : std::vector<const CStroke*>();
        // From "from" up to and including "to", forward; when "to" is not met, backward.
        const auto collect = [&](auto begin, auto end) {
            // Emptied for each pass, because a forward pass that misses toId leaves ids behind.
            // For takes 5, 6, 7, 8 with from 7 and to 5, the forward pass gathers 7, 8 and fails,
            // then the backward one gathers 7, 6, 5. When fromId is not in the focused zone, ids
            // ends up empty.
            ids.clear();
            bool collecting = false;
            for (auto it = begin; it != end; ++it) {
                collecting = collecting || (*it)->GetId() == fromId;
                if (!collecting)
                    continue;
                ids.push_back((*it)->GetId());
                if ((*it)->GetId() == toId)
                    return true;
            }
            return false;
        };
        if (!collect(strokes.begin(), strokes.end()))
            collect(strokes.rbegin(), strokes.rend());
    } else {
        const CZone* from = Zone_GetFromId(fromId);
        const CZone* to = Zone_GetFromId(toId);
        if (from && to) {
            // Zones are ranged by root key, so the ends may come in either order and both are
            // included: 64 and 60 take in the zones with roots 60 to 64. If either zone is not
            // found, the list stays empty.
            const int32_t low = std::min(Root(*from), Root(*to));
            const int32_t high = std::max(Root(*from), Root(*to));
            for (const auto& zone : m_zones)
                if (Root(*zone) >= low && Root(*zone) <= high)
                    ids.push_back(zone->GetId());
        }
    }
    Focus_Publish(m_focus.Selection_AddRange(sel, ids, CFocus::kRecurse));
}

void CProject::Focus_Selection_AddStep(int32_t step) {
    if (step == 0 || !Focus_IsValid())
        return;
    CScopedAccess access(*this);
    const CZone& focused = *Focus_GetZone();

    const std::vector<const CStroke*> strokes = Strokes(focused);
    const int32_t n = static_cast<int32_t>(strokes.size());
    const int32_t i = PositionOf(strokes, Focus_GetStrokeId());
    // The step works on takes only if the zone has at least two, the focused one is among them and
    // no multiple zones are selected. Otherwise it goes straight to the zones below.
    if (n >= 2 && i < n && !m_focus.Selection_IsMulti(CFocus::kZones)) {
        const auto selected = [&](int32_t k) {
            return m_focus.Selection_Contains(CFocus::kStrokes, strokes[static_cast<size_t>(k)]->GetId());
        };
        // The run of selected takes around the focused one: f its last, o its first.
        int32_t f = std::max(i - 1, 0);
        int32_t o = i + 1;
        if (selected(i)) {
            for (f = i; f + 1 < n && selected(f + 1);)
                ++f;
            for (o = i; o - 1 >= 0 && selected(o - 1);)
                --o;
        }
        o = std::clamp(o, 0, n - 1);
        // A run that reaches past the focused take on the side away from the step is shortened
        // there; otherwise it grows on the step's side. With takes 2 and 3 of positions 0 to 4
        // selected and the focus at 2, f is 3 and o is 2: step 1 adds 4, step -1 removes 3.
        const bool shrink = step > 0 ? o < i : f > i;
        const int32_t target =
            StepWithin(step > 0 ? (shrink ? o : f) : (shrink ? f : o), shrink ? 0 : step, n);
        // A target equal to the focused take leaves nothing to do here, for example when the last
        // take alone is selected and step is 1, and the step goes on to the zones. Any other
        // target ends the call, even when the selection already has it.
        if (target != i) {
            const int32_t id = strokes[static_cast<size_t>(target)]->GetId();
            if (shrink && selected(target))
                Focus_Selection_Remove(CFocus::kStrokes, id);
            else if (!shrink && !selected(target))
                Focus_Selection_Add(CFocus::kStrokes, id);
            return;
        }
    }

    // The run of selected zones around the focused zone, in the zone order (highest root first).
    const auto position = std::find_if(m_zones.begin(), m_zones.end(),
                                       [&](const auto& zone) { return zone.get() == &focused; });
    if (position == m_zones.end())
        return;
    const auto isSelected = [&](const auto& it) {
        return m_focus.Selection_Contains(CFocus::kZones, (*it)->GetId());
    };
    // Both ends start at the focused zone, whether or not it is selected itself, and move outwards
    // while the neighbour is selected.
    auto highest = position;
    while (highest != m_zones.begin() && isSelected(highest - 1))
        --highest;
    auto lowest = position;
    while (lowest + 1 != m_zones.end() && isSelected(lowest + 1))
        ++lowest;
    const int32_t r = Root(focused);
    // Only the sign of step counts here: one zone at most is added or removed per call. With roots
    // 64, 62, 60, 58, the focus on 60 and 58 also selected, a positive step removes 58 and the
    // next one adds 62.
    if (step > 0) {
        if (Root(**lowest) < r)
            Focus_Selection_Remove(CFocus::kZones, (*lowest)->GetId());
        else if (highest != m_zones.begin())
            Focus_Selection_Add(CFocus::kZones, (*(highest - 1))->GetId());
    } else {
        if (Root(**highest) > r)
            Focus_Selection_Remove(CFocus::kZones, (*highest)->GetId());
        else if (lowest + 1 != m_zones.end())
            Focus_Selection_Add(CFocus::kZones, (*(lowest + 1))->GetId());
    }
}

void CProject::Focus_Note_StepHigher() {
    const int32_t note = Focus_GetNoteId();
    // Without a focused note there is nothing to step from, and at the highest key neither note
    // nor selection changes.
    if (note != -1 && note < Limits::KbdHiNote())
        Focus_SetNote(note + 1, EMultiSel::kSingle);
}

void CProject::Focus_Note_StepLower() {
    const int32_t note = Focus_GetNoteId();
    if (note != -1 && note > Limits::KbdLoNote())
        Focus_SetNote(note - 1, EMultiSel::kSingle);
}

void CProject::Focus_Zone_StepHigher(bool all) {
    // Higher roots stand earlier in the list.
    size_t next = m_zones.size();
    // Without a focused zone, next stays one past the end, so the search begins with the lowest
    // root.
    if (Focus_GetZoneId() != -1) {
        const CZone* focused = Focus_GetZone();
        if (!focused)
            return;
        const int32_t r = Root(*focused);
        const auto found = std::find_if(m_zones.rbegin(), m_zones.rend(),
                                        [r](const auto& zone) { return Root(*zone) == r; });
        if (found == m_zones.rend())
            return;
        // Turns the reverse iterator into a forward index. With 4 zones and a match at index 2,
        // rend() - found is 3 and next becomes 2, so the loop looks at index 1 first.
        next = static_cast<size_t>(m_zones.rend() - found) - 1;
    }
    // The test uses the value before the decrement, so index 0 is still visited, and the unsigned
    // counter is not used after it wraps.
    while (next-- > 0) {
        if (all || IsEnabled(*m_zones[next])) {
            Focus_SetZone(m_zones[next]->GetId());
            return;
        }
    }
}

void CProject::Focus_Zone_StepLower(bool all) {
    if (m_zones.empty())
        return;
    // Without a focused zone the search begins at the front, the highest root; otherwise just
    // behind the focused one.
    size_t next = 0;
    if (Focus_GetZoneId() != -1) {
        const CZone* focused = Focus_GetZone();
        if (!focused)
            return;
        const int32_t r = Root(*focused);
        const auto found =
            std::find_if(m_zones.begin(), m_zones.end(), [r](const auto& zone) { return Root(*zone) == r; });
        if (found == m_zones.end())
            return;
        next = static_cast<size_t>(found - m_zones.begin()) + 1;
    }
    for (; next < m_zones.size(); ++next) {
        if (all || IsEnabled(*m_zones[next])) {
            Focus_SetZone(m_zones[next]->GetId());
            return;
        }
    }
}

void CProject::Focus_Zone_SetFirst() {
    // The first zone is the one with the lowest root, which stands last in the list.
    if (!m_zones.empty())
        Focus_SetZone(m_zones.back()->GetId());
}

void CProject::Focus_Stroke_Step(int32_t delta) {
    if (Focus_IsValid()) {
        const std::vector<const CStroke*> strokes = Strokes(*Focus_GetZone());
        const int32_t n = static_cast<int32_t>(strokes.size());
        if (n > 1) {
            const int32_t j = StepWithin(PositionOf(strokes, Focus_GetStrokeId()), delta, n);
            Focus_SetStroke(strokes[static_cast<size_t>(j)]->GetId(), kNonExclusive);
        }
    }
    // Runs even when the focus was invalid or could not move.
    Focus_Selection_Clear();
}

void CProject::Focus_Take_Step(int32_t delta, bool all) {
    if (!Focus_IsValid())
        return;
    const std::vector<const CStroke*> strokes = Strokes(*Focus_GetZone());
    const int32_t n = static_cast<int32_t>(strokes.size());
    if (n > 1) {
        const int32_t i = PositionOf(strokes, Focus_GetStrokeId());
        const int32_t j = StepWithin(i, delta, n);
        // A large step stops at the zone's end take: among 3 takes, delta 5 from position 1 goes
        // to 2. Only a step that cannot move at all leaves the zone.
        if (j != i) {
            Focus_SetStroke(strokes[static_cast<size_t>(j)]->GetId(), kNonExclusive);
            Focus_Selection_Clear();
            return;
        }
    }
    // On to the neighbouring zone's nearest take; nothing when there is no such zone.
    const int32_t zoneBefore = Focus_GetZoneId();
    if (delta <= 0)
        Focus_Zone_StepLower(all);
    else
        Focus_Zone_StepHigher(all);
    // Comparing the ids tells whether a neighbour was found, as the step methods return nothing.
    const CZone* zone = Focus_GetZoneId() != zoneBefore ? Focus_GetZone() : nullptr;
    if (zone && zone->Stroke_Cnt() > 0) {
        // A step down enters the lower zone at its last take, a step up enters the higher zone at
        // its first, so repeated steps pass through the takes in order.
        const CStroke* take = delta <= 0 ? *zone->Stroke_CRBegin() : *zone->Stroke_CBegin();
        Focus_SetStroke(take->GetId(), kNonExclusive);
    }
    Focus_Selection_Clear();
}

void CProject::Focus_Update(EFocus focus, int32_t key, int32_t mediaId) {
    switch (focus) {
    case kFocusUpdate:
        Focus_SetNote(key, EMultiSel::kSingle);
        return;
    case kFocusStroke:
        // The first take using mediaId in a zone with this root gets the focus and the selection
        // stays. If there is none, the note is focused instead, which clears the selection.
        for (const auto& zone : m_zones) {
            if (Root(*zone) != key)
                continue;
            for (auto stroke = zone->Stroke_CBegin(); stroke != zone->Stroke_CEnd(); ++stroke) {
                if ((*stroke)->Get(EParamStroke::m_fileID).ToInt() == mediaId) {
                    Focus_SetStroke((*stroke)->GetId(), kNonExclusive);
                    return;
                }
            }
        }
        Focus_SetNote(key, EMultiSel::kSingle);
        return;
    case kFocusMedia:
        Focus_SetMedia(mediaId);
        return;
    case kFocusNone:
        return;
    }
}

bool CProject::Focus_Selection_IsConsecutive(CFocus::ESelection sel) {
    // Runs are counted in list order, so the zones must be sorted first.
    SortDocument();
    int32_t runs = 0;
    bool inRun = false;
    for (const auto& zone : m_zones) {
        const bool selected = m_focus.Selection_Contains(sel, zone->GetId());
        if (selected && !inRun)
            ++runs;
        inRun = selected;
    }
    // Selected, selected, unselected, selected makes 2 runs and gives false. An empty selection
    // has 0 runs and counts as consecutive.
    return runs <= 1;
}

} // namespace Project
