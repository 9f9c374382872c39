/*
 * Measures text on a screen device context, so the caller needs no window.
 */
#include "lib/protocolmanager/gui/ScreenText.h"

#include <wx/dcscreen.h>

namespace Quarn::ProtocolManager {

int GetScreenTextWidth(const wxString& text) {
    wxScreenDC screen;
    screen.SetFont(*wxNORMAL_FONT);
    return screen.GetTextExtent(text).GetWidth();
}

} // namespace Quarn::ProtocolManager
