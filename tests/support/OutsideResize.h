#pragma once

#include <wx/gdicmn.h>

class wxWindow;

namespace TestSupport {

// Resizes the top-level window from another X client, as a window manager does: the toolkit hears
// of the new size in its configure event, not from the program's own call. Answers whether the
// request reached the display.
bool ResizeFromOutside(const wxWindow& topLevel, const wxSize& size);

} // namespace TestSupport
