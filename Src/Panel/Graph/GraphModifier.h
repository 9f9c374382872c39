#pragma once

// What the modifier keys held during a mouse action mean on the waveform graph.
// The key bits are those of the keyboard map's modifier set: control 2, shift 4,
// alt 8; a question asks whether its key is among those held. Main thread only.
class CKbdModifier_Graph {
public:
    enum EModifier : unsigned { kNone = 0, kCtrl = 2, kShift = 4, kAlt = 8 };

    // The keys held now.
    CKbdModifier_Graph();
    explicit CKbdModifier_Graph(unsigned bits) : m_bits(bits) {}

    bool Marker_IsClickSet() const { return IsSet(kAlt); }
    bool Marker_IsLoopModeExact() const { return IsSet(kAlt); }
    bool Selection_IsToggle() const { return IsSet(kCtrl); }
    bool Selection_IsRange() const { return IsSet(kShift); }
    bool Selection_User() const { return IsSet(kShift); }
    bool ScrollWheel_IsYZoom() const { return IsSet(kAlt); }
    unsigned GetBits() const { return m_bits; }

private:
    bool IsSet(EModifier key) const { return (m_bits & key) != 0; }

    unsigned m_bits;
};
