/*
 * Adds, removes, moves, copies, enables and edits strokes, which live in zones and name their
 * media file by id. Changes run inside a CScopedAccess, opened again when one operation calls
 * another, and are announced through Sync_Request. Stroke_AddFromAudioFile prepares a stroke in a
 * CScopedStrokeEdit and hands it to Stroke_Add, while a move between zones is a copy, a
 * Stroke_Remove and a Stroke_AddX. Removing the last stroke of a zone removes the zone too, so
 * code that changes several strokes works from ids and looks each one up again. Parameter edits go
 * through Stroke_Set_, and Stroke_SetForce adds the shifting of neighbouring positions.
 */
#include "app/project/ClampNumber.h"
#include "app/project/EditorLimits.h"
#include "app/project/Project.h"
#include "app/project/ScopedStrokeEdit.h"
#include "app/project/SelectionIterator.h"
#include "app/project/ValidateTakes.h"
#include "app/project/ZoneKeys.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Project {

using namespace ZoneKeys;

namespace {

// Takes the root rather than a zone because the zone may have vanished with its last stroke; then
// there is nothing to validate.
void ValidateZoneTakes(CProject& project, int32_t root) {
    if (const CZone* zone = project.Zone_GetFromRoot(root))
        Algorithm::CValidateTakes(project, zone->GetId(), Algorithm::CValidateTakes::EMode::kEnableFirst);
}

} // namespace

// Adds a copy of the stroke under a new id and returns that id, or -1 when edits are refused, the
// key cannot be a root or the zone is full. A key without a zone gets one first. The caller's
// stroke keeps its own id, so only the returned one finds the new stroke.
int32_t CProject::Stroke_Add(int32_t key, const CStroke& stroke, EStrokeEnable enable) {
    if (Edit_Refused())
        return -1;
    CScopedAccess access(*this);
    Sync_Request(CSyncItem(EClass::kStroke, EAction::kAdd, kIdAny));
    if (!IsRootKey(key))
        return -1;
    CZone* zone = Zone_GetFromRootX(key);
    bool startsZone = false;
    if (!zone) {
        zone = &Zone_Add(CZone(key), ENoteExtend::kShare);
        zone->Set(EParamZone::m_isEnabled, SValue(true));
        // A stroke on the holding key does not count as starting a zone, so it is disabled below
        // like one that joins an existing zone.
        startsZone = key != CInstrument::kHoldingKey;
    }
    CStroke copy(stroke);
    // The id is used up even when the zone refuses the stroke.
    copy.SetId(Stroke_GetNextId());
    if (!startsZone)
        copy.Set(EParamStroke::m_isEnabled, SValue(false));
    const int32_t strength = copy.Get(EParamStroke::m_strength).ToInt();
    // The strength range is only ever widened here.
    m_maxStrength = std::max(m_maxStrength, strength);
    m_minStrength = std::min(m_minStrength, strength);
    copy.Modify_SetChanged(true);
    if (zone->Stroke_Cnt() >= Limits::MaxStrokesPerZone())
        return -1;
    const int32_t id = zone->Stroke_Add(copy)->GetId();
    // A stroke that joins a zone is focused non-exclusively whatever the caller asked for; the
    // enable argument matters only for the stroke that starts one.
    Focus_SetStroke(id, startsZone ? enable : kNonExclusive);
    return id;
}

int32_t CProject::Stroke_AddX(int32_t key, const CStroke& stroke, EStrokeEnable enable) {
    CScopedAccess access(*this);
    const int32_t id = Stroke_Add(key, stroke, enable);
    SortDocument();
    return id;
}

