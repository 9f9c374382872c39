#pragma once

#include <wx/accel.h>

#include <vector>

// Which key commands the main frame's accelerators send and how it routes a pressed key. No
// windows: the frame feeds in the key and its own state and acts on the answer.
namespace KeyRouting {

// The fixed command ids of the key commands.
enum EKeyCommand : int {
    kNone = 0,
    kUpArrow = 54300,
    kDownArrow = 54301,
    kLeftArrow = 54302,
    kRightArrow = 54303,
    kSpace = 54304,
    kUpArrowCtrl = 54305,
    kDownArrowCtrl = 54306,
    kLeftArrowCtrl = 54307,
    kRightArrowCtrl = 54308,
    kUpArrowShift = 54309,
    kDownArrowShift = 54310,
    kLeftArrowShift = 54311,
    kRightArrowShift = 54312,
    // Run by the key routing only, never sent as commands.
    kDelete = 1,
    kCopyZone = 2,
    kPasteZone = 3,
    kEscape = 4,
};

// The frame's own table: menu shortcuts, and the keys that have no menu item.
std::vector<wxAcceleratorEntry> FrameTable();
// The table of the buttons, check boxes and radio buttons, which would otherwise take the
// arrow keys for themselves: the arrows with their modifiers, then the frame's table.
std::vector<wxAcceleratorEntry> ControlTable();

struct SKeyDown {
    int keyCode = 0;
    bool command = false;
    bool shift = false;
    bool inputEnabled = true;
    bool recordMode = false;
    // The key went to a text field.
    bool fromTextCtrl = false;
    // The main view took the key for itself.
    bool viewTook = false;
};

struct SKeyRoute {
    // The event stops here; otherwise it goes on to the focused window.
    bool consume = false;
    // The view hears the modifier keys' state.
    bool meta = false;
    EKeyCommand command = kNone;
};

SKeyRoute RouteKeyDown(const SKeyDown& key);

// The modifier keys whose presses and releases the view hears: Shift, Alt and Control.
bool IsModifierKey(int keyCode);

} // namespace KeyRouting
