#include "lib/widget/Appearance.h"

#include <wx/settings.h>

namespace Quarn::Widget {

bool IsDarkAppearance() {
    return wxSystemSettings::GetAppearance().IsDark();
}

} // namespace Quarn::Widget
