#pragma once

#include <wx/image.h>
#include <wx/uiaction.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <gtk/gtk.h>

#include "tests/support/GuiEnvironment.h"

// What the test display shows and where its pointer is, for window tests that look at the effect.
namespace DisplayLook {

// The picture of part of a mapped GTK window, as the display shows it.
inline wxImage Capture(GdkWindow* window, const wxRect& part) {
    GdkPixbuf* pixbuf = gdk_pixbuf_get_from_window(window, part.x, part.y, part.width, part.height);
    if (!pixbuf) {
        return wxImage();
    }
    const int width = gdk_pixbuf_get_width(pixbuf);
    const int height = gdk_pixbuf_get_height(pixbuf);
    const int channels = gdk_pixbuf_get_n_channels(pixbuf);
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    const guchar* pixels = gdk_pixbuf_get_pixels(pixbuf);
    wxImage image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const guchar* pixel = pixels + y * stride + x * channels;
            image.SetRGB(x, y, pixel[0], pixel[1], pixel[2]);
        }
    }
    g_object_unref(pixbuf);
    return image;
}

inline wxImage Capture(GdkWindow* window) {
    return Capture(window, wxRect(0, 0, gdk_window_get_width(window), gdk_window_get_height(window)));
}

// The colour the display shows at a point of window's client area.
inline wxColour ColourAt(const wxWindow& window, const wxPoint& client) {
    const wxWindow* top = wxGetTopLevelParent(const_cast<wxWindow*>(&window));
    GdkWindow* shown = top && top->GetHandle() ? gtk_widget_get_window(top->GetHandle()) : nullptr;
    if (!shown) {
        return wxColour();
    }
    int x = 0, y = 0;
    gdk_window_get_origin(shown, &x, &y);
    const wxPoint at = window.ClientToScreen(client) - wxPoint(x, y);
    const wxImage pixel = Capture(shown, wxRect(at, wxSize(1, 1)));
    return pixel.IsOk() ? wxColour(pixel.GetRed(0, 0), pixel.GetGreen(0, 0), pixel.GetBlue(0, 0))
                        : wxColour();
}

// Moves the user's pointer to a point of the screen and waits until the display has it there.
inline bool MovePointer(const wxPoint& screen) {
    wxUIActionSimulator().MouseMove(screen);
    return TestSupport::RunEventsUntil([&] { return wxGetMousePosition() == screen; });
}

// The display's top-level window at the pointer, of whichever program.
inline GdkWindow* TopLevelAtPointer() {
    GdkDevice* pointer = gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_display_get_default()));
    GdkWindow* under = gdk_device_get_window_at_position(pointer, nullptr, nullptr);
    return under ? gdk_window_get_toplevel(under) : nullptr;
}

} // namespace DisplayLook
