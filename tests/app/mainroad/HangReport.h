#pragma once

#include <string>
#include <sys/types.h>

class wxImage;
struct _XDisplay;

namespace MainRoad {

// What a test keeps of an editor that did not end, or answer, in time, before it ends it: every
// thread's stack, the display's windows with their place and map state, and a picture of the whole
// screen (a window's own picture shows nothing of it where another window lies over it). Written
// to the test's log under the reason; the picture is kept as <name>-screen among the screenshots.
void ReportHang(pid_t pid, const std::string& reason, const std::string& name);

// What the command writes to its output and error output.
std::string Output(const std::string& command);
// What the test display's screen shows (the root window's picture).
wxImage ScreenPicture();
wxImage ScreenPicture(_XDisplay* display);

} // namespace MainRoad
