/*
 * Gathers evidence about a stuck process and the X display, then prints it in one piece to
 * standard output. ReportHang runs gdb through Output for the stacks, then opens one display
 * connection, over which DescribeTree walks down from the root window and ScreenPicture captures
 * the screen. A command whose pipe does not open, a display that does not open or an empty picture
 * path becomes a line of the report instead of ending it.
 */
#include "tests/app/mainroad/HangReport.h"

#include "tests/support/Screenshot.h"

#include <wx/image.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <array>
#include <cstdio>
#include <iostream>
#include <memory>
#include <sstream>

namespace MainRoad {

namespace {

// Unviewable means that the window itself is mapped but one of its ancestors is not, so it does
// not show.
const char* MapState(int state) {
    switch (state) {
    case IsViewable:
        return "viewable";
    case IsUnviewable:
        return "unviewable";
    default:
        return "unmapped";
    }
}

// Answers -1 unless the window carries the property with exactly one item.
long WindowPid(Display* display, Window window) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    long pid = -1;
    // Xlib hands 32-bit property items back as C longs, even where a long has 64 bits, hence the
    // read through unsigned long.
    if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), 0, 1, False,
                           XA_CARDINAL, &type, &format, &count, &after, &data) == Success &&
        data && count == 1)
        pid = long(*reinterpret_cast<unsigned long*>(data));
    if (data)
        XFree(data);
    return pid;
}

// The window and its descendants, one a line, indented by depth; siblings bottom of the stacking
// first, as the server lists them.
void DescribeTree(Display* display, Window window, int depth, std::ostringstream& out) {
    XWindowAttributes attributes;
    // A window whose attributes cannot be read is left out together with its descendants.
    if (!XGetWindowAttributes(display, window, &attributes))
        return;
    int x = 0, y = 0;
    Window child = 0;
    // The attributes give a place relative to the parent, so the window's origin is translated to
    // the root's coordinates. Without borders, a child at 10,20 in a parent at 100,50 is reported
    // at +110+70.
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    char* name = nullptr;
    XFetchName(display, window, &name);
    // The hex setting stays on the stream, so it is switched back before the pid and the sizes are
    // written.
    out << std::string(size_t(depth) * 2, ' ') << "0x" << std::hex << window << std::dec << " \""
        << (name ? name : "") << "\" pid " << WindowPid(display, window) << " " << attributes.width << "x"
        << attributes.height << "+" << x << "+" << y << " " << MapState(attributes.map_state)
        << (attributes.override_redirect ? " override-redirect" : "") << "\n";
    if (name)
        XFree(name);
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count))
        return;
    for (unsigned i = 0; i < count; ++i)
        DescribeTree(display, children[i], depth + 1, out);
    if (children)
        XFree(children);
}

} // namespace

std::string Output(const std::string& command) {
    // Error output is merged in, so a command's own complaint reaches the returned text; its exit
    // status is dropped. The pipe is closed on every return, which also waits for the command to
    // end.
    std::unique_ptr<FILE, decltype(&pclose)> pipe(popen((command + " 2>&1").c_str(), "r"), pclose);
    std::string text;
    if (!pipe)
        return "(" + command + " did not start)\n";
    std::array<char, 4096> buffer{};
    for (size_t read; (read = fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0;)
        text.append(buffer.data(), read);
    return text;
}

wxImage ScreenPicture(Display* display) {
    const Window root = DefaultRootWindow(display);
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, root, &attributes))
        return wxImage();
    XImage* shot = XGetImage(display, root, 0, 0, unsigned(attributes.width), unsigned(attributes.height),
                             AllPlanes, ZPixmap);
    if (!shot)
        return wxImage();
    wxImage image;
    // Other pixel layouts are not converted: the caller then gets the same invalid image as when
    // the capture fails.
    if (shot->bits_per_pixel == 32 && shot->byte_order == LSBFirst)
        image = TestSupport::ImageFromXrgb(reinterpret_cast<const unsigned char*>(shot->data),
                                           attributes.width, attributes.height, shot->bytes_per_line);
    // This frees the pixel data as well, so the conversion has to come first.
    XDestroyImage(shot);
    return image;
}

wxImage ScreenPicture() {
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return wxImage();
    wxImage picture = ScreenPicture(display);
    XCloseDisplay(display);
    return picture;
}

void ReportHang(pid_t pid, const std::string& reason, const std::string& name) {
    std::ostringstream report;
    report << "=== " << reason << ": the editor (pid " << pid << ") as it was ===\n";
    report << "--- every thread's stack ---\n"
           << Output("gdb -batch -p " + std::to_string(pid) + " -ex 'thread apply all bt'");
    report << "--- the display's windows ---\n";
    if (Display* display = XOpenDisplay(nullptr)) {
        DescribeTree(display, DefaultRootWindow(display), 0, report);
        const wxString picture = TestSupport::SaveScreenshotImage(ScreenPicture(display), name + "-screen");
        report << "--- the screen: " << (picture.empty() ? "(no picture)" : picture.utf8_string())
               << " ---\n";
        XCloseDisplay(display);
    } else {
        report << "(no display)\n";
    }
    std::cout << report.str() << std::flush;
}

} // namespace MainRoad
