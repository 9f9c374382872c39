/*
 * Looks at and acts on another program's window over a connection of its own to the X server. Find
 * must come first: it searches the window tree by process id and title and stores the match, which
 * the other methods use. Helpers climb from that window to its frame or read window lists from the
 * root, since a window manager wraps each program's window. Without a match, the queries answer
 * empty or false.
 */
#include "tests/app/startup/X11Window.h"

#include "tests/support/Screenshot.h"

#include <wx/gdicmn.h>
#include <wx/image.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <vector>

namespace TestSupport {

// Keeps the Xlib types out of the header. The window is 0 until Find succeeds, and again after a
// search that fails.
struct CX11Window::SImpl {
    Display* display = nullptr;
    Window window = 0;
};

CX11Window::CX11Window() : m_impl(new SImpl) {
    m_impl->display = XOpenDisplay(nullptr);
}

CX11Window::~CX11Window() {
    if (m_impl->display) {
        XCloseDisplay(m_impl->display);
    }
    delete m_impl;
}

namespace {

long WindowPid(Display* display, Window window) {
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // No process has the id -1, so a window without the property matches nobody.
    long pid = -1;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) == Success &&
        data && count == 1) {
        // Xlib hands out 32-bit property items as C longs, which are 8 bytes wide on 64-bit Linux,
        // so the data must not be read as 32-bit integers.
        pid = long(*reinterpret_cast<unsigned long*>(data));
    }
    if (data) {
        XFree(data);
    }
    return pid;
}

std::string WindowTitle(Display* display, Window window) {
    char* name = nullptr;
    std::string title;
    if (XFetchName(display, window, &name) && name) {
        title = name;
        XFree(name);
    }
    return title;
}

// The first viewable window of pid whose title holds title among the window's descendants, depth
// first: a window manager puts each top-level window into a frame of its own.
Window FindIn(Display* display, Window parent, pid_t pid, const std::string& title) {
    Window root = 0, above = 0, found = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, parent, &root, &above, &children, &count))
        return 0;
    // Stops at the first match, so the children are always freed below. A window that is not
    // viewable is skipped together with everything inside it.
    for (unsigned i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display, children[i], &attributes) || attributes.map_state != IsViewable)
            continue;
        if (WindowPid(display, children[i]) == pid &&
            WindowTitle(display, children[i]).find(title) != std::string::npos)
            found = children[i];
        else
            found = FindIn(display, children[i], pid, title);
    }
    if (children)
        XFree(children);
    return found;
}

// The window's parent, 0 at the root.
Window ParentOf(Display* display, Window window) {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count))
        return 0;
    if (children)
        XFree(children);
    // A direct child of the root also gives 0, so callers climbing the tree stop at the top-level
    // window and never reach the root.
    return parent == root ? 0 : parent;
}

// The child of the root that holds the window: its frame under a window manager, else the window.
Window TopLevelOf(Display* display, Window window) {
    for (Window parent = ParentOf(display, window); window && parent; parent = ParentOf(display, parent))
        window = parent;
    return window;
}

// The windows a property of the root names, or the one it names.
std::vector<Window> RootWindows(Display* display, const char* property) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<Window> windows;
    if (XGetWindowProperty(display, DefaultRootWindow(display), XInternAtom(display, property, False), 0,
                           4096, False, XA_WINDOW, &type, &format, &count, &after, &data) == Success &&
        data && format == 32) {
        // As with the process id, the items arrive as longs whatever the word size; the format of
        // 32 is checked before they are read so.
        const auto* ids = reinterpret_cast<const unsigned long*>(data);
        windows.assign(ids, ids + count);
    }
    if (data)
        XFree(data);
    return windows;
}

} // namespace

// Searches afresh on each call, so it can be polled until a window appears.
bool CX11Window::Find(pid_t pid, const std::string& title) {
    m_impl->window =
        m_impl->display ? FindIn(m_impl->display, DefaultRootWindow(m_impl->display), pid, title) : 0;
    return m_impl->window != 0;
}

wxRect CX11Window::ScreenRect() const {
    Display* display = m_impl->display;
    XWindowAttributes attributes;
    Window child = 0;
    int x = 0, y = 0;
    // The attributes give a position relative to the parent, which is the manager's frame, so the
    // window's own corner is translated into root coordinates instead.
    if (!m_impl->window || !XGetWindowAttributes(display, m_impl->window, &attributes) ||
        !XTranslateCoordinates(display, m_impl->window, DefaultRootWindow(display), 0, 0, &x, &y, &child)) {
        return wxRect();
    }
    return wxRect(x, y, attributes.width, attributes.height);
}