// The outcome is left in m_addResult: 0 for success, 2 for a key off the keyboard or no free zone,
// 3 when a fixed key has no room or Stroke_Add fails, 4 for an unknown media file. A refused edit
// returns before the code is touched, so the earlier one stands. For start, stop, loopStart and
// loopLength, -1 means not given.
int32_t CProject::Stroke_AddFromAudioFile(int32_t mediaId, float level, int32_t key, EStrokeType type,
                                          double begin, double end, double start, double stop,
                                          bool loopEnabled, double loopStart, double loopLength, bool keepKey,
                                          EDirection direction, bool fixedKey) {
    if (Edit_Refused())
        return -1;
    m_addResult = 1;
    if ((key < Limits::KbdLoNote() || key > Limits::KbdHiNote()) && key != CInstrument::kHoldingKey) {
        m_addResult = 2;
        return -1;
    }
    if (!Media_Get(mediaId)) {
        m_addResult = 4;
        return -1;
    }
    CStroke stroke;
    {
        // The block must close before Stroke_Add copies the stroke: its end applies the postponed
        // position limits, and a copy taken earlier would carry unchecked positions.
        CScopedStrokeEdit edit(*this, stroke);
        const auto number = [&](EParamStroke p) { return edit.Get(p).GetNumber(); };
        // Stroke_Add can clear this flag but never sets it, so the stroke enters its zone disabled
        // even when it starts that zone.
        edit.Set(EParamStroke::m_isEnabled, SValue(false));
        edit.Set(EParamStroke::m_fileID, SValue(mediaId));
        edit.Set(EParamStroke::m_strokeType, SValue(static_cast<int32_t>(type)));
        edit.Set(EParamStroke::m_begin, SValue(begin));
        edit.Set(EParamStroke::m_end, SValue(end));
        // Defaults are read back from the stroke instead of taken from the arguments, so they
        // follow the values it really holds.
        const double first = start != -1 ? start : number(EParamStroke::m_begin);
        edit.Set(EParamStroke::m_start, SValue(first));
        edit.Set(EParamStroke::m_startSecondary, SValue(first));
        edit.Set(EParamStroke::m_stop, SValue(stop != -1 ? stop : number(EParamStroke::m_end)));
        edit.Set(EParamStroke::m_loopEnabled, SValue(loopEnabled));
        double length;
        if (loopStart != -1 && loopLength != -1) {
            length = loopEnabled ? loopLength : stop - loopStart;
            edit.Set(EParamStroke::m_loopStart, SValue(loopStart));
        } else {
            // Without a given loop, the last quarter of the stroke is used. With start 0 and stop
            // 1000 the length is 250 and the loop starts at 750.
            length = (number(EParamStroke::m_stop) - number(EParamStroke::m_start)) * 0.25;
            // Written as a negation so that a NaN length is caught as well as zero and negative
            // ones.
            if (!(length > 0))
                length = 1.0;
            edit.Set(EParamStroke::m_loopStart, SValue(number(EParamStroke::m_stop) - length));
        }
        edit.Set(EParamStroke::m_loopLengthLong, SValue(length));
        edit.Set(EParamStroke::m_loopDecay, SValue(20.0));
        edit.Set(EParamStroke::m_loopXFadeLengthLong, SValue(0.15 * length));
        const double loopAt = number(EParamStroke::m_loopStart);
        const double from = number(EParamStroke::m_start);
        // The secondary start, first set to the start, moves a quarter of the way to the loop
        // start but never past it: from 0 with a loop at 750 it becomes 187.5.
        edit.Set(EParamStroke::m_startSecondary, SValue(std::min(from + (loopAt - from) * 0.25, loopAt)));
        edit.Set(EParamStroke::m_strength, SValue(StrengthOfLevel(level)));
    }
    // With keepKey the stroke goes to the given key even if that zone is full, which Stroke_Add
    // then refuses. Otherwise the nearest key with room in the given direction is used, and the
    // given key itself qualifies if it has room.
    if (!keepKey) {
        const int32_t freeKey = GetNextFreeZone(key, direction, false);
        if (freeKey == -1) {
            m_addResult = 2;
            return -1;
        }
        if (freeKey != key) {
            if (fixedKey) {
                m_addResult = 3;
                return -1;
            }
            key = freeKey;
        }
    }
    const int32_t id = Stroke_Add(key, stroke, kExclusive);
    if (id == -1) {
        m_addResult = 3;
        return -1;
    }
    m_addResult = 0;
    SortDocument();
    // Stroke_Add focused the stroke already; this second call comes after SortDocument and is
    // non-exclusive.
    Focus_SetStroke(id, kNonExclusive);
    if (m_projMan)
        m_projMan->OnStrokeAdd(id);
    return id;
}

bool CProject::Stroke_Remove(int32_t id, EFocus focus) {
    const CStroke* stroke = Stroke_Get(id);
    if (!stroke || Edit_Refused())
        return false;
    // Read before the removal, since the stroke pointer must not be used afterwards.
    const int32_t media = stroke->Get(EParamStroke::m_fileID).ToInt();
    CScopedAccess access(*this);
    CZone* zone = nullptr;
    int32_t enabledBefore = 0;
    for (const auto& candidate : m_zones) {
        // The count has to be taken before the removal, which may take away the enabled stroke. It
        // tells a zone that was playing from one whose strokes were all disabled, and the latter
        // is not validated below.
        enabledBefore = candidate->Stroke_EnabledCnt();
        if (candidate->Stroke_Remove(id)) {
            zone = candidate.get();
            break;
        }
    }
    if (!zone)
        return false;
    const int32_t root = Root(*zone);
    Sync_Request(CSyncItem(EClass::kStroke, EAction::kRemove, id));
    Modify_SetChanged(true);
    // An emptied zone is removed as well, but its media file is kept and the focus is left for
    // Focus_Update below.
    if (zone->Stroke_Cnt() == 0)
        Zone_Remove(root, kFocusNone, kKeepMedia, ENoteExtend::kShare);
    else if (enabledBefore > 0)
        Algorithm::CValidateTakes(*this, zone->GetId(), Algorithm::CValidateTakes::EMode::kEnableFirst);
    SortDocument();
    Focus_Update(focus, root, media);
    if (m_projMan)
        m_projMan->OnStrokeRemove(id);
    return true;
}

