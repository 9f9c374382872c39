#pragma once

#include <string>
#include <sys/types.h>

class wxImage;
class wxRect;

namespace TestSupport {

// A top-level window of another process on the test display, found by its
// process id and a text in its title, as a window manager would see it.
class CX11Window {
public:
    CX11Window();
    ~CX11Window();
    CX11Window(const CX11Window&) = delete;
    CX11Window& operator=(const CX11Window&) = delete;

    // Looks for a viewable window of pid whose title holds title; under a window manager, inside
    // the frame the manager put it in.
    bool Find(pid_t pid, const std::string& title);
    // Where the window's inside lies on the screen; empty if no window was found.
    wxRect ScreenRect() const;
    // Where the window with the frame a window manager gave it lies on the screen: the window's own
    // place without one.
    wxRect FrameRect() const;
    // Whether the window found (in its frame) is the topmost one at a point of the screen.
    bool IsTopmostAt(int x, int y) const;
    // The window's id on the display, as wmctrl -i takes it.
    unsigned long Id() const;
    // Whether the window manager stacks the window above every other window it manages.
    bool IsTopOfStacking() const;
    // Whether the window manager names the window the active one and the keyboard's focus is in it.
    bool HasFocus() const;
    // What the window shows now; no picture when there is no window or the display does not hold
    // 24-bit colour in 32-bit pixels, as the test display does.
    wxImage Capture() const;
    // Gives the window the keyboard focus, as a window manager does for the window clicked.
    void Focus() const;
    // Asks the window to close, as the close button of a window manager does.
    void RequestClose() const;

private:
    struct SImpl;
    SImpl* m_impl;
};

} // namespace TestSupport
