#pragma once

#include <wx/spinbutt.h>

// The native up/down button of the spin controls, with the range and position they
// give every one of them (the position is never read: each click counts as one step).
// size is the size the control asks for; the native button may need more to show
// both its arrows, and then gets what it needs.
wxSpinButton* CreateNativeSpinButton(wxWindow* parent, int id, const wxSize& size, long style);