void CProject::Stroke_RemoveBasedOnAudioFile(int32_t mediaId, EFocus focus, std::vector<int32_t>* removed) {
    // The root is noted now because the focused zone may be gone once its strokes are removed.
    const int32_t root = Focus_IsValid() ? Root(*Focus_GetZone()) : -1;
    std::vector<int32_t> ids;
    Stroke_GetFromAudioFile(mediaId, ids);
    if (removed)
        removed->clear();
    bool any = false;
    // Each removal leaves the focus alone, and one update follows at the end if anything went.
    // Only ids that were really removed are reported.
    for (int32_t id : ids) {
        if (!Stroke_Remove(id, kFocusNone))
            continue;
        any = true;
        if (removed)
            removed->push_back(id);
    }
    if (any)
        Focus_Update(focus, root, mediaId);
}

// Moves a stroke to the zone at the key, creating that zone if needed. Unless the whole zone
// moves, the stroke arrives under a new id, so the id passed in is no longer valid after a
// successful move.
bool CProject::Stroke_Move(int32_t id, int32_t key, EFocus focus) {
    if (Edit_Refused())
        return false;
    CScopedAccess access(*this);
    const CStroke* stroke = Stroke_Get(id);
    CZone* zone = Zone_GetFromStrokeX(id);
    if (!stroke || !zone || !IsRootKey(key))
        return false;
    const CZone* target = Zone_GetFromRoot(key);
    int32_t movedId = id;
    if (zone->Stroke_Cnt() == 1 && !target) {
        // The whole zone moves with its range; the stroke keeps its id.
        m_zoneMapper->Move(*zone, key, ENoteExtend::kShare, ENoteExtend::kShare);
    } else {
        // Checked before the removal, so a full target leaves the stroke where it is.
        if (target && target->Stroke_Cnt() >= Limits::MaxStrokesPerZone())
            return false;
        const int32_t enabledBefore = zone->Stroke_EnabledCnt();
        const int32_t sourceRoot = Root(*zone);
        // Stroke and zone may both be gone after Stroke_Remove, so the copy, the enabled count and
        // the root are all taken first.
        const CStroke copy(*stroke);
        Stroke_Remove(id, kFocusNone);
        if (enabledBefore > 0)
            ValidateZoneTakes(*this, sourceRoot);
        movedId = Stroke_AddX(key, copy, kExclusive);
        if (movedId == -1)
            return false;
    }
    if (focus == kFocusUpdate)
        Focus_SetStroke(movedId, kExclusive);
    return true;
}

bool CProject::Stroke_FMove(int32_t key, EFocus focus) {
    if (!Focus_IsValid())
        return false;
    CScopedAccess access(*this);
    bool result = true;
    for (int32_t id : CSelectionIterator(*this, CFocus::kStrokes))
        result = Stroke_Move(id, key, focus) && result;
    return result;
}

bool CProject::Stroke_Copy(int32_t id, int32_t key, EFocus focus) {
    const CStroke* stroke = Stroke_Get(id);
    if (!stroke)
        return false;
    CScopedAccess access(*this);
    // The temporary copy detaches the data from the source zone before the add; Stroke_Add
    // supplies the new id and does the refusal check.
    const int32_t copyId = Stroke_AddX(key, CStroke(*stroke), kExclusive);
    if (copyId != -1 && focus == kFocusUpdate)
        Focus_SetStroke(copyId, kNonExclusive);
    return copyId != -1;
}

bool CProject::Stroke_FCopy(int32_t key, EFocus focus) {
    return Focus_IsValid() && Stroke_Copy(Focus_GetStrokeId(), key, focus);
}

