#pragma once

#include <wx/string.h>

#include <cstdint>

namespace Quarn::Product {

// How the names of sample files are built: 0 for the first and second format
// generations, 1 for the third and later.
enum ENameFmt : uint32_t { kNameFmtV1 = 0, kNameFmtV3 = 1 };

// The name shown for a sample file.
wxString S_FormatSampleName(const wxString& name, ENameFmt format);
// The extra text carried in a sample file's name, such as its origin.
wxString S_FormatSampleExtra(const wxString& name, ENameFmt format);
// A piano sound's name without its trailing version tag ("Grand 5.3" gives "Grand ").
wxString S_StripVersionTag(const wxString& name);

} // namespace Quarn::Product
