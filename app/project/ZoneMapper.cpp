/*
 * Turns each change to a zone's root, top or bottom key into changes of its neighbours too, so
 * that the key ranges fit together again. An edit looks up the enabled zones with the nearest
 * roots, works out a border from their roots and facing borders, stores it through the project,
 * and pushes back a neighbour whose border is now in the way. A final pass then trims what still
 * passes the keyboard, the reach above a root or the next zone. Composite edits raise a shared
 * depth counter that holds this pass back until the outermost one ends, so each Pre needs its
 * Post; a busy flag stops the pass from entering itself.
 */
#include "app/project/ZoneMapper.h"

#include "app/project/EditorLimits.h"
#include "app/project/Project.h"
#include "app/project/ZoneKeys.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace Project {

namespace {

using namespace ZoneKeys;

bool IsHolding(const CZone& zone) {
    return Root(zone) == CInstrument::kHoldingKey;
}

// The highest top a zone may reach without passing the keyboard or its reach above the root.
int32_t HighestTop(int32_t root) {
    // With a reach of 24 and a keyboard ending at 108, root 60 may reach 84, while root 90 would
    // reach 114 and is held at 108.
    const int32_t reach = root + Limits::MaxNoteExtend();
    return reach < Limits::KbdHiNote() ? reach : Limits::KbdHiNote();
}

} // namespace

// The lowest bottom lies one key above the lower neighbour's root, not above its top, so a zone
// may take keys from the neighbour but not its root key. With roots 48 and 60, key 30 becomes 49
// and key 70 becomes 60.
int32_t S_LimitBtmKey(const CZone& zone, const CZone* lower, int32_t key) {
    const int32_t lowest = lower ? Root(*lower) + 1 : Limits::KbdLoNote();
    return key < lowest ? lowest : std::min(key, Root(zone));
}

// The mirror of the bottom limit, with the reach above the root as a second bound. For root 60 and
// an upper root of 72 the reach is 84 but the neighbour allows 71, so 71 is the highest top; a key
// below 60 gives 60.
int32_t S_LimitTopKey(const CZone& zone, const CZone* upper, int32_t key) {
    const int32_t root = Root(zone);
    const int32_t limit = upper ? Root(*upper) - 1 : Limits::KbdHiNote();
    const int32_t reach = root + Limits::MaxNoteExtend();
    const int32_t highest = reach < limit ? reach : limit;
    return key < root ? root : std::min(key, highest);
}

CZoneMapper::CZoneMapper(CProject& project) : m_project(project) {}

bool CZoneMapper::IsMapParam(EParamZone p) {
    return p == EParamZone::m_rootKey || p == EParamZone::m_topNote || p == EParamZone::m_btmNote;
}

void CZoneMapper::FindNeighbourConst(int32_t key, const CZone** lower, const CZone** upper) const {
    // The project keeps its zones highest root first, but a zone being moved
    // sits at its old place until the move ends: choose by root, not by place.
    *lower = nullptr;
    *upper = nullptr;
    for (auto it = m_project.Zone_CBegin(); it != m_project.Zone_CEnd(); ++it) {
        const CZone* zone = *it;
        if (!IsEnabled(*zone))
            continue;
        const int32_t root = Root(*zone);
        // Both comparisons with the key are strict, so a zone whose root is the key is left out.
        // Callers rely on this when they search from a zone's own root: the zone is not found as
        // its own neighbour.
        if (root > key && (!*upper || root < Root(**upper)))
            *upper = zone;
        else if (root < key && (!*lower || root > Root(**lower)))
            *lower = zone;
    }
}

// Runs the const search and fetches the same zones again by identifier to get pointers that may be
// written through.
void CZoneMapper::FindNeighbour(int32_t key, CZone** lower, CZone** upper) {
    const CZone* constLower = nullptr;
    const CZone* constUpper = nullptr;
    FindNeighbourConst(key, &constLower, &constUpper);
    *lower = constLower ? m_project.Zone_GetFromIdX(constLower->GetId()) : nullptr;
    *upper = constUpper ? m_project.Zone_GetFromIdX(constUpper->GetId()) : nullptr;
}