// Enabling a stroke also enables its zone and its media file. Disabling leaves the media flag
// alone and turns the zone off only with its last enabled stroke. Nothing happens if the stroke,
// its zone or its media file is not found.
void CProject::Stroke_Enable(int32_t id, bool enable) {
    CStroke* stroke = Stroke_GetX(id);
    CZone* zone = Zone_GetFromStrokeX(id);
    CMediaFile* media = stroke ? Media_GetX(stroke->Get(EParamStroke::m_fileID).ToInt()) : nullptr;
    if (!stroke || !zone || !media || Edit_RefusedSet(*stroke, EParamStroke::m_isEnabled, SValue(enable)))
        return;
    CScopedAccess access(*this);
    // Each flag that changes is announced, so views hear of the enabling itself.
    const SValue flag(enable);
    if (stroke->Set(EParamStroke::m_isEnabled, flag) == CParamMap::kChanged)
        Sync_Request(CSyncItem(id, EParamStroke::m_isEnabled));
    // Counted after the stroke's own flag has changed. Disabling one of two enabled strokes leaves
    // a count of 1 and the zone untouched; disabling the other gives 0 and clears the zone flag.
    const bool zoneFlag = enable || zone->Stroke_EnabledCnt() > 0;
    if ((enable || !zoneFlag) && zone->Set(EParamZone::m_isEnabled, SValue(zoneFlag)) == CParamMap::kChanged)
        Sync_Request(CSyncItem(zone->GetId(), EParamZone::m_isEnabled));
    if (enable && media->Set(EParamMedia::m_isEnabled, flag) == CParamMap::kChanged)
        Sync_Request(CSyncItem(media->GetId(), EParamMedia::m_isEnabled));
    SortDocument();
}

void CProject::Stroke_Set_(CStroke& stroke, EParamStroke p, const SValue& value) {
    // The import warnings are the editor's marks on a take, not part of the sample.
    if (p != EParamStroke::m_strokeWarnInfo && Edit_RefusedSet(stroke, p, value))
        return;
    CScopedAccess access(*this);
    if (stroke.Set(p, value) == CParamMap::kChanged)
        Sync_Request(CSyncItem(stroke.GetId(), p));
}

// The stroke passed in only supplies the id; the project's own stroke is written, and an unknown
// id is ignored.
void CProject::Stroke_Set(const CStroke& stroke, EParamStroke p, const SValue& value, EStrokeSet mode) {
    CStroke* own = Stroke_GetX(stroke.GetId());
    if (!own)
        return;
    if (mode == EStrokeSet::kForce)
        Stroke_SetForce(*own, p, value);
    else
        Stroke_Set_(*own, p, value);
}

// Sets a position and pushes the neighbouring ones out of the way instead of being held back by
// them. Pre and Post bracket the sets because the positions can be out of order in between.
void CProject::Stroke_SetForce(CStroke& stroke, EParamStroke p, const SValue& value) {
    const auto number = [&](EParamStroke q) { return stroke.Get(q).GetNumber(); };
    const auto set = [&](EParamStroke q, double v) { Stroke_Set_(stroke, q, SValue(v)); };
    switch (p) {
    case EParamStroke::m_loopLengthLong:
        Stroke_Set_(stroke, p, value);
        // The crossfade may not outlast the loop: shortening the loop to 100 with a crossfade of
        // 150 brings the crossfade down to 100.
        if (number(EParamStroke::m_loopXFadeLengthLong) > value.GetNumber())
            Stroke_Set_(stroke, EParamStroke::m_loopXFadeLengthLong, value);
        return;
    case EParamStroke::m_start: {
        stroke.Pre();
        const double v =
            ClampNumber(value.GetNumber(), number(EParamStroke::m_begin), number(EParamStroke::m_end));
        set(EParamStroke::m_start, v);
        // Later positions are carried along. With the secondary start at 200 and the loop start at
        // 300, a start of 400 moves both to 400, while a start of 250 moves only the secondary
        // one.
        if (v > number(EParamStroke::m_startSecondary))
            set(EParamStroke::m_startSecondary, v);
        if (v > number(EParamStroke::m_loopStart))
            set(EParamStroke::m_loopStart, v);
        stroke.Post();
        return;
    }
    case EParamStroke::m_loopStart: {
        stroke.Pre();
        const double v =
            ClampNumber(value.GetNumber(), number(EParamStroke::m_start), number(EParamStroke::m_end));
        // The loop start pulls the secondary start down and pushes the stop up, keeping the order
        // secondary start, loop start, stop.
        if (number(EParamStroke::m_startSecondary) > v)
            set(EParamStroke::m_startSecondary, v);
        if (v > number(EParamStroke::m_stop))
            set(EParamStroke::m_stop, v);
        set(EParamStroke::m_loopStart, v);
        stroke.Post();
        return;
    }
    case EParamStroke::m_startSecondary: {
        stroke.Pre();
        const double v =
            ClampNumber(value.GetNumber(), number(EParamStroke::m_start), number(EParamStroke::m_stop));
        // The loop start gives way only while the loop is disabled; an enabled loop is not shifted
        // by this edit.
        if (!stroke.Get(EParamStroke::m_loopEnabled).ToBool() && v > number(EParamStroke::m_loopStart))
            set(EParamStroke::m_loopStart, v);
        set(EParamStroke::m_startSecondary, v);
        stroke.Post();
        return;
    }
    default:
        Stroke_Set_(stroke, p, value);
    }
}

