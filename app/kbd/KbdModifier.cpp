/*
 * Samples the Alt, Control and Shift keys at the moment of construction.
 */
#include "app/kbd/KbdModifier.h"

#include <wx/utils.h>

CKbdModifier::CKbdModifier() : m_bits(kNone) {
    Set(kAlt, wxGetKeyState(WXK_ALT));
    Set(kCtrl, wxGetKeyState(WXK_CONTROL));
    Set(kShift, wxGetKeyState(WXK_SHIFT));
}
