#pragma once

#include <optional>

namespace Quarn::Widget {

// Whether the desktop shows the dark appearance now.
bool IsDarkAppearance();

// Puts a fixed appearance in place of the desktop's (tests show both looks this way);
// nullopt follows the desktop again.
void OverrideAppearance(std::optional<bool> dark);

} // namespace Quarn::Widget
