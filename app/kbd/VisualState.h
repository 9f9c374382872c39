#pragma once

#include "app/kbd/KbdTypes.h"

#include <wx/brush.h>
#include <wx/pen.h>
#include <wx/string.h>

#include <array>
#include <vector>

namespace Kbd {

// What the visual state asks of its owner: the layout of a key.
class IVisualState {
public:
    virtual const CStaticKeyProps& Get(int key) const = 0;
    virtual ~IVisualState() = default;
};

// A key's zone membership and role.
struct SKeyState {
    unsigned zoneOrdinal = 0; // only its parity is used: neighbouring zones alternate colours
    bool inEnabledZone = false;
    bool isRoot = false;
    bool inDisabledZone = false; // the key is the root key of a disabled zone
    bool disabledZoneFocused = false;
    bool disabledZoneSelected = false;
    bool leftEdge = false;
    bool rightEdge = false;
    bool zoneFocused = false;
    bool importWarning = false; // the root circle shows "!" instead of the stroke count
    bool zoneSelected = false;
    int strokeCount = 0;
    int disabledStrokeCount = 0;
};

// The pens and brushes a key is painted with.
struct SKeyColor {
    SKeyColor();
    wxPen outline;
    wxBrush fill;
    wxBrush circleBrush;
    wxPen circlePen;
    bool hasCircle = false;
    wxColour zoneColour; // the fill of the zone's header, read from its root key
};

// The snapshot one frame of the keyboard is painted from: every key's state
// and colours, played, highlighted and focused keys, the headers of the
// enabled zones, the disabled zones and the takes of the focused zone.
class CVisualState {
public:
    // Take flags.
    enum ETakeFlag : unsigned { kTakeEnabled = 2, kTakeFocused = 4, kTakeSelected = 8 };

    struct STake {
        int strokeId = 0;
        unsigned flags = 0;
    };
    // A disabled zone has first = last = root and no label.
    struct SZone {
        int first = 0;
        int last = 0;
        int root = 0;
        wxString label;
        std::vector<STake> takes;
    };

    explicit CVisualState(const IVisualState& host);

    void Clear();
    void AddEnabledKey(int key, int root, int zoneMode, unsigned ordinal, bool leftEdge, bool rightEdge,
                       bool zoneFocused, bool zoneSelected, int strokeCount);
    void AddDisabledZone(int root, bool focused, bool selected, int strokeCount);
    void AddZoneHeader(int first, int last, int root);
    void ClearTakes(int root);
    void AddTake(int root, int strokeId, unsigned flags);
    // Each answers whether anything changed; keys outside 0..126 change nothing.
    bool SetKeyHL(int key, bool on);
    bool SetKeyPlayed(int key, bool on);
    bool SetAllKeysPlayed(bool on);
    bool SetKeyFocused(int key);
    void SetKeyImportWarn(int key, bool on);
    void UpdateKeyColor(int key);
    bool GetFocusedZone(SZone& zone) const;
    bool GetFocusedDisabledZone(SZone& zone) const;

    const SKeyState& GetState(int key) const { return m_states[key]; }
    const SKeyColor& GetColor(int key) const { return m_colors[key]; }
    bool IsPlayed(int key) const { return m_played[key]; }
    bool IsHL(int key) const { return m_highlighted[key]; }
    int GetKeyFocused() const { return m_focusedKey; }
    const std::vector<SZone>& GetZones() const { return m_zones; }
    const std::vector<SZone>& GetDisabledZones() const { return m_disabledZones; }
    const IVisualState& GetHost() const { return m_host; }

private:
    static bool IsKey(int key) { return key >= 0 && key < kKeyCount; }
    SZone* FindZone(int root);
    // Copies the first zone of the list whose first key's state says it is focused.
    bool CopyFirstZone(const std::vector<SZone>& zones, bool (*focused)(const SKeyState&, int),
                       SZone& zone) const;

    const IVisualState& m_host;
    std::array<SKeyState, kKeyCount> m_states{};
    std::array<SKeyColor, kKeyCount> m_colors{};
    std::array<bool, kKeyCount> m_played{};
    std::array<bool, kKeyCount> m_highlighted{};
    int m_focusedKey = -1;
    std::vector<SZone> m_zones;
    std::vector<SZone> m_disabledZones;
};

} // namespace Kbd
