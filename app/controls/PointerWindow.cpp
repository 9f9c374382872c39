/*
 * Finds which of the program's own windows lies under the pointer. GTK names the top-level display
 * window there, wxTopLevelWindows is searched for the frame or dialog that owns it, and the wx
 * child tree is then descended by screen rectangles. IsOver climbs back up from that result, so it
 * follows the same stacking order. Nothing is cached between calls.
 */
#include "app/controls/PointerWindow.h"

#include <wx/toplevel.h>
#include <wx/window.h>

#include <gtk/gtk.h>

namespace PointerWindow {

namespace {

// The display's top-level window at the pointer, whichever program it belongs to; null when it
// is not one of this program's.
GdkWindow* TopLevelAtPointer() {
    // A null at one step is carried through the rest, so a missing display, seat or pointer ends
    // as a null result.
    GdkDisplay* display = gdk_display_get_default();
    GdkSeat* seat = display ? gdk_display_get_default_seat(display) : nullptr;
    GdkDevice* pointer = seat ? gdk_seat_get_pointer(seat) : nullptr;
    GdkWindow* under = pointer ? gdk_device_get_window_at_position(pointer, nullptr, nullptr) : nullptr;
    // The window found may be a child inside a frame; its top-level is what can be compared with a
    // frame's own window.
    return under ? gdk_window_get_toplevel(under) : nullptr;
}

GdkWindow* DisplayWindowOf(const wxWindow& top) {
    // An unrealized widget has no display window yet. The null returned then matches nothing, as
    // FindAtPointer has already left when its own window is null.
    GtkWidget* widget = top.GetHandle();
    return widget ? gtk_widget_get_window(widget) : nullptr;
}

// Children later in the list lie in front of those before them.
wxWindow* DeepestAt(wxWindow& window, const wxPoint& pos) {
    const wxWindowList& children = window.GetChildren();
    // Walking backwards meets the frontmost child first, and the first hit decides: siblings
    // behind it are not tried.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        wxWindow* child = *it;
        if (!child->IsTopLevel() && child->IsShown() && child->GetScreenRect().Contains(pos)) {
            return DeepestAt(*child, pos);
        }
    }
    return &window;
}

} // namespace

wxWindow* FindAtPointer(wxPoint& pos) {
    // Set before the early returns, so the caller gets the position even when no window is found.
    pos = wxGetMousePosition();
    GdkWindow* under = TopLevelAtPointer();
    if (!under) {
        return nullptr;
    }
    for (wxWindow* top : wxTopLevelWindows) {
        if (top->IsShown() && DisplayWindowOf(*top) == under) {
            return top->GetScreenRect().Contains(pos) ? DeepestAt(*top, pos) : nullptr;
        }
    }
    return nullptr;
}

bool IsOver(const wxWindow& window) {
    wxPoint pos;
    for (const wxWindow* under = FindAtPointer(pos); under; under = under->GetParent()) {
        if (under == &window) {
            return true;
        }
        // A dialog's parent can be a frame. Climbing past the dialog would report the pointer as
        // over the frame behind it.
        if (under->IsTopLevel()) {
            break;
        }
    }
    return false;
}

wxRect TopLevelClientRect(const wxWindow& window) {
    const wxWindow* top = wxGetTopLevelParent(const_cast<wxWindow*>(&window));
    if (!top) {
        return wxRect();
    }
    return wxRect(top->ClientToScreen(wxPoint(0, 0)), top->GetClientSize());
}

} // namespace PointerWindow
