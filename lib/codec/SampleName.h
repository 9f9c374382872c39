#pragma once

#include <wx/string.h>

#include <cstdint>

// Splitting a sample name into its parts, format generation and revision. Three-part names
// (main_middle_last) belong to generations 1 and 2, two-part names (main_last) to 3 and 4; the
// last part ends with a version suffix such as " v3", " 2.1" or " 3.12". An output is written only
// when its part is found.
namespace Quarn::Codec::Util {

bool SmpName_Split(const wxString& name, wxString& main, wxString& middle, wxString& last, uint32_t& format,
                   uint32_t& revision);
bool S_SplitSmpName_v1_2(const wxString& name, wxString& main, wxString& middle, wxString& last,
                         uint32_t& format, uint32_t& revision);
bool S_SplitSmpName_v3(const wxString& name, wxString& main, wxString& last, uint32_t& format,
                       uint32_t& revision);

} // namespace Quarn::Codec::Util