// Stores the key without any limit of its own; the caller limits it beforehand or leaves the
// trimming to Validate.
void CZoneMapper::SetKey(CZone& zone, EParamZone p, int32_t key) {
    m_project.Zone_Set_(zone, p, SValue(key));
}

// Every operation that changes keys runs in one transaction, so one edit
// reaches the views as one change set.
void CZoneMapper::Set_Map_Param(CZone& zone, EParamZone p, const SValue& value) {
    CScopedAccess access(m_project);
    if (p == EParamZone::m_rootKey) {
        // A root another zone holds, or one the zone table refuses, would put
        // two zones on one key.
        CZone* own = m_project.Zone_GetFromIdX(zone.GetId());
        const bool valid = zone.GetParams().Validate(static_cast<int32_t>(p), value) != -1;
        // The lookup by root also finds the zone itself, so setting the root it already has does
        // nothing. A zone the project doesn't find by its identifier keeps its root as well.
        if (own && valid && !m_project.Zone_GetFromRoot(value.ToInt()))
            Move(*own, value.ToInt(), ENoteExtend::kShare, ENoteExtend::kShare);
        return;
    }
    // The holding zone takes the value as given: no limit, no neighbour pushed back and no
    // Validate.
    if (IsHolding(zone)) {
        m_project.Zone_Set_(zone, p, value);
        return;
    }
    CZone* lower = nullptr;
    CZone* upper = nullptr;
    FindNeighbour(Root(zone), &lower, &upper);
    if (p == EParamZone::m_topNote) {
        const int32_t top = S_LimitTopKey(zone, upper, value.ToInt());
        SetKey(zone, p, top);
        // The limit kept the top below the upper root, so the bottom pushed up here goes no higher
        // than that root. With roots 48 and 60 a requested top of 70 becomes 59, and an upper
        // bottom of 55 moves to 60.
        if (upper && top >= Btm(*upper))
            SetKey(*upper, EParamZone::m_btmNote, top + 1);
    } else if (p == EParamZone::m_btmNote) {
        const int32_t btm = S_LimitBtmKey(zone, lower, value.ToInt());
        SetKey(zone, p, btm);
        if (lower && Top(*lower) >= btm)
            SetKey(*lower, EParamZone::m_topNote, btm - 1);
    }
    // Within a Pre and Post pair this returns at once, and the outermost Post does the work.
    Validate();
}

// Both new keys are computed before either is stored, so the second doesn't depend on what storing
// the first changes. For a border between 59 and 60 and an offset of 3, the bottom goes to 63
// first and the top follows to 62.
void CZoneMapper::OffsetSharedBorder(CZone& lower, CZone& upper, int32_t offset) {
    // The border that moves away from the other goes first, so the collision
    // rule never pushes the one that follows.
    const SValue lowerTop(Top(lower) + offset);
    const SValue upperBtm(Btm(upper) + offset);
    if (offset >= 0) {
        m_project.Zone_Set(upper, EParamZone::m_btmNote, upperBtm);
        m_project.Zone_Set(lower, EParamZone::m_topNote, lowerTop);
    } else {
        m_project.Zone_Set(lower, EParamZone::m_topNote, lowerTop);
        m_project.Zone_Set(upper, EParamZone::m_btmNote, upperBtm);
    }
}

