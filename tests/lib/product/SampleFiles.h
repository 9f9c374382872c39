#pragma once

// Small sample files of a chosen codec generation, written the way the instrument's
// files are.

#include "lib/codec/VeskSmp.h"

#include <wx/string.h>

namespace ProductTest {

// A sample file of the codec generation, marked as a factory-library sound or not.
void WriteSampleFile(const wxString& path, Dufa::VeskSmp::EFormat format, bool factory = false);

} // namespace ProductTest
