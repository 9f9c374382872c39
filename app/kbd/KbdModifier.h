#pragma once

// The modifier keys held during a mouse action, as a bit set. The control bit
// is the toolkit's Control key.
class CKbdModifier {
public:
    enum EModifier : unsigned { kNone = 0, kCtrl = 2, kShift = 4, kAlt = 8 };
    // kSet: the key's bit is set; kOnly: the key is the only one held.
    enum EMod : int { kSet = 0, kOnly = 1 };

    // The keys held now.
    CKbdModifier();
    explicit CKbdModifier(unsigned bits) : m_bits(bits) {}

    bool IsShift(EMod mod = kSet) const { return IsSet(kShift, mod); }
    bool IsCtrl(EMod mod = kSet) const { return IsSet(kCtrl, mod); }
    bool IsAlt(EMod mod = kSet) const { return IsSet(kAlt, mod); }
    bool IsSet(EModifier key) const { return (m_bits & key) != 0; }
    bool IsSet(EModifier key, EMod mod) const { return mod == kOnly ? IsSetOnly(key) : IsSet(key); }
    bool IsSetOnly(EModifier key) const { return m_bits == key; }
    bool IsNone() const { return m_bits == 0; }
    void Add(EModifier key) { m_bits |= key; }
    void Clr(EModifier key) { m_bits &= ~static_cast<unsigned>(key); }
    void Set(EModifier key, bool on) { on ? Add(key) : Clr(key); }
    unsigned GetBits() const { return m_bits; }
    bool operator==(const CKbdModifier&) const = default;

private:
    unsigned m_bits;
};

namespace Kbd {

// What the modifier keys mean on the keyboard map.
class CKbdModifier_Kbd {
public:
    // The keys held now.
    CKbdModifier_Kbd() = default;
    explicit CKbdModifier_Kbd(unsigned bits) : m_mod(bits) {}

    bool IsCopy() const { return m_mod.IsAlt(CKbdModifier::kOnly); }
    bool Selection_IsToggle() const { return m_mod.IsCtrl(CKbdModifier::kOnly); }
    bool Selection_IsRange() const { return m_mod.IsShift(CKbdModifier::kOnly); }
    bool Border_IsSplit() const { return m_mod.IsAlt(CKbdModifier::kOnly); }
    const CKbdModifier& Get() const { return m_mod; }
    bool operator==(const CKbdModifier_Kbd&) const = default;

private:
    CKbdModifier m_mod;
};

} // namespace Kbd
