#pragma once

class wxEvent;
class wxWindow;

// What a busy program refuses of the user's input to its main window: presses of the mouse
// buttons and the wheel, keys (and with them the accelerators the toolkit finds from a key) and
// commands chosen from a menu. Releases and motion pass, so that a press made before the program
// got busy ends cleanly. Ctrl+Q passes, so that a quit is asked as a close of the window is.
namespace AppInputGate {

bool IsUserCommand(const wxEvent& event);
// The top-level window of the event's window, or of the frame or window a menu belongs to;
// null for anything else.
wxWindow* SourceTopLevel(const wxEvent& event);
// Ends the press or drag that holds the pointer, as if the window had lost it to another: a
// held button stops repeating and clicks no more, a drag is cancelled.
void EndPointerGesture();

} // namespace AppInputGate
