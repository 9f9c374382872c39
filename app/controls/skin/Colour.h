#pragma once

#include <wx/colour.h>

// Brighter and darker variants of a colour: every channel multiplied by factor (in
// double precision), then truncated toward zero and kept within 0..255. The result is
// always fully opaque.
wxColour G_Brighter(const wxColour& colour, double factor);
wxColour G_Darker(const wxColour& colour, double factor);
