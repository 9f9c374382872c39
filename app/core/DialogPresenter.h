#pragma once

class wxWindow;

namespace Quarn {

// The window a box or chooser asked for without one belongs to: the active top-level window
// (a dialog it is asked from), else the main window; null when neither is shown.
wxWindow* DialogOwner();

// For as long as it lives, every dialog window the toolkit shows (a box, a chooser, a modal
// dialog, a question over a chooser) is transient for the window it belongs to before it is
// mapped, and once it is on the screen it is raised and given the focus, with the display's
// current time, so that a window manager's focus-stealing prevention does not leave it unfocused
// behind the window the user last worked in. Nested, the outermost one presents. Main thread only.
class CPresentDialogs {
public:
    CPresentDialogs();
    ~CPresentDialogs();
    CPresentDialogs(const CPresentDialogs&) = delete;
    CPresentDialogs& operator=(const CPresentDialogs&) = delete;
};

} // namespace Quarn
