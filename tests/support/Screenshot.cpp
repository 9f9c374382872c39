#include "tests/support/Screenshot.h"

#include "tests/support/GuiEnvironment.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/window.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace TestSupport {

namespace {

using SurfacePtr = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

} // namespace

// Draws the widget and its children through their own draw handlers (the toolkit's paint
// events for custom windows) into an image surface of the widget's size.
wxImage RenderWindow(wxWindow& window) {
    GtkWidget* widget = window.GetHandle();
    const int width = gtk_widget_get_allocated_width(widget);
    const int height = gtk_widget_get_allocated_height(widget);
    if (width <= 0 || height <= 0) {
        return wxImage();
    }
    SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height), cairo_surface_destroy);
    cairo_t* context = cairo_create(surface.get());
    gtk_widget_draw(widget, context);
    cairo_destroy(context);
    cairo_surface_flush(surface.get());

    return ImageFromXrgb(cairo_image_surface_get_data(surface.get()), width, height,
                         cairo_image_surface_get_stride(surface.get()));
}

wxImage ImageFromXrgb(const unsigned char* data, int width, int height, int stride) {
    wxImage image(width, height, false);
    unsigned char* out = image.GetData();
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            const uint32_t pixel = row[x];
            *out++ = static_cast<unsigned char>(pixel >> 16);
            *out++ = static_cast<unsigned char>(pixel >> 8);
            *out++ = static_cast<unsigned char>(pixel);
        }
    }
    return image;
}

bool IsSingleColour(const wxImage& image) {
    const unsigned char* data = image.GetData();
    const size_t bytes = static_cast<size_t>(image.GetWidth()) * image.GetHeight() * 3;
    // Every pixel equals the one before it exactly when the picture equals itself moved by a pixel.
    return bytes <= 3 || std::memcmp(data, data + 3, bytes - 3) == 0;
}

wxString SaveScreenshot(wxWindow& window, const wxString& name) {
    window.Refresh();
    window.Update();
    // Lets sizing, layout and anything the window deferred to the event loop run first.
    RunEventPasses(20);
    const wxImage image = RenderWindow(window);
    if (!image.IsOk()) {
        ADD_FAILURE() << "screenshot " << name.utf8_str() << ": the window has no size";
        return wxString();
    }
    if (!window.GetChildren().empty() && IsSingleColour(image)) {
        ADD_FAILURE() << "screenshot " << name.utf8_str()
                      << " is a single colour although the window holds controls ("
                      << window.GetChildren().size() << " child windows): none of them was painted";
        return wxString();
    }
    return SaveScreenshotImage(image, name);
}

wxString SaveScreenshotImage(const wxImage& image, const wxString& name) {
    const wxString dir = VESK_SCREENSHOT_DIR;
    if (!wxFileName::Mkdir(dir, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL)) {
        return wxString();
    }
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) {
        wxImage::AddHandler(new wxPNGHandler);
    }
    // A run in a desktop font of its own keeps its pictures beside those of the default font.
    wxString fileName = name;
    if (const char* font = std::getenv("VESK_TEST_DESKTOP_FONT")) {
        fileName << "_" << font;
        fileName.Replace(" ", "_");
    }
    const wxString path = wxFileName(dir, fileName + ".png").GetFullPath();
    return image.SaveFile(path, wxBITMAP_TYPE_PNG) ? path : wxString();
}

} // namespace TestSupport