// Only a border that exactly touches the neighbour's is dragged as a pair. With a gap between
// them, or with a split border, the one key is set alone.
void CZoneMapper::Set_Border_Param(CZone& zone, EParamZone p, const SValue& value, EBorder border) {
    CScopedAccess access(m_project);
    int32_t key = std::clamp(value.ToInt(), -kKeyBound, kKeyBound);
    const int32_t root = Root(zone);
    const int32_t reach = Limits::MaxNoteExtend();
    if (p == EParamZone::m_topNote && key - root > reach)
        key = root + reach;
    if (border == EBorder::kJoined) {
        CZone* lower = nullptr;
        CZone* upper = nullptr;
        FindNeighbour(root, &lower, &upper);
        if (p == EParamZone::m_topNote && upper && Btm(*upper) == Top(zone) + 1) {
            OffsetSharedBorder(zone, *upper, key - Top(zone));
            return;
        }
        if (p == EParamZone::m_btmNote && lower && Top(*lower) == Btm(zone) - 1) {
            int32_t offset = key - Btm(zone);
            // Dragging this bottom up also lifts the lower zone's top, which must stay within its
            // own reach. If the lower zone has root 40 and top 59, dragging the bottom from 60 to
            // 70 would lift the top to 69, beyond 64; the offset is cut from 10 to 5, giving 64
            // and 65.
            if (offset > 0 && Top(*lower) + offset - Root(*lower) > reach)
                offset = Root(*lower) + reach - Top(*lower);
            OffsetSharedBorder(*lower, zone, offset);
            return;
        }
    }
    m_project.Zone_Set(zone, p, SValue(key));
}

int32_t CZoneMapper::GetBtmNote_(const CZone* lower, const CZone& zone, ENoteExtend mode) const {
    int32_t btm;
    if (!lower) {
        btm = Limits::KbdLoNote();
    } else if (mode == ENoteExtend::kFill && Btm(zone) != 0) {
        btm = Top(*lower) + 1;
    } else {
        const int32_t root = Root(zone);
        const int32_t half = (root - Root(*lower)) / 2;
        const int32_t candidate = Top(*lower) + 1 < root ? Top(*lower) + 1 : root;
        // Takes whichever reaches further down: half the distance between the roots, or all keys
        // the lower zone leaves free. For roots 48 and 60, a lower top of 50 gives 51, the whole
        // gap; a lower top of 57 would leave only 58, so the half gives 54 and the lower zone has
        // to give way when the key is stored.
        btm = half > root - candidate ? root - half : candidate;
    }
    return S_LimitBtmKey(zone, lower, btm);
}

int32_t CZoneMapper::GetTopNote_(const CZone& zone, const CZone* upper, ENoteExtend mode) const {
    const int32_t root = Root(zone);
    const int32_t reach = root + Limits::MaxNoteExtend();
    int32_t top;
    if (!upper) {
        // May pass the end of the keyboard; the limit on return cuts it back.
        top = reach;
    } else if (mode == ENoteExtend::kFill && Top(zone) != 0) {
        top = Btm(*upper) - 1;
    } else {
        const int32_t half = (Root(*upper) - root) / 2;
        const int32_t candidate = reach < Btm(*upper) ? reach : Btm(*upper) - 1;
        // Half the distance can exceed the reach: with roots 40 and 100 it gives 70, and the limit
        // on return brings that back to 64.
        top = half > candidate - root ? root + half : candidate;
    }
    return S_LimitTopKey(zone, upper, top);
}

void CZoneMapper::GetNoteExtend(const CZone* lower, const CZone& zone, const CZone* upper, ENoteExtend mode,
                                int32_t& btm, int32_t& top) const {
    btm = GetBtmNote_(lower, zone, mode);
    top = GetTopNote_(zone, upper, mode);
}

// Both borders are computed before either is stored, since storing the bottom can already move the
// lower neighbour. Pre keeps Validate from trimming the zone while only one of them is new.
void CZoneMapper::SetNoteExtend(CZone* lower, CZone& zone, CZone* upper, ENoteExtend mode) {
    CScopedAccess access(m_project);
    Pre();
    int32_t btm = 0;
    int32_t top = 0;
    GetNoteExtend(lower, zone, upper, mode, btm, top);
    Set_Map_Param(zone, EParamZone::m_btmNote, SValue(btm));
    Set_Map_Param(zone, EParamZone::m_topNote, SValue(top));
    Post();
}

void CZoneMapper::SetNoteExtendBtm(CZone& zone, CZone* lower, ENoteExtend mode) {
    Set_Map_Param(zone, EParamZone::m_btmNote, SValue(GetBtmNote_(lower, zone, mode)));
}

void CZoneMapper::SetNoteExtendTop(CZone& zone, CZone* upper, ENoteExtend mode) {
    Set_Map_Param(zone, EParamZone::m_topNote, SValue(GetTopNote_(zone, upper, mode)));
}

