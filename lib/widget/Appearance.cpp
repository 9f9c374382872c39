#include "lib/widget/Appearance.h"

#include <wx/settings.h>

namespace Quarn::Widget {

namespace {
std::optional<bool> s_override;
}

bool IsDarkAppearance() {
    return s_override ? *s_override : wxSystemSettings::GetAppearance().IsDark();
}

void OverrideAppearance(std::optional<bool> dark) {
    s_override = dark;
}

} // namespace Quarn::Widget
