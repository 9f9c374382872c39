#include "Src/Panel/Graph/WheelPhase.h"

#include <gtk/gtk.h>
#include <wx/event.h>

namespace Plot {

// GTK delivers trackpad scrolling as smooth scroll events of a touchpad device; the
// event that ends a kinetic scroll is marked as the stop event.
bool S_IsWheelPhased(const wxMouseEvent& event) {
    if (event.GetEventType() != wxEVT_MOUSEWHEEL)
        return false;
    GdkEvent* current = gtk_get_current_event();
    if (!current)
        return false;
    bool phased = false;
    GdkScrollDirection direction;
    if (gdk_event_get_event_type(current) == GDK_SCROLL &&
        gdk_event_get_scroll_direction(current, &direction) && direction == GDK_SCROLL_SMOOTH) {
        const GdkDevice* device = gdk_event_get_source_device(current);
        phased = gdk_event_is_scroll_stop_event(current) ||
                 (device && gdk_device_get_source(const_cast<GdkDevice*>(device)) == GDK_SOURCE_TOUCHPAD);
    }
    gdk_event_free(current);
    return phased;
}

} // namespace Plot
