#include "app/core/DialogPresenter.h"

#include <wx/app.h>
#include <wx/toplevel.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <X11/Xlib.h>

#include <utility>

namespace Quarn {

namespace {

bool CanOwn(wxWindow* window) {
    return window && window->IsShown() && !window->IsBeingDeleted() && !wxPendingDelete.Member(window);
}

// A window of the program's own that asks for the user's answer: a toolkit dialog, or any
// toplevel shown modal.
GtkWindow* AsDialog(GtkWidget* widget) {
    if (!GTK_IS_WINDOW(widget) || gtk_window_get_window_type(GTK_WINDOW(widget)) != GTK_WINDOW_TOPLEVEL)
        return nullptr;
    GtkWindow* window = GTK_WINDOW(widget);
    return GTK_IS_DIALOG(widget) || gtk_window_get_modal(window) ? window : nullptr;
}

GtkWidget* Emitter(const GValue* params) {
    return GTK_WIDGET(g_value_get_object(&params[0]));
}

// The time of the user's last action in the program: the last key or button event it received.
guint32 LastUserTime(GdkWindow* window) {
    return gdk_x11_display_get_user_time(gdk_window_get_display(window));
}

wxWindow* s_ownerOfNext = nullptr;

// Realized, not yet mapped: the window manager learns the owner with the window, and the time of
// the user's last action it answers (_NET_WM_USER_TIME), by which it decides whether the window
// may take the focus as it maps.
gboolean OnRealize(GSignalInvocationHint*, guint, const GValue* params, gpointer) {
    GtkWindow* dialog = AsDialog(Emitter(params));
    if (!dialog)
        return TRUE;
    if (!gtk_window_get_transient_for(dialog)) {
        wxWindow* owner = s_ownerOfNext ? s_ownerOfNext : DialogOwner();
        if (owner && owner->GetHandle() && owner->GetHandle() != GTK_WIDGET(dialog))
            gtk_window_set_transient_for(dialog, GTK_WINDOW(owner->GetHandle()));
    }
    GdkWindow* window = gtk_widget_get_window(GTK_WIDGET(dialog));
    if (window && GDK_IS_X11_WINDOW(window) && LastUserTime(window) != 0)
        gdk_x11_window_set_user_time(window, LastUserTime(window));
    return TRUE;
}

// Whether the keyboard's focus is in a window of another program: the user works there.
bool AnotherProgramHasTheFocus(GdkWindow* window) {
    Display* display = GDK_WINDOW_XDISPLAY(window);
    GdkDisplay* gdkDisplay = gdk_window_get_display(window);
    Window focus = None;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    const Window root = DefaultRootWindow(display);
    if (focus == None || focus == PointerRoot || focus == root)
        return false;
    // The focus lies on one of the program's windows or inside one (a toplevel's focus window).
    for (Window at = focus; at != None && at != root;) {
        if (gdk_x11_window_lookup_for_display(gdkDisplay, at))
            return false;
        Window parentsRoot = None, parent = None;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display, at, &parentsRoot, &parent, &children, &count))
            return false;
        if (children)
            XFree(children);
        at = parent;
    }
    return true;
}

// Asks the window manager to activate the window as of the user's last action in the program,
// which the box answers: it comes on top with the focus over the window the user works in.
void Activate(GdkWindow* window) {
    Display* display = GDK_WINDOW_XDISPLAY(window);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = GDK_WINDOW_XID(window);
    event.xclient.message_type =
        gdk_x11_get_xatom_by_name_for_display(gdk_window_get_display(window), "_NET_ACTIVE_WINDOW");
    event.xclient.format = 32;
    // The request of an application, not of a pager acting for the user.
    event.xclient.data.l[0] = 1;
    event.xclient.data.l[1] = long(LastUserTime(window));
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &event);
}

// Mapped: over the program's own window the box is activated; while the user works in another
// program it is left to the window manager's rule for a window that maps, with the time of the
// user's last action here: the focus stays where the user works, and the box is marked as
// demanding attention, so that keys typed there never answer it. Once the user comes back, the
// owner's activation goes to its modal box, on top.
gboolean OnMapped(GSignalInvocationHint*, guint, const GValue* params, gpointer) {
    GtkWindow* dialog = AsDialog(Emitter(params));
    GdkWindow* window = dialog ? gtk_widget_get_window(GTK_WIDGET(dialog)) : nullptr;
    if (!window)
        return TRUE;
    if (!GDK_IS_X11_WINDOW(window))
        gtk_window_present(dialog);
    else if (AnotherProgramHasTheFocus(window))
        return TRUE;
    else if (gdk_x11_screen_supports_net_wm_hint(gdk_window_get_screen(window),
                                                 gdk_atom_intern_static_string("_NET_ACTIVE_WINDOW")))
        Activate(window);
    else
        gtk_window_present(dialog);
    return TRUE;
}

struct SHook {
    guint signal = 0;
    gulong id = 0;
};

int s_depth = 0;
SHook s_realize;
SHook s_mapped;

SHook AddHook(const char* name, GSignalEmissionHook hook) {
    const guint signal = g_signal_lookup(name, GTK_TYPE_WIDGET);
    return {signal, g_signal_add_emission_hook(signal, 0, hook, nullptr, nullptr)};
}

void RemoveHook(SHook& hook) {
    g_signal_remove_emission_hook(hook.signal, hook.id);
    hook = {};
}

} // namespace

wxWindow* DialogOwner() {
    wxWindow* active = wxGetActiveWindow();
    if (wxWindow* top = active ? wxGetTopLevelParent(active) : nullptr; CanOwn(top))
        return top;
    wxWindow* main = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
    return CanOwn(main) ? main : nullptr;
}

COwnerOfNext::COwnerOfNext(wxWindow* owner) : m_previous(std::exchange(s_ownerOfNext, owner)) {}

COwnerOfNext::~COwnerOfNext() {
    s_ownerOfNext = m_previous;
}

CPresentDialogs::CPresentDialogs() {
    if (s_depth++ > 0)
        return;
    s_realize = AddHook("realize", OnRealize);
    s_mapped = AddHook("map-event", OnMapped);
}

CPresentDialogs::~CPresentDialogs() {
    if (--s_depth > 0)
        return;
    RemoveHook(s_realize);
    RemoveHook(s_mapped);
}

} // namespace Quarn
