#include "tests/app/startup/X11Window.h"

#include "tests/support/Screenshot.h"

#include <wx/gdicmn.h>
#include <wx/image.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace TestSupport {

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
    long pid = -1;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) == Success &&
        data && count == 1) {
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

} // namespace

bool CX11Window::Find(pid_t pid, const std::string& title) {
    Display* display = m_impl->display;
    if (!display) {
        return false;
    }
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    m_impl->window = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
        for (unsigned i = 0; i < count && !m_impl->window; ++i) {
            XWindowAttributes attributes;
            if (XGetWindowAttributes(display, children[i], &attributes) &&
                attributes.map_state == IsViewable && WindowPid(display, children[i]) == pid &&
                WindowTitle(display, children[i]).find(title) != std::string::npos) {
                m_impl->window = children[i];
            }
        }
        XFree(children);
    }
    return m_impl->window != 0;
}

wxRect CX11Window::ScreenRect() const {
    Display* display = m_impl->display;
    XWindowAttributes attributes;
    Window child = 0;
    int x = 0, y = 0;
    if (!m_impl->window || !XGetWindowAttributes(display, m_impl->window, &attributes) ||
        !XTranslateCoordinates(display, m_impl->window, DefaultRootWindow(display), 0, 0, &x, &y, &child)) {
        return wxRect();
    }
    return wxRect(x, y, attributes.width, attributes.height);
}

bool CX11Window::IsTopmostAt(int x, int y) const {
    Display* display = m_impl->display;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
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
    return topmost != 0 && topmost == m_impl->window;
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
    if (shot->bits_per_pixel == 32 && shot->byte_order == LSBFirst && shot->red_mask == 0xFF0000 &&
        shot->green_mask == 0xFF00 && shot->blue_mask == 0xFF) {
        image = ImageFromXrgb(reinterpret_cast<const unsigned char*>(shot->data), attributes.width,
                              attributes.height, shot->bytes_per_line);
    }
    XDestroyImage(shot);
    return image;
}

void CX11Window::Focus() const {
    if (m_impl->window) {
        XSetInputFocus(m_impl->display, m_impl->window, RevertToParent, CurrentTime);
        XSync(m_impl->display, False);
    }
}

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
    XFlush(display);
}

} // namespace TestSupport
