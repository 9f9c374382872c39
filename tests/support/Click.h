#pragma once

// A click of the user's mouse on a window of the test display that waits for what it needs
// instead of a fixed time: before it, the window shown on the screen, with a size, enabled and
// in the same place for two looks in a row, and the click far enough from the one before not to
// make a double click of both; after it, the button's release handled by the program (by the
// control, or by the menu the press opened), with the events that handling queued.

#include <wx/defs.h>
#include <wx/gdicmn.h>
#include <wx/mousestate.h>

class wxWindow;

namespace TestSupport {

struct SClick {
    // In the target's client area; its middle when not given.
    wxPoint at = wxDefaultPosition;
    wxMouseButton button = wxMOUSE_BTN_LEFT;
    // Keys held during the click: wxMOD_CONTROL, wxMOD_SHIFT.
    int modifiers = wxMOD_NONE;
    // 2 for a double click.
    int count = 1;
    // A click meant to show that a disabled control ignores it: the target is waited for
    // disabled, and the program never hears of the click.
    bool disabled = false;
};

// Answers whether each wait was met; a wait that was not adds a test failure that names it.
bool ClickAndWait(wxWindow& target, const SClick& click = {});
// The same at a point of the screen (click.at is not used), on the window of the program there.
bool ClickAndWait(const wxPoint& screen, SClick click = {});

// Waits until the target can take a click at the point of its client area (as above).
bool WaitUntilClickable(wxWindow& target, const SClick& click = {});

} // namespace TestSupport
