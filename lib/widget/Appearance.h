#pragma once

namespace Quarn::Widget {

// Whether the desktop shows the dark appearance now.
bool IsDarkAppearance();

} // namespace Quarn::Widget