void CZoneMapper::Expand(CZone& zone, ENoteExtend mode) {
    if (IsHolding(zone))
        return;
    CZone* lower = nullptr;
    CZone* upper = nullptr;
    FindNeighbour(Root(zone), &lower, &upper);
    SetNoteExtend(lower, zone, upper, mode);
}

void CZoneMapper::Expand(int32_t key, bool limit) {
    CScopedAccess access(m_project);
    std::vector<CZone*> zones;
    for (auto it = m_project.Zone_Begin(); it != m_project.Zone_End(); ++it)
        if (IsEnabled(**it))
            zones.push_back(*it);
    // Sorted here by root, so that the entries beside a zone in this list are its neighbours. The
    // loop goes from the highest root down, and each step sees the borders the earlier steps have
    // set.
    std::stable_sort(zones.begin(), zones.end(),
                     [](const CZone* a, const CZone* b) { return Root(*a) > Root(*b); });
    for (size_t i = 0; i < zones.size(); ++i) {
        CZone& zone = *zones[i];
        if (key != -1 && Root(zone) != key)
            continue;
        CZone* higher = i > 0 ? zones[i - 1] : nullptr;
        CZone* lower = i + 1 < zones.size() ? zones[i + 1] : nullptr;
        // With limit, an outermost zone isn't stretched towards the end of the keyboard. The
        // neighbour's border is set onto this zone's own border key instead, and Set_Map_Param
        // moves this zone back by one: with a top of 64, the higher zone's bottom becomes 64 and
        // the top 63.
        if ((higher && lower) || !limit)
            SetNoteExtend(lower, zone, higher, ENoteExtend::kShare);
        else if (higher)
            Set_Map_Param(*higher, EParamZone::m_btmNote, SValue(Top(zone)));
        else if (lower)
            Set_Map_Param(*lower, EParamZone::m_topNote, SValue(Btm(zone)));
    }
}

void CZoneMapper::ExpandNeighbours(int32_t key) {
    CScopedAccess access(m_project);
    const CZone* zone = m_project.Zone_GetFromRoot(key);
    if (!zone)
        return;
    CZone* lower = nullptr;
    CZone* upper = nullptr;
    FindNeighbour(key, &lower, &upper);
    // A difference of 1 means the borders touch, and less means they overlap; from 2 on there is a
    // free key between them, and that neighbour takes nothing over.
    const bool lowerAdjacent = lower && Btm(*zone) - Top(*lower) < 2;
    const bool upperAdjacent = upper && Btm(*upper) - Top(*zone) < 2;
    // The order matters, as the second call reads the top the first one stored. With roots 40 and
    // 60 and an upper bottom of 55, the lower zone first takes all keys up to 54; then the upper
    // zone claims its half from 50, which pushes the lower top back to 49.
    if (lowerAdjacent && upperAdjacent) {
        SetNoteExtendTop(*lower, upper, ENoteExtend::kShare);
        SetNoteExtendBtm(*upper, lower, ENoteExtend::kShare);
    } else if (lowerAdjacent) {
        Set_Map_Param(*lower, EParamZone::m_topNote, SValue(Top(*zone)));
    } else if (upperAdjacent) {
        Set_Map_Param(*upper, EParamZone::m_btmNote, SValue(Btm(*zone)));
    }
}

void CZoneMapper::GlueZones(CZone* lower, CZone* upper) {
    CScopedAccess access(m_project);
    if (lower && upper) {
        const int32_t low = Root(*lower);
        const int32_t high = Root(*upper);
        for (auto it = m_project.Zone_CBegin(); it != m_project.Zone_CEnd(); ++it)
            if (IsEnabled(**it) && Root(**it) > low && Root(**it) < high)
                return;
    }
    // A missing neighbour makes the other zone extend as far as the keyboard and its reach allow.
    // The lower top is stored first because the upper bottom is computed from it.
    if (lower)
        Set_Map_Param(*lower, EParamZone::m_topNote, SValue(GetTopNote_(*lower, upper, ENoteExtend::kShare)));
    if (upper)
        Set_Map_Param(*upper, EParamZone::m_btmNote, SValue(GetBtmNote_(lower, *upper, ENoteExtend::kShare)));
}

