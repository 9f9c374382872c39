/*
 * Sends the resize over a second X connection, so that the server sees another client asking. A
 * window without a GdkWindow yet, or an empty size, answers false.
 */
#include "tests/support/OutsideResize.h"

#include <wx/window.h>

#include <X11/Xlib.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

namespace TestSupport {

bool ResizeFromOutside(const wxWindow& topLevel, const wxSize& size) {
    GdkWindow* window = gtk_widget_get_window(topLevel.GetHandle());
    if (!window || size.x <= 0 || size.y <= 0)
        return false;
    Display* other = XOpenDisplay(nullptr);
    if (!other)
        return false;
    XResizeWindow(other, gdk_x11_window_get_xid(window), unsigned(size.x), unsigned(size.y));
    // Closing the connection sends the request.
    XCloseDisplay(other);
    // Says that the request was sent, not that the window has its new size.
    return true;
}

} // namespace TestSupport
