#pragma once

#include <wx/string.h>

#include <functional>

namespace Quarn::Widget {

// How wide a piece of text is drawn, in pixels.
using FTextWidth = std::function<int(const wxString&)>;

// The message broken into lines no wider than width: at blanks where it can; a word wider than a
// whole line (a long path) is broken after the last folder separator that fits, else after the
// last character that fits. The message's own line feeds are kept.
wxString WrapMessage(const wxString& message, int width, const FTextWidth& widthOf);

} // namespace Quarn::Widget
