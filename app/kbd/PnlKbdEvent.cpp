/*
 * Constructors for the event that carries keyboard mouse actions; each fills only the fields it is
 * given, and the rest keep their in-class defaults.
 */
#include "app/kbd/PnlKbdEvent.h"

wxDEFINE_EVENT(wxEVT_PNL_KEYBOARD, CPnlKbdEvent);

CPnlKbdEvent::CPnlKbdEvent() : wxCommandEvent(wxEVT_PNL_KEYBOARD, wxID_ANY) {}

// The take stays kTakeNone until SetTake is called, in this and the other constructors.
CPnlKbdEvent::CPnlKbdEvent(EType type, Kbd::EHitbox hitbox, int key)
    : wxCommandEvent(wxEVT_PNL_KEYBOARD, wxID_ANY), m_type(type), m_hitbox(hitbox), m_key(key) {}

CPnlKbdEvent::CPnlKbdEvent(EType type, Kbd::EHitbox hitbox, int key, const Kbd::CKbdModifier_Kbd& modifiers)
    : wxCommandEvent(wxEVT_PNL_KEYBOARD, wxID_ANY), m_type(type), m_hitbox(hitbox), m_key(key),
      m_modifiers(modifiers) {}

CPnlKbdEvent::CPnlKbdEvent(EType type, Kbd::EHitbox hitbox, int key, const wxArrayString& files)
    : wxCommandEvent(wxEVT_PNL_KEYBOARD, wxID_ANY), m_type(type), m_hitbox(hitbox), m_key(key),
      m_files(files) {}
