#pragma once

#include <wx/gdicmn.h>

class wxWindow;

namespace PointerWindow {

// The deepest shown window of the program under the pointer as the display stacks its windows,
// or null when the topmost window there is none of the program's frames and dialogs (another
// program's window, a window the toolkit made itself such as a file chooser's own message box,
// a menu) or the point lies outside it. pos receives the pointer's screen position.
wxWindow* FindAtPointer(wxPoint& pos);

// Whether the pointer is over window, or over one of its children, with no other window in
// front of it at that point.
bool IsOver(const wxWindow& window);

// The client area of window's frame or dialog on the screen.
wxRect TopLevelClientRect(const wxWindow& window);

} // namespace PointerWindow
