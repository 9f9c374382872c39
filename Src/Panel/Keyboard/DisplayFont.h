#pragma once

#include <wx/font.h>

namespace Kbd {

// The label font of the displays under the keyboard: the toolkit's small font,
// two pixels lower.
wxFont DisplayFont();

} // namespace Kbd
