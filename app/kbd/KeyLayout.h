#pragma once

#include "app/kbd/KbdTypes.h"

namespace Kbd {

// Gives every key of the record's range (lowest to highest key) its type and
// grid position; keys outside the range get zero properties.
void LayOutKeys(CStaticKeyboardProps& props);

} // namespace Kbd
