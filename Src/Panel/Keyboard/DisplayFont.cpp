#include "Src/Panel/Keyboard/DisplayFont.h"

#include <wx/gdicmn.h>

namespace Kbd {

wxFont DisplayFont() {
    wxFont font = *wxSMALL_FONT;
    const int height = font.GetPixelSize().y;
    if (height > 2)
        font.SetPixelSize(wxSize(0, height - 2));
    return font;
}

} // namespace Kbd