void CZoneMapper::JoinTop(CZone& zone) {
    CZone* lower = nullptr;
    CZone* upper = nullptr;
    FindNeighbour(Root(zone), &lower, &upper);
    GlueZones(&zone, upper);
}

void CZoneMapper::JoinBtm(CZone& zone) {
    CZone* lower = nullptr;
    CZone* upper = nullptr;
    FindNeighbour(Root(zone), &lower, &upper);
    GlueZones(lower, &zone);
}

// The neighbours are looked up before any border moves. For roots 48 and 60, the keys 49 to 59 end
// up in no zone.
void CZoneMapper::DetachTop(CZone& zone) {
    CScopedAccess access(m_project);
    Pre();
    CZone* lower = nullptr;
    CZone* upper = nullptr;
    FindNeighbour(Root(zone), &lower, &upper);
    Set_Map_Param(zone, EParamZone::m_topNote, SValue(Root(zone)));
    if (upper)
        Set_Map_Param(*upper, EParamZone::m_btmNote, SValue(Root(*upper)));
    Post();
}

void CZoneMapper::DetachBtm(CZone& zone) {
    CScopedAccess access(m_project);
    Pre();
    CZone* lower = nullptr;
    CZone* upper = nullptr;
    FindNeighbour(Root(zone), &lower, &upper);
    Set_Map_Param(zone, EParamZone::m_btmNote, SValue(Root(zone)));
    if (lower)
        Set_Map_Param(*lower, EParamZone::m_topNote, SValue(Root(*lower)));
    Post();
}

// A border on the end of the keyboard counts as glued too, although no neighbour is there.
bool CZoneMapper::IsZoneGlued(int32_t root, EDir dir) const {
    const CZone* zone = m_project.Zone_GetFromRoot(root);
    if (!zone)
        return false;
    const CZone* lower = nullptr;
    const CZone* upper = nullptr;
    FindNeighbourConst(root, &lower, &upper);
    if (dir == kTop)
        return (upper && Btm(*upper) == Top(*zone) + 1) || Top(*zone) == Limits::KbdHiNote();
    return (lower && Top(*lower) == Btm(*zone) - 1) || Btm(*zone) == Limits::KbdLoNote();
}

// One border is enough to tell: when there is a zone below the key, its top either meets the next
// zone or leaves a gap. The zone above is asked only when none lies below.
bool CZoneMapper::IsKeyGlued(int32_t key) const {
    const CZone* lower = nullptr;
    const CZone* upper = nullptr;
    FindNeighbourConst(key, &lower, &upper);
    if (lower)
        return IsZoneGlued(Root(*lower), kTop);
    if (upper)
        return IsZoneGlued(Root(*upper), kBtm);
    return false;
}

void CZoneMapper::RequestMove(const CZone& zone) {
    m_project.Sync_Request(CSyncItem(EClass::kZone, EAction::kMove, zone.GetId()));
    for (auto it = zone.Stroke_CBegin(); it != zone.Stroke_CEnd(); ++it)
        m_project.Sync_Request(CSyncItem(EClass::kStroke, EAction::kMove, (*it)->GetId()));
}

void CZoneMapper::Move(CZone& zone, int32_t newRoot, ENoteExtend a, ENoteExtend b) {
    CScopedAccess access(m_project);
    Move_(zone, newRoot - Root(zone), a, b);
    // The Post inside Move_ doesn't sort while an outer Pre is open, so the list is put in order
    // here before the move is announced.
    m_project.SortDocument();
    RequestMove(zone);
}

