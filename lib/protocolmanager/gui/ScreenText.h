#pragma once

#include <wx/string.h>

namespace Quarn::ProtocolManager {

// The width in pixels of the text on the screen in the toolkit's default font.
int GetScreenTextWidth(const wxString& text);

} // namespace Quarn::ProtocolManager
