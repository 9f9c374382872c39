#pragma once

class wxWindow;

namespace Quarn {

// The window a box or chooser asked for without one belongs to: the active top-level window
// (a dialog it is asked from), else the main window; null when neither is shown.
wxWindow* DialogOwner();

// For as long as it lives, the window a dialog the toolkit shows without an owner of its own
// belongs to, in place of DialogOwner(): a box made without its toolkit owner, whose toolkit
// would bring that owner to the front, as a user's choice of it, before showing the box.
class COwnerOfNext {
public:
    explicit COwnerOfNext(wxWindow* owner);
    ~COwnerOfNext();
    COwnerOfNext(const COwnerOfNext&) = delete;
    COwnerOfNext& operator=(const COwnerOfNext&) = delete;

private:
    wxWindow* m_previous;
};

// For as long as it lives, every dialog window the toolkit shows (a box, a chooser, a modal
// dialog, a question over a chooser) is transient for the window it belongs to before it is
// mapped, with the time of the user's last action in the program. Once it is on the screen it is
// raised and given the focus while the user works in the program; while the user works in another
// program the focus stays there and the window manager marks the box as demanding attention, and
// the owner's activation, once the user comes back, brings it on top with the focus. Nested, the
// outermost one presents. Main thread only.
class CPresentDialogs {
public:
    CPresentDialogs();
    ~CPresentDialogs();
    CPresentDialogs(const CPresentDialogs&) = delete;
    CPresentDialogs& operator=(const CPresentDialogs&) = delete;
};

} // namespace Quarn
