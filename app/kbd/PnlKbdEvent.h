#pragma once

#include "app/kbd/KbdModifier.h"
#include "app/kbd/KbdTypes.h"

#include <wx/arrstr.h>
#include <wx/event.h>

namespace Kbd {

// Where on the keyboard a mouse action happened.
enum EHitbox : int {
    kHitKeyboard = 0, // a key, or nothing in particular
    kHitFileDrop = 1, // a key receiving dropped files
    kHitZoneRoot = 2,
    kHitBorderLeft = 3, // of the focused zone
    kHitBorderRight = 4,
    kHitZoneHeader = 5,
    kHitTake = 6,
};

} // namespace Kbd

class CPnlKbdEvent;
wxDECLARE_EVENT(wxEVT_PNL_KEYBOARD, CPnlKbdEvent);

// What the keyboard tells the main view: clicks, double clicks, right clicks,
// dropped audio files and zone copies.
class CPnlKbdEvent : public wxCommandEvent {
public:
    enum EType : int {
        kLeftDown = 0,
        kLeftUp = 1,
        kLeftDouble = 2,
        kRightDown = 3,
        kFilesDropped = 4,
        kZoneCopy = 5,
        kNone = 6,
    };

    // Modifiers read from the keys held now.
    CPnlKbdEvent();
    CPnlKbdEvent(EType type, Kbd::EHitbox hitbox, int key);
    CPnlKbdEvent(EType type, Kbd::EHitbox hitbox, int key, const Kbd::CKbdModifier_Kbd& modifiers);
    CPnlKbdEvent(EType type, Kbd::EHitbox hitbox, int key, const wxArrayString& files);
    CPnlKbdEvent(const CPnlKbdEvent& other) = default;
    wxEvent* Clone() const override { return new CPnlKbdEvent(*this); }

    EType GetType() const { return m_type; }
    Kbd::EHitbox GetHitbox() const { return m_hitbox; }
    int GetKey() const { return m_key; }
    Kbd::ETakeArea GetTake() const { return m_take; }
    void SetTake(Kbd::ETakeArea take) { m_take = take; }
    const Kbd::CKbdModifier_Kbd& GetModifiers() const { return m_modifiers; }
    const wxArrayString& GetFiles() const { return m_files; }

private:
    EType m_type = kNone;
    Kbd::EHitbox m_hitbox = Kbd::kHitKeyboard;
    int m_key = -1;
    Kbd::ETakeArea m_take = Kbd::kTakeNone;
    Kbd::CKbdModifier_Kbd m_modifiers;
    wxArrayString m_files;
};
