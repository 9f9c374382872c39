#pragma once

#include <wx/string.h>

#include <vector>
#include <wx/dc.h>

namespace Kbd {

// Selects into the device context the label font of the displays under the
// keyboard: the toolkit's small font two pixels lower, and lower still (down to
// six pixels) while the widest label would not fit into the width left of the
// keys, so that no label is covered by what is drawn over the keys.
void SelectDisplayFont(wxDC& dc, const std::vector<wxString>& labels, int width);

} // namespace Kbd
