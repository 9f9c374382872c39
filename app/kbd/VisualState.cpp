/*
 * Keeps what a keyboard repaint needs to know per key and per zone. Adding keys and zones records
 * their state in m_states, and UpdateKeyColor turns that state into the pens and brushes in
 * m_colors. Zones live in two lists, enabled and disabled, and takes are attached to them by root
 * key, so a zone must be added before its takes. Highlighted and played flags are kept apart and
 * do not affect the colours.
 */
#include "app/kbd/VisualState.h"

#include "app/controls/skin/Colour.h"
#include "app/controls/skin/Skin.h"

#include <algorithm>

namespace Kbd {

namespace {

struct SZoneColours {
    EColor header;
    EColor whiteKey;
    EColor blackKey;
    EColor pen;
};

// Neighbouring enabled zones alternate between the brown set (even ordinals)
// and the blue set (odd ordinals).
SZoneColours ZoneColours(unsigned ordinal) {
    if (ordinal % 2 == 0)
        return {kColorKbdBrownHeader, kColorKbdBrownWhiteKey, kColorKbdBrownBlackKey, kColorKbdBrownPen};
    return {kColorKbdBlueHeader, kColorKbdBlueWhiteKey, kColorKbdBlueBlackKey, kColorKbdBluePen};
}

wxPen SkinPen(const wxColour& colour) {
    return wxPen(colour, 1, wxPENSTYLE_SOLID);
}

} // namespace

SKeyColor::SKeyColor()
    : outline(SkinPen(CSkin::GetColor(kColorKbdDisablePen))),
      fill(CSkin::GetColor(kColorKbdDisableWhiteKey), wxBRUSHSTYLE_SOLID),
      circlePen(SkinPen(CSkin::GetColor(kColorKbdDisablePen))),
      zoneColour(CSkin::GetColor(kColorKbdDisableHeader)) {}

// Asks the host for the type of each key at once, so the host must be able to answer Get before
// this object is constructed.
CVisualState::CVisualState(const IVisualState& host) : m_host(host) {
    for (int key = 0; key < kKeyCount; ++key)
        UpdateKeyColor(key);
}

// Highlighted and played flags survive this call; zones, takes, key states and the focused key do
// not.
void CVisualState::Clear() {
    m_focusedKey = -1;
    m_states.fill(SKeyState{});
    // Needed before recolouring: UpdateKeyColor can switch hasCircle on but never off, so this
    // fill is what removes the circles of former roots.
    m_colors.fill(SKeyColor{});
    for (int key = 0; key < kKeyCount; ++key)
        UpdateKeyColor(key);
    m_zones.clear();
    m_disabledZones.clear();
}

// When zones share a key, the last call for that key decides its ordinal, edges, focus and
// colours.
void CVisualState::AddEnabledKey(int key, int root, int /*zoneMode*/, unsigned ordinal, bool leftEdge,
                                 bool rightEdge, bool zoneFocused, bool zoneSelected, int strokeCount) {
    if (!IsKey(key))
        return;
    SKeyState& state = m_states[key];
    state.inEnabledZone = true;
    state.isRoot = key == root;
    state.zoneOrdinal = ordinal;
    state.leftEdge = leftEdge;
    state.rightEdge = rightEdge;
    state.zoneFocused = zoneFocused;
    state.zoneSelected = zoneSelected;
    state.strokeCount = strokeCount;
    UpdateKeyColor(key);
}

// Marks the root key alone, so the stored zone starts and ends on it. A second disabled zone on
// the same root overwrites the key's flags but still gets its own list entry.
void CVisualState::AddDisabledZone(int root, bool focused, bool selected, int strokeCount) {
    if (!IsKey(root))
        return;
    SKeyState& state = m_states[root];
    state.inDisabledZone = true;
    state.disabledZoneFocused = focused;
    state.disabledZoneSelected = selected;
    state.disabledStrokeCount = strokeCount;
    UpdateKeyColor(root);
    m_disabledZones.push_back({root, root, root, wxString(), {}});
}

void CVisualState::AddZoneHeader(int first, int last, int root) {
    wxString label;
    // A root of -1 means no label. Otherwise the number is the octave: root 60 gives 60 / 12 - 1 =
    // 4, and roots 0 to 11 give -1.
    if (root != -1)
        label.Printf("%s%d", S_GetStr(S_GetKey(root)), root / 12 - 1);
    m_zones.push_back({first, last, root, label, {}});
}

// Enabled zones are searched first, and the first match wins when several zones share a root. The
// pointer is valid only until a zone is added or the lists are cleared.
CVisualState::SZone* CVisualState::FindZone(int root) {
    for (std::vector<SZone>* list : {&m_zones, &m_disabledZones})
        for (SZone& zone : *list)
            if (zone.root == root)
                return &zone;
    return nullptr;
}

void CVisualState::ClearTakes(int root) {
    if (SZone* zone = FindZone(root))
        zone->takes.clear();
}

// Takes keep the order in which they were added; a root without a zone is ignored.
void CVisualState::AddTake(int root, int strokeId, unsigned flags) {
    if (SZone* zone = FindZone(root))
        zone->takes.push_back({strokeId, flags});
}

// Returns true only if the flag really changed; a key out of range counts as no change.
bool CVisualState::SetKeyHL(int key, bool on) {
    if (!IsKey(key) || m_highlighted[key] == on)
        return false;
    m_highlighted[key] = on;
    return true;
}

bool CVisualState::SetKeyPlayed(int key, bool on) {
    if (!IsKey(key) || m_played[key] == on)
        return false;
    m_played[key] = on;
    return true;
}

bool CVisualState::SetAllKeysPlayed(bool on) {
    bool changed = false;
    for (int key = 0; key < kKeyCount; ++key)
        changed = SetKeyPlayed(key, on) || changed;
    return changed;
}

// Any value outside the keyboard, such as -1, is stored too and leaves no key focused.
bool CVisualState::SetKeyFocused(int key) {
    if (key == m_focusedKey)
        return false;
    const int previous = m_focusedKey;
    m_focusedKey = key;
    if (IsKey(previous))
        UpdateKeyColor(previous);
    if (IsKey(key))
        UpdateKeyColor(key);
    return true;
}

void CVisualState::SetKeyImportWarn(int key, bool on) {
    if (!IsKey(key))
        return;
    m_states[key].importWarning = on;
    UpdateKeyColor(key);
}

// Derives a key's colours from its state and the host's key type, so it must run after each change
// to m_states that affects them. Enabled zones get a solid fill, all other keys a hatched one.
void CVisualState::UpdateKeyColor(int key) {
    if (!IsKey(key))
        return;
    const bool black = m_host.Get(key).type == kKeyBlack;
    const SKeyState& state = m_states[key];
    SKeyColor& colour = m_colors[key];
    if (state.inEnabledZone) {
        const SZoneColours set = ZoneColours(state.zoneOrdinal);
        colour.outline = SkinPen(CSkin::GetColor(set.pen));
        colour.fill = wxBrush(CSkin::GetColor(black ? set.blackKey : set.whiteKey), wxBRUSHSTYLE_SOLID);
        // Focus outranks selection, and both outrank the alternating zone colour.
        colour.zoneColour = CSkin::GetColor(state.zoneFocused    ? kColorKbdFocusHeader
                                            : state.zoneSelected ? kColorKbdSelectHeader
                                                                 : set.header);
    } else {
        colour.outline = SkinPen(CSkin::GetColor(kColorKbdDisablePen));
        colour.fill = wxBrush(CSkin::GetColor(black ? kColorKbdDisableBlackKey : kColorKbdDisableWhiteKey),
                              wxBRUSHSTYLE_FDIAGONAL_HATCH);
        colour.zoneColour = CSkin::GetColor(kColorKbdDisableHeader);
    }

    if (!state.isRoot && !state.inDisabledZone)
        return;
    colour.hasCircle = true;
    // A key that is the root of both an enabled and a disabled zone shows the enabled zone's
    // circle.
    if (state.isRoot) {
        colour.circlePen = *wxBLACK_PEN;
        EColor brush = black && state.zoneFocused ? kColorGreyLighter : kColorGreyDarker;
        // Selection replaces the grey; focus without selection keeps it, lighter on a black key.
        if (state.zoneSelected)
            brush = state.zoneFocused ? kColorKbdFocusHeader : kColorKbdSelectHeader;
        colour.circleBrush = wxBrush(CSkin::GetColor(brush), wxBRUSHSTYLE_SOLID);
    } else if (state.disabledZoneFocused || state.disabledZoneSelected) {
        colour.circlePen = SkinPen(CSkin::GetColor(kColorKbdFocusPen));
        colour.circleBrush =
            wxBrush(CSkin::GetColor(state.disabledZoneFocused ? kColorKbdFocusHeader : kColorKbdSelectHeader),
                    wxBRUSHSTYLE_SOLID);
    } else {
        colour.circlePen =
            SkinPen(black ? G_Darker(CSkin::GetColor(kColorWhite), 0.9) : CSkin::GetColor(kColorKbdFocusPen));
        // With no focus or selection only the ring is drawn, and the key's own fill shows through.
        colour.circleBrush = *wxTRANSPARENT_BRUSH;
    }
}

bool CVisualState::CopyFirstZone(const std::vector<SZone>& zones, bool (*focused)(const SKeyState&, int),
                                 SZone& zone) const {
    for (const SZone& candidate : zones) {
        // The clamp only keeps the array access in range. The unclamped key is passed along so
        // that the predicate can reject it: a first key of -1 reads state 0 but fails IsKey.
        if (focused(m_states[std::clamp(candidate.first, 0, kKeyCount - 1)], candidate.first)) {
            zone = candidate;
            return true;
        }
    }
    return false;
}

// Focus is read from the state of the zone's first key, so that key must have been added as well
// as the header. On false the caller's zone is left untouched; on true it is a copy that later
// AddTake calls do not reach.
bool CVisualState::GetFocusedZone(SZone& zone) const {
    return CopyFirstZone(
        m_zones, [](const SKeyState& first, int key) { return IsKey(key) && first.zoneFocused; }, zone);
}

bool CVisualState::GetFocusedDisabledZone(SZone& zone) const {
    return CopyFirstZone(
        m_disabledZones,
        [](const SKeyState& root, int key) { return IsKey(key) && root.disabledZoneFocused; }, zone);
}

} // namespace Kbd
