#include "app/core/DialogPresenter.h"

#include <wx/app.h>
#include <wx/toplevel.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <X11/Xlib.h>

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

// Realized, not yet mapped: the window manager learns the owner with the window.
gboolean OnRealize(GSignalInvocationHint*, guint, const GValue* params, gpointer) {
    GtkWindow* dialog = AsDialog(Emitter(params));
    if (dialog && !gtk_window_get_transient_for(dialog)) {
        wxWindow* owner = DialogOwner();
        if (owner && owner->GetHandle() && owner->GetHandle() != GTK_WIDGET(dialog))
            gtk_window_set_transient_for(dialog, GTK_WINDOW(owner->GetHandle()));
    }
    return TRUE;
}

// Asks the window manager to activate the window as a pager asks for a window the user chose: the
// dialog answers what the user did (an import, a save, a transfer), and the program waits for it.
// A request of the application's own for a window whose owner has not the focus (the user clicked
// elsewhere while the work ran) would be refused, leaving it unfocused behind another window.
void Activate(GdkWindow* window) {
    Display* display = GDK_WINDOW_XDISPLAY(window);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = GDK_WINDOW_XID(window);
    event.xclient.message_type =
        gdk_x11_get_xatom_by_name_for_display(gdk_window_get_display(window), "_NET_ACTIVE_WINDOW");
    event.xclient.format = 32;
    event.xclient.data.l[0] = 2;
    // The server's time now is later than any action of the user the manager has seen.
    event.xclient.data.l[1] = long(gdk_x11_get_server_time(window));
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &event);
}

gboolean OnMapped(GSignalInvocationHint*, guint, const GValue* params, gpointer) {
    GtkWindow* dialog = AsDialog(Emitter(params));
    GdkWindow* window = dialog ? gtk_widget_get_window(GTK_WIDGET(dialog)) : nullptr;
    if (!window)
        return TRUE;
    if (GDK_IS_X11_WINDOW(window) &&
        gdk_x11_screen_supports_net_wm_hint(gdk_window_get_screen(window),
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