void CProject::Stroke_SetDefault(const CStroke& stroke, EParamStroke p) {
    if (CStroke* own = Stroke_GetX(stroke.GetId()))
        Stroke_Set_(*own, p, own->GetDefault(p));
}

const SAttribute& CProject::Stroke_GetAttributes(const CStroke& stroke, EParamStroke p) const {
    return stroke.GetAttributes(p);
}

void CProject::Stroke_FSet(EParamStroke p, const SValue& value, EStrokeSet mode) {
    for (int32_t id : CSelectionIterator(*this, CFocus::kStrokes))
        if (const CStroke* stroke = Stroke_Get(id))
            Stroke_Set(*stroke, p, value, mode);
}

// The default is asked of each stroke, so the selected strokes may end up with different values.
void CProject::Stroke_FSetDefault(EParamStroke p, EStrokeSet mode) {
    for (int32_t id : CSelectionIterator(*this, CFocus::kStrokes))
        if (const CStroke* stroke = Stroke_Get(id))
            Stroke_Set(*stroke, p, stroke->GetDefault(p), mode);
}

bool CProject::Stroke_FGet(EParamStroke p, SValue& value) const {
    return CSelectionIterator(*this, CFocus::kStrokes)
        .CommonValue([&](int32_t id) { return Stroke_Get(id) ? &Stroke_Get(id)->Get(p) : nullptr; }, value);
}

void CProject::Stroke_Pre(const CStroke& stroke) {
    if (CStroke* own = Stroke_GetX(stroke.GetId()))
        own->Pre();
}

void CProject::Stroke_Post(const CStroke& stroke) {
    if (CStroke* own = Stroke_GetX(stroke.GetId()))
        own->Post();
}

// The first stroke in the zone's current order, or null when there is no zone or it is empty.
const CStroke* CProject::Stroke_GetFromZone(int32_t key) const {
    const CZone* zone = Zone_GetFromRoot(key);
    return zone && zone->Stroke_Cnt() > 0 ? *zone->Stroke_CBegin() : nullptr;
}

void CProject::Stroke_GetFromAudioFile(int32_t mediaId, std::vector<int32_t>& ids) const {
    ids.clear();
    for (const auto& zone : m_zones)
        for (auto stroke = zone->Stroke_CBegin(); stroke != zone->Stroke_CEnd(); ++stroke)
            if ((*stroke)->Get(EParamStroke::m_fileID).ToInt() == mediaId)
                ids.push_back((*stroke)->GetId());
}

// Enabled strokes in a disabled zone do not count: two in an enabled zone and three in a disabled
// one give 2.
int32_t CProject::Stroke_GetEnabledCnt() const {
    int32_t count = 0;
    for (const auto& zone : m_zones)
        if (IsEnabled(*zone))
            count += zone->Stroke_EnabledCnt();
    return count;
}

CScopedStrokeEdit::CScopedStrokeEdit(CProject& project, CStroke& stroke)
    : m_access(std::make_unique<CScopedAccess>(project)), m_project(&project), m_stroke(stroke) {
    m_stroke.Pre();
}

// Without a project there is no transaction, and sets go straight to the stroke, neither checked
// for refusal nor announced.
CScopedStrokeEdit::CScopedStrokeEdit(CStroke& stroke) : m_stroke(stroke) {
    m_stroke.Pre();
}

CScopedStrokeEdit::~CScopedStrokeEdit() {
    // The postponed position limits apply before the transaction ends.
    m_stroke.Post();
    m_access.reset();
}

void CScopedStrokeEdit::Set(EParamStroke p, const SValue& value) {
    if (m_project)
        m_project->Stroke_Set_(m_stroke, p, value);
    else
        m_stroke.Set(p, value);
}

const SValue& CScopedStrokeEdit::Get(EParamStroke p) const {
    return m_stroke.Get(p);
}

} // namespace Project
