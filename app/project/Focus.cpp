/*
 * Moves the focus between notes, zones, strokes and media files and keeps the zone and stroke
 * selections in step with it. Requests by zone, stroke, note or media first look for a matching
 * zone and stroke and then meet in SetFocus, which updates ids and selections together. The
 * operations that return a CChange work on plain members and publish them through SetParams, which
 * finds out what changed. Selections are published only as a counter, so a selection change must
 * raise it to be noticed. Objects are kept as ids, with -1 for none, and looked up in the project
 * when needed.
 */
#include "app/project/Focus.h"

#include "app/project/Project.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace Project {

namespace {

bool Contains(const std::vector<int32_t>& ids, int32_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

int32_t RootKey(const CZone& zone) {
    return zone.Get(EParamZone::m_rootKey).ToInt();
}

bool IsZoneEnabled(const CZone& zone) {
    return zone.Get(EParamZone::m_isEnabled).ToBool();
}

} // namespace

// The rows follow the order in which the values are published: zone, stroke, note, media, selection.
const SAttribute SParamTable<EParamFocus>::s_attr[SParamTable<EParamFocus>::kCount] = {
    SAttribute::S_Row<int32_t>(1, "m_zoneID", kIntMin, kIntMax, -1, 10, 54),
    SAttribute::S_Row<int32_t>(2, "m_strokeID", kIntMin, kIntMax, -1, 10, 54),
    SAttribute::S_Row<int32_t>(0, "m_noteID", kIntMin, kIntMax, -1, 10, 54),
    SAttribute::S_Row<int32_t>(3, "m_mediaID", kIntMin, kIntMax, -1, 10, 54),
    SAttribute::S_Row<int32_t>(4, "m_selection", kIntMin, kIntMax, -1, 10, 54),
};

// False for an id already listed, which callers use to leave the selection counter alone. The last
// range is forgotten even then.
bool CSelection::Add(int32_t id) {
    m_lastRange.clear();
    if (Contains(id))
        return false;
    m_ids.push_back(id);
    return true;
}

bool CSelection::Remove(int32_t id) {
    m_lastRange.clear();
    const auto it = std::find(m_ids.begin(), m_ids.end(), id);
    // With the single id 7 listed, removing 7 changes nothing and answers false.
    if (it == m_ids.end() || m_ids.size() == 1)
        return false;
    m_ids.erase(it);
    return true;
}

bool CSelection::Set(const std::vector<int32_t>& ids) {
    m_lastRange.clear();
    m_ids.clear();
    bool added = false;
    // Add stands on the left so that it runs for each id; the other way round, the first success
    // would skip the rest. Duplicates are dropped by Add: 4, 4, 9 gives 4, 9.
    for (int32_t id : ids)
        added = Add(id) || added;
    return added;
}

bool CSelection::AddRange(const std::vector<int32_t>& ids) {
    // Taking out the previous range lets a range shrink as well as grow. After the range 3, 4, 5,
    // a range of 3, 4 first removes all three ids and then adds two, so 5 is no longer selected.
    std::erase_if(m_ids, [&](int32_t id) { return Project::Contains(m_lastRange, id); });
    m_lastRange = ids;
    bool added = false;
    for (int32_t id : ids) {
        if (!Contains(id)) {
            // Appended directly, because Add would clear the last range stored just above.
            m_ids.push_back(id);
            added = true;
        }
    }
    return added;
}

bool CSelection::Clear() {
    const bool held = !m_ids.empty();
    m_ids.clear();
    m_lastRange.clear();
    return held;
}

bool CSelection::Contains(int32_t id) const {
    // The qualification is needed: inside the class the plain name finds this member, not the
    // helper.
    return Project::Contains(m_ids, id);
}

// Only the reference to the project is kept and nothing is looked up yet. The project must outlive
// the focus.
CFocus::CFocus(const CProject& project)
    : m_project(project), m_params(SParamTable<EParamFocus>::kName, SParamTable<EParamFocus>::s_attr,
                                   SParamTable<EParamFocus>::kCount) {}

const CZone* CFocus::GetZone() const {
    return m_zoneId == -1 ? &m_project.Placeholder_Zone() : m_project.Zone_GetFromId(m_zoneId);
}

const CStroke* CFocus::GetStroke() const {
    return m_strokeId == -1 ? &m_project.Placeholder_Stroke() : m_project.Stroke_Get(m_strokeId);
}

const CNote* CFocus::GetNote() const {
    return m_note == -1 ? &m_project.Placeholder_Note() : m_project.Note_Get(m_note);
}

const CMediaFile* CFocus::GetMedia() const {
    return m_mediaId == -1 ? &m_project.Placeholder_Media() : m_project.Media_Get(m_mediaId);
}

// All four ids must be set and still be held by the project. Whether the stroke belongs to the
// zone is not tested.
bool CFocus::IsValid() const {
    return m_zoneId != -1 && m_strokeId != -1 && m_note != -1 && m_mediaId != -1 &&
           m_project.Zone_GetFromId(m_zoneId) && m_project.Stroke_Get(m_strokeId) &&
           m_project.Note_Get(m_note) && m_project.Media_Get(m_mediaId);
}

bool CFocus::IsMediaValid() const {
    return m_mediaId != -1 && m_project.Media_Get(m_mediaId);
}

// The state SetFocusMediaOnly leaves behind, as long as the project holds the media file.
bool CFocus::IsMediaOnly() const {
    return m_zoneId == -1 && m_strokeId == -1 && m_note == -1 && IsMediaValid();
}

// The last ranges and the counter are copied too, so a focus restored from this can go on
// extending a range where it stopped.
void CFocus::GetFocus(SFocus* focus) const {
    focus->m_mediaId = m_mediaId;
    focus->m_zoneId = m_zoneId;
    focus->m_note = m_note;
    focus->m_strokeId = m_strokeId;
    focus->m_selectionCounter = m_selectionCounter;
    focus->m_strokeSelection = m_strokeSelection.m_ids;
    focus->m_strokeSelectionLastRange = m_strokeSelection.m_lastRange;
    focus->m_zoneSelection = m_zoneSelection.m_ids;
    focus->m_zoneSelectionLastRange = m_zoneSelection.m_lastRange;
}

// Takes the stored state as it is, without looking up the ids. The selection counts as changed
// when the stored counter differs from the published one.
CFocus::CChange CFocus::SetFocus(const SFocus& focus) {
    m_mediaId = focus.m_mediaId;
    m_zoneId = focus.m_zoneId;
    m_note = focus.m_note;
    m_strokeId = focus.m_strokeId;
    m_selectionCounter = focus.m_selectionCounter;
    m_strokeSelection.m_ids = focus.m_strokeSelection;
    m_strokeSelection.m_lastRange = focus.m_strokeSelectionLastRange;
    m_zoneSelection.m_ids = focus.m_zoneSelection;
    m_zoneSelection.m_lastRange = focus.m_zoneSelectionLastRange;
    return SetParams();
}

bool CFocus::Set(EParamFocus p, const SValue& value) {
    // Changes the parameter copy only. The id members stay, and the next SetParams writes them
    // over this value.
    return m_params.Set(static_cast<int32_t>(p), value) == CParamMap::kChanged;
}

const char* CFocus::S_GetName(EParamFocus p) {
    return CParamMap::S_GetName(static_cast<int32_t>(p), SParamTable<EParamFocus>::s_attr,
                                SParamTable<EParamFocus>::kCount);
}

CFocus::CChange CFocus::SetParams() {
    CChange change;
    const struct {
        EParamFocus param;
        int32_t value;
        CChange::EBit bit;
    } published[] = {
        {EParamFocus::m_zoneID, m_zoneId, CChange::kZone},
        {EParamFocus::m_strokeID, m_strokeId, CChange::kStroke},
        {EParamFocus::m_noteID, m_note, CChange::kNote},
        {EParamFocus::m_mediaID, m_mediaId, CChange::kMedia},
        {EParamFocus::m_selection, m_selectionCounter, CChange::kSelection},
    };
    // Each value is compared with the one published last. Moving from stroke 5 to an unselected
    // stroke 6 of the same zone, with note and media unchanged, gives kStroke and kSelection, bits
    // 2 + 16 = 18.
    for (const auto& entry : published)
        if (Set(entry.param, SValue(entry.value)))
            change |= CChange(entry.bit);
    return change;
}

// Reads the focused ids, so a caller that moves the focus must store the new id first. Strokes
// come second because adding the focused stroke back may also select its zone.
void CFocus::CollapseSelections() {
    ClearSelection(kZones);
    ClearSelection(kStrokes);
}

CFocus::CChange CFocus::SetFocus(const CZone& zone, const CStroke& stroke, int32_t note) {
    const bool zoneChanged = zone.GetId() != m_zoneId;
    if (zoneChanged) {
        m_zoneId = zone.GetId();
        // A zone that is already selected keeps the selections, so the focus can move within a
        // multiple selection.
        if (!m_zoneSelection.Contains(m_zoneId)) {
            CollapseSelections();
            AddToSelection(kZones, m_zoneId, kNoRecurse);
        }
    }
    // With no note given, the focus goes to the zone's root key.
    m_note = note == -1 ? RootKey(zone) : note;
    // After a zone change the collapse above still worked with the old stroke id, which can bring
    // the old stroke and its zone back. This second step runs with the new stroke id and reduces
    // both lists to the new zone and stroke.
    if (stroke.GetId() != m_strokeId || zoneChanged) {
        m_strokeId = stroke.GetId();
        if (!m_strokeSelection.Contains(m_strokeId)) {
            CollapseSelections();
            AddToSelection(kStrokes, m_strokeId, kNoRecurse);
        }
    }
    // The media focus follows the stroke; it is not chosen separately here.
    m_mediaId = stroke.Get(EParamStroke::m_fileID).ToInt();
    return SetParams();
}

CFocus::CChange CFocus::SetZone(const CZone& zone, int32_t note) {
    // Without a stroke there is nothing to focus, so the focus stays where it is. The check also
    // makes the use of the first stroke below valid.
    if (zone.Stroke_Cnt() == 0)
        return CChange();
    const CStroke* target = nullptr;
    // Within a multiple selection a selected stroke is preferred, since SetFocus would collapse
    // the selections for an unselected one.
    if (m_strokeSelection.GetIds().size() >= 2) {
        const auto selected =
            std::find_if(zone.Stroke_CBegin(), zone.Stroke_CEnd(),
                         [&](const CStroke* stroke) { return m_strokeSelection.Contains(stroke->GetId()); });
        if (selected != zone.Stroke_CEnd())
            target = *selected;
    }
    if (!target) {
        const auto enabled =
            std::find_if(zone.Stroke_CBegin(), zone.Stroke_CEnd(),
                         [&](const CStroke* stroke) { return m_project.Stroke_IsEnabled(stroke->GetId()); });
        // The first enabled stroke, or simply the first when none is enabled.
        target = enabled != zone.Stroke_CEnd() ? *enabled : *zone.Stroke_CBegin();
    }
    return SetFocus(zone, *target, note);
}

CFocus::CChange CFocus::SetZone(int32_t zoneId) {
    const CZone* zone = m_project.Zone_GetFromId(zoneId);
    return zone ? SetZone(*zone, -1) : CChange();
}

CFocus::CChange CFocus::SetStroke(int32_t strokeId) {
    if (strokeId == -1)
        return CChange();
    const CStroke* stroke = m_project.Stroke_Get(strokeId);
    const CZone* zone = m_project.Zone_GetFromStroke(strokeId);
    // Both lookups must succeed; an id the project does not know changes nothing.
    return stroke && zone ? SetFocus(*zone, *stroke, -1) : CChange();
}

CFocus::CChange CFocus::SetNote(int32_t note) {
    const CZone* zone = m_project.Zone_GetFromNote_Enabled(note);
    if (!zone) {
        // The enabled zone whose root is nearest; on equal distance the earlier (higher) one.
        int64_t best = std::numeric_limits<int64_t>::max();
        for (auto it = m_project.Zone_CBegin(); it != m_project.Zone_CEnd(); ++it) {
            if (!IsZoneEnabled(**it))
                continue;
            // Widened to 64 bits so that the difference of two extreme keys cannot overflow. For
            // note 60, roots 64 and 57 give 4 and 3, and the zone at 57 is taken.
            const int64_t distance = std::llabs(static_cast<int64_t>(RootKey(**it)) - note);
            if (distance < best) {
                best = distance;
                zone = *it;
            }
        }
        // Reached when no zone is enabled.
        if (!zone)
            return SetFocusInvalid();
    }
    // The requested note is passed on, so the focus stays on that key even when the zone was found
    // by distance and has another root.
    return SetZone(*zone, note);
}

// Goes through the zones in project order for a stroke that plays the file. An enabled stroke wins
// at once, the first disabled one is kept as a fallback, and a file no stroke plays is focused
// alone.
CFocus::CChange CFocus::SetMedia(int32_t mediaId) {
    const CZone* firstZone = nullptr;
    const CStroke* first = nullptr;
    for (auto zone = m_project.Zone_CBegin(); zone != m_project.Zone_CEnd(); ++zone) {
        for (auto stroke = (*zone)->Stroke_CBegin(); stroke != (*zone)->Stroke_CEnd(); ++stroke) {
            if ((*stroke)->Get(EParamStroke::m_fileID).ToInt() != mediaId)
                continue;
            if (m_project.Stroke_IsEnabled((*stroke)->GetId()))
                return SetFocus(**zone, **stroke, -1);
            if (!first) {
                firstZone = *zone;
                first = *stroke;
            }
        }
    }
    return first ? SetFocus(*firstZone, *first, -1) : SetFocusMediaOnly(mediaId);
}

// The selections are left as they are, and the id is not checked against the project; IsMediaValid
// does that.
CFocus::CChange CFocus::SetFocusMediaOnly(int32_t mediaId) {
    m_zoneId = -1;
    m_note = -1;
    m_strokeId = -1;
    m_mediaId = mediaId;
    return SetParams();
}

CFocus::CChange CFocus::SetFocusInvalid() {
    m_mediaId = -1;
    m_zoneId = -1;
    m_note = -1;
    m_strokeId = -1;
    // Clear can empty a list, whereas Remove would keep its last id.
    m_zoneSelection.Clear();
    m_strokeSelection.Clear();
    return SetParams();
}

void CFocus::AddToSelection(ESelection sel, int32_t id, ERecurse recurse) {
    // An id already listed does not raise the counter, but the steps below still run and can add
    // missing strokes or the zone.
    if (List(sel).Add(id))
        ++m_selectionCounter;
    if (sel == kZones) {
        const CZone* zone = recurse == kRecurse ? m_project.Zone_GetFromId(id) : nullptr;
        // The zone is listed by now, so the calls for its strokes find it selected and go no
        // further.
        if (zone)
            for (auto stroke = zone->Stroke_CBegin(); stroke != zone->Stroke_CEnd(); ++stroke)
                AddToSelection(kStrokes, (*stroke)->GetId(), kNoRecurse);
        return;
    }
    const CZone* zone = m_project.Zone_GetFromStroke(id);
    // kNoRecurse keeps the stroke's siblings out: selecting one stroke selects its zone but not
    // the zone's other strokes.
    if (zone && !m_zoneSelection.Contains(zone->GetId()))
        AddToSelection(kZones, zone->GetId(), kNoRecurse);
}

void CFocus::RemoveFromSelection(ESelection sel, int32_t id) {
    if (List(sel).Remove(id))
        ++m_selectionCounter;
    if (sel == kStrokes) {
        // A copy, because the loop removes ids from the list it would otherwise walk.
        const std::vector<int32_t> zoneIds = m_zoneSelection.GetIds();
        for (int32_t zoneId : zoneIds) {
            const CZone* zone = m_project.Zone_GetFromId(zoneId);
            const bool anySelected =
                zone && std::any_of(zone->Stroke_CBegin(), zone->Stroke_CEnd(), [&](const CStroke* stroke) {
                    return m_strokeSelection.Contains(stroke->GetId());
                });
            // A zone the project no longer holds counts as having no selected stroke. Remove still
            // keeps the last zone id.
            if (!anySelected)
                m_zoneSelection.Remove(zoneId);
        }
        return;
    }
    // The strokes go through Remove as well, so the stroke list keeps at least one id.
    if (const CZone* zone = m_project.Zone_GetFromId(id))
        for (auto stroke = zone->Stroke_CBegin(); stroke != zone->Stroke_CEnd(); ++stroke)
            m_strokeSelection.Remove((*stroke)->GetId());
}

// Falls back to the focused object instead of leaving the list empty; with nothing focused the
// list does end up empty. For strokes, adding the focused one back may also select its zone.
void CFocus::ClearSelection(ESelection sel) {
    List(sel).Clear();
    const int32_t focused = GetFocus(sel);
    if (focused != -1)
        AddToSelection(sel, focused, kNoRecurse);
    // Raised without a condition, so emptying a list with nothing focused is also published.
    ++m_selectionCounter;
}

CFocus::CChange CFocus::Selection_Add(ESelection sel, int32_t id, ERecurse recurse) {
    AddToSelection(sel, id, recurse);
    return SetParams();
}

CFocus::CChange CFocus::Selection_Remove(ESelection sel, int32_t id) {
    RemoveFromSelection(sel, id);
    return SetParams();
}

CFocus::CChange CFocus::Selection_Clear(ESelection sel) {
    ClearSelection(sel);
    return SetParams();
}

CFocus::CChange CFocus::Selection_Clear() {
    // Both lists are reduced before publishing, so the caller gets one combined change.
    CollapseSelections();
    return SetParams();
}

bool CFocus::Selection_Clear_(ESelection sel) {
    return List(sel).Clear();
}

CFocus::CChange CFocus::Selection_Set(ESelection sel, const std::vector<int32_t>& ids) {
    // Set answers true when it stored at least one id.
    if (List(sel).Set(ids))
        ++m_selectionCounter;
    if (sel == kStrokes) {
        for (int32_t id : ids) {
            const CZone* zone = m_project.Zone_GetFromStroke(id);
            // Keeps the rule that a selected stroke has its zone selected. Strokes of one zone add
            // it once.
            if (zone && !m_zoneSelection.Contains(zone->GetId()))
                AddToSelection(kZones, zone->GetId(), kNoRecurse);
        }
    }
    return SetParams();
}

CFocus::CChange CFocus::Selection_AddRange(ESelection sel, const std::vector<int32_t>& ids,
                                           ERecurse recurse) {
    // GetIds returns a reference, so a copy is needed to compare with the list after the range is
    // added.
    const std::vector<int32_t> zonesBefore = m_zoneSelection.GetIds();
    if (List(sel).AddRange(ids))
        ++m_selectionCounter;
    if (sel == kZones && recurse == kRecurse && m_zoneSelection.GetIds() != zonesBefore) {
        // The new range may have dropped zones as well as added some, so the stroke selection is
        // built anew from the zones. The focused stroke stays in it.
        ClearSelection(kStrokes);
        // A copy, so the loop does not depend on AddToSelection leaving the zone list alone.
        const std::vector<int32_t> zoneIds = m_zoneSelection.GetIds();
        for (int32_t zoneId : zoneIds)
            if (const CZone* zone = m_project.Zone_GetFromId(zoneId))
                for (auto stroke = zone->Stroke_CBegin(); stroke != zone->Stroke_CEnd(); ++stroke)
                    AddToSelection(kStrokes, (*stroke)->GetId(), kNoRecurse);
        ++m_selectionCounter;
    }
    return SetParams();
}

void CFocus::Selection_Sort(bool ascending) {
    // An id that names no zone (never the case when the project keeps its
    // selections up to date) sorts as the lowest key.
    const auto key = [&](int32_t zoneId) {
        const CZone* zone = m_project.Zone_GetFromId(zoneId);
        return zone ? RootKey(*zone) : kIntMin;
    };
    // Sorted in place through friend access, since CSelection itself offers no reordering.
    std::vector<int32_t>& ids = m_zoneSelection.m_ids;
    // The stable sort keeps zones with equal root keys in the order they were selected, in both
    // directions.
    std::stable_sort(ids.begin(), ids.end(),
                     [&](int32_t a, int32_t b) { return ascending ? key(a) < key(b) : key(a) > key(b); });
}

// Follows list order, not key order, unless Selection_Sort ran before. In 5, 8, 2 the id before 2
// is 8, while 5 and an unlisted 9 give themselves.
int32_t CFocus::Selection_GetPrev(ESelection sel, int32_t id) const {
    const std::vector<int32_t>& ids = List(sel).GetIds();
    const auto it = std::find(ids.begin(), ids.end(), id);
    return it == ids.end() || it == ids.begin() ? id : *(it - 1);
}

} // namespace Project