void CZoneMapper::Move_(CZone& zone, int32_t offset, ENoteExtend a, ENoteExtend b) {
    const int32_t oldRoot = Root(zone);
    const int32_t oldBtm = Btm(zone);
    const int32_t oldTop = Top(zone);
    // Range, glue and neighbours are all taken before the first write, because the lookups go by
    // the old root.
    bool gluedDown = IsZoneGlued(oldRoot, kBtm);
    bool gluedUp = IsZoneGlued(oldRoot, kTop);
    CZone* oldLower = nullptr;
    CZone* oldUpper = nullptr;
    FindNeighbour(oldRoot, &oldLower, &oldUpper);

    const int32_t newRoot = oldRoot + offset;
    const bool crosses = (oldUpper && newRoot > Root(*oldUpper)) || (oldLower && newRoot < Root(*oldLower));
    ENoteExtend mode = b;
    // A zone that jumps over a neighbour into a closed region is glued on both sides there,
    // whatever mode was asked for, so the region stays closed.
    if (crosses && IsKeyGlued(newRoot)) {
        gluedDown = true;
        gluedUp = true;
        mode = ENoteExtend::kShare;
    }

    Pre();
    SetKey(zone, EParamZone::m_rootKey, newRoot);
    if (mode == ENoteExtend::kFill) {
        // A glued border stays when the zone moves away from it.
        if (!(gluedDown && offset > 0))
            SetKey(zone, EParamZone::m_btmNote, oldBtm + offset);
        if (!(gluedUp && offset < 0))
            SetKey(zone, EParamZone::m_topNote, oldTop + offset);
    } else {
        SetKey(zone, EParamZone::m_btmNote, oldBtm + offset);
        SetKey(zone, EParamZone::m_topNote, oldTop + offset);
        CZone* lower = nullptr;
        CZone* upper = nullptr;
        FindNeighbour(newRoot, &lower, &upper);
        // Gluing starts from the shifted range and shares out the keys anew. Take root 60 with
        // range 54 to 65, glued to zones at 48 and 72: a move to 62 first gives 56 to 67, and
        // gluing settles it at 55 to 66, with the neighbours ending at 54 and starting at 67.
        if (gluedDown)
            GlueZones(lower, &zone);
        if (gluedUp)
            GlueZones(&zone, upper);
    }
    if (a == ENoteExtend::kShare && crosses) {
        // Close the hole the zone left behind.
        if (gluedDown && gluedUp)
            GlueZones(oldLower, oldUpper);
        else if (gluedUp && oldUpper)
            SetKey(*oldUpper, EParamZone::m_btmNote, oldBtm);
        else if (gluedDown && oldLower)
            SetKey(*oldLower, EParamZone::m_topNote, oldTop);
    }
    Post();
}

// A new root inside the range leaves both borders alone. Outside it, the zone moves as a whole
// only if another enabled root lies between the old and new one; otherwise the border on that side
// is stretched to the new root. With range 54 to 65, root 68 makes the top 68.
void CZoneMapper::MoveRoot(CZone& zone, int32_t newRoot, ENoteExtend a, ENoteExtend b) {
    CScopedAccess access(m_project);
    const int32_t oldRoot = Root(zone);
    if (newRoot < Btm(zone) || newRoot > Top(zone)) {
        const int32_t low = std::min(oldRoot, newRoot);
        const int32_t high = std::max(oldRoot, newRoot);
        for (auto it = m_project.Zone_CBegin(); it != m_project.Zone_CEnd(); ++it) {
            if (IsEnabled(**it) && Root(**it) > low && Root(**it) < high) {
                Move(zone, newRoot, a, b);
                return;
            }
        }
        // The border goes first, so the root doesn't leave the range in between.
        SetKey(zone, newRoot < oldRoot ? EParamZone::m_btmNote : EParamZone::m_topNote, newRoot);
    }
    SetKey(zone, EParamZone::m_rootKey, newRoot);
    m_project.SortDocument();
    RequestMove(zone);
}

// The holding zone stays where it is: it belongs to no key, and with it an
// upward transposition would always be refused.
// Without a zone on a key nothing moves, so any offset is fine.
bool CZoneMapper::IsTransposeOk(int32_t offset) const {
    bool any = false;
    int32_t highest = Limits::KbdLoNote();
    int32_t lowest = Limits::KbdHiNote();
    for (auto it = m_project.Zone_CBegin(); it != m_project.Zone_CEnd(); ++it) {
        if (IsHolding(**it))
            continue;
        any = true;
        highest = std::max(highest, Root(**it));
        lowest = std::min(lowest, Root(**it));
    }
    if (!any)
        return true;
    // Summed in 64 bits, so a huge offset can't overflow. Disabled zones count as well, and so do
    // zones that a start key would exclude from the transposition.
    return offset > 0 ? int64_t{highest} + offset <= Limits::KbdHiNote()
                      : int64_t{lowest} + offset >= Limits::KbdLoNote();
}

