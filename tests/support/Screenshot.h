#pragma once

#include <wx/string.h>

class wxImage;
class wxWindow;

namespace TestSupport {

// Saves a picture of window, with its child windows, as <build>/screenshots/<name>.png, so a
// person can look at what a window test drove; answers the path, empty on failure. The
// window is rendered into the picture itself after its pending events have run, so other
// windows on the display never show through and parts of it that lie off the screen are
// painted too. A picture of a single colour from a window that holds controls means that
// nothing was painted: the test fails and no picture is kept. In a run with a desktop font of its
// own (VESK_TEST_DESKTOP_FONT) the font's name ends the picture's, blanks as underscores.
wxString SaveScreenshot(wxWindow& window, const wxString& name);

} // namespace TestSupport

namespace TestSupport {

// The picture of window, with its child windows, rendered from the window itself as
// SaveScreenshot renders it, without waiting for its pending events; no picture when it has no size.
wxImage RenderWindow(wxWindow& window);

// Saves a picture taken some other way (of another program's window, say) the same way.
wxString SaveScreenshotImage(const wxImage& image, const wxString& name);

// The picture held in 32-bit pixels with red, green and blue in bits 16-23, 8-15 and 0-7, rows
// stride bytes apart: a cairo RGB24 surface's layout, and the test display's.
wxImage ImageFromXrgb(const unsigned char* data, int width, int height, int stride);

// Whether every pixel of the picture has one colour: what a window that holds controls shows
// before anything of it was painted.
bool IsSingleColour(const wxImage& image);

} // namespace TestSupport