wxRect CX11Window::FrameRect() const {
    Display* display = m_impl->display;
    const Window frame = m_impl->window ? TopLevelOf(display, m_impl->window) : 0;
    XWindowAttributes attributes;
    if (!frame || !XGetWindowAttributes(display, frame, &attributes))
        return wxRect();
    // The frame is a child of the root, so its position is already that on the screen. X leaves
    // the border out of the size: 500 wide with a border of 1 takes up 502.
    return wxRect(attributes.x, attributes.y, attributes.width + 2 * attributes.border_width,
                  attributes.height + 2 * attributes.border_width);
}

unsigned long CX11Window::Id() const {
    return m_impl->window;
}

bool CX11Window::IsTopOfStacking() const {
    // The manager's list runs from the bottom of the stack to its top.
    const std::vector<Window> stacking = RootWindows(m_impl->display, "_NET_CLIENT_LIST_STACKING");
    return m_impl->window && !stacking.empty() && stacking.back() == m_impl->window;
}

bool CX11Window::HasFocus() const {
    Display* display = m_impl->display;
    const std::vector<Window> active = RootWindows(display, "_NET_ACTIVE_WINDOW");
    // The manager's idea of the active window is checked first, then the server's real keyboard
    // focus; the two can differ for a moment while the focus moves.
    if (!m_impl->window || active.empty() || active.front() != m_impl->window)
        return false;
    // The focus can also be None, 0, or PointerRoot, 1, which are not windows. The climb stops at
    // these, and also at the 0 that ParentOf gives at the top.
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    // The toolkit may give the focus to a window inside its own.
    while (focus > PointerRoot && focus != m_impl->window)
        focus = ParentOf(display, focus);
    return focus == m_impl->window;
}

bool CX11Window::IsTopmostAt(int x, int y) const {
    Display* display = m_impl->display;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    // Overwritten by each later child that covers the point, so the highest one remains. The far
    // edges are excluded: a window at 100 with a width of 50 covers 100 to 149.
    Window topmost = 0;
    if (m_impl->window &&
        XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
        // The children come bottom first.
        for (unsigned i = 0; i < count; ++i) {
            XWindowAttributes attributes;
            if (XGetWindowAttributes(display, children[i], &attributes) &&
                attributes.map_state == IsViewable && x >= attributes.x &&
                x < attributes.x + attributes.width && y >= attributes.y &&
                y < attributes.y + attributes.height) {
                topmost = children[i];
            }
        }
        XFree(children);
    }
    // Both sides are children of the root, so a window inside a manager's frame is compared by
    // that frame.
    return topmost != 0 && topmost == TopLevelOf(display, m_impl->window);
}

wxImage CX11Window::Capture() const {
    Display* display = m_impl->display;
    XWindowAttributes attributes;
    if (!m_impl->window || !XGetWindowAttributes(display, m_impl->window, &attributes)) {
        return wxImage();
    }
    XImage* shot =
        XGetImage(display, m_impl->window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (!shot) {
        return wxImage();
    }
    // The test display (run-on-own-display) is 24 bits deep, held in 32-bit pixels. The tests
    // poll pictures of the whole window several times a second: the test library, built
    // optimised, converts them. Written one by one through the image's setter, the pixels took a
    // tenth of a main-road program's processor time.
    wxImage image;
    // Any other pixel layout leaves the image invalid, which callers see through IsOk, as they do
    // when the window is missing.
    if (shot->bits_per_pixel == 32 && shot->byte_order == LSBFirst && shot->red_mask == 0xFF0000 &&
        shot->green_mask == 0xFF00 && shot->blue_mask == 0xFF) {
        // Copied before the X image is destroyed below. The row length is passed separately
        // because rows may be padded.
        image = ImageFromXrgb(reinterpret_cast<const unsigned char*>(shot->data), attributes.width,
                              attributes.height, shot->bytes_per_line);
    }
    XDestroyImage(shot);
    return image;
}

void CX11Window::Focus() const {
    if (m_impl->window) {
        XSetInputFocus(m_impl->display, m_impl->window, RevertToParent, CurrentTime);
        // Waits until the server has handled the request, so a query that follows sees its effect.
        XSync(m_impl->display, False);
    }
}

// Sends the message a window manager sends for its close button, so the program runs its own
// closing steps instead of being cut off.
void CX11Window::RequestClose() const {
    Display* display = m_impl->display;
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = m_impl->window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, m_impl->window, False, NoEventMask, &event);
    // Xlib buffers requests. A caller that now only waits for the process would make no further
    // call to push this one out.
    XFlush(display);
}

} // namespace TestSupport