void CZoneMapper::Transpose(int32_t offset, int32_t start) {
    if (offset == 0 || !IsTransposeOk(offset))
        return;
    CScopedAccess access(m_project);
    // Ids, not pointers: the list is re-sorted after every move. The zone
    // furthest in the direction of the move goes first, so none lands on another.
    std::vector<int32_t> ids;
    for (auto it = m_project.Zone_CBegin(); it != m_project.Zone_CEnd(); ++it) {
        const int32_t root = Root(**it);
        if (!IsHolding(**it) && (start == -1 || (offset > 0 ? root >= start : root < start)))
            ids.push_back((*it)->GetId());
    }
    // The list runs from the highest root down, which suits an upward move; a downward move needs
    // the lowest root first.
    if (offset < 0)
        std::reverse(ids.begin(), ids.end());
    for (int32_t id : ids)
        if (CZone* zone = m_project.Zone_GetFromIdX(id))
            Move(*zone, Root(*zone) + offset, ENoteExtend::kShare, ENoteExtend::kShare);
    m_project.SortDocument();
}

void CZoneMapper::Post() {
    if (--m_depth > 0)
        return;
    // Brings the counter back to 0 even after a Post without a Pre, so later pairs still count
    // correctly.
    m_depth = 0;
    m_project.SortDocument();
    Validate();
}

void CZoneMapper::Validate() {
    if (m_busy)
        return;
    if (m_depth > 0)
        return;
    m_busy = true;
    std::vector<CZone*> zones;
    for (auto it = m_project.Zone_Begin(); it != m_project.Zone_End(); ++it)
        if (IsEnabled(**it) && !IsHolding(**it))
            zones.push_back(*it);
    std::stable_sort(zones.begin(), zones.end(),
                     [](const CZone* a, const CZone* b) { return Root(*a) < Root(*b); });

    {
        // The access ends with this block, while the busy flag is still set, so a Validate called
        // as it closes returns at once.
        CScopedAccess access(m_project);
        ValidatePass(zones);
    }
    m_busy = false;
}

void CZoneMapper::ValidatePass(const std::vector<CZone*>& zones) {
    for (CZone* zone : zones) {
        const int32_t root = Root(*zone);
        const int32_t highest = HighestTop(root);
        const int32_t top = Top(*zone);
        const int32_t newTop = top < root ? root : top > highest ? highest : top;
        // A root below the keyboard's first key lowers the limit to itself, so the bottom can
        // still sit on the root.
        const int32_t lowest = Limits::KbdLoNote() < root ? Limits::KbdLoNote() : root;
        const int32_t btm = Btm(*zone);
        const int32_t newBtm = btm < lowest ? lowest : btm > root ? root : btm;
        if (newTop != top)
            SetKey(*zone, EParamZone::m_topNote, newTop);
        if (newBtm != btm)
            SetKey(*zone, EParamZone::m_btmNote, newBtm);
    }
    // Going upwards, each top is first cut below the next root, so the bottom raised above it in
    // the next step can't pass its own root. Where ranges overlap, the lower zone keeps the keys:
    // with roots 48 and 60, a top of 62 becomes 59 and an upper bottom of 55 becomes 60.
    for (size_t i = 0; i < zones.size(); ++i) {
        CZone& zone = *zones[i];
        if (i + 1 < zones.size() && Top(zone) >= Root(*zones[i + 1]))
            SetKey(zone, EParamZone::m_topNote, Root(*zones[i + 1]) - 1);
        if (i > 0 && Top(*zones[i - 1]) >= Btm(zone))
            SetKey(zone, EParamZone::m_btmNote, Top(*zones[i - 1]) + 1);
    }
}

} // namespace Project
