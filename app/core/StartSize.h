#pragma once

#include <wx/gdicmn.h>

#include <optional>

// The size the program gave the main window before it first showed it, kept against a window manager
// that, loaded, applies a request of the toolkit's from before the frame was known: the size given
// then taken as the window's inside, the window larger by its frame. Such a size is given back; the
// first size that is neither the one given nor that one (beyond a relayout's nudge of a few pixels),
// or a maximised window, is the user's or the manager's own, and from then on the window keeps its
// sizes as they come.
class CStartSize {
public:
    void Given(const wxSize& outer) { m_given = outer; }
    // The size to give the window back for the size it has now with that frame around it, if any.
    std::optional<wxSize> OnSize(const wxSize& outer, const wxSize& frame, bool maximised);

private:
    std::optional<wxSize> m_given;
};
