#pragma once

#include <wx/string.h>

#include <cstdint>

// Numbers as the project file writes and reads them: always the conventions of
// the "C" locale (a full stop as decimal point, no grouping), whatever the
// user's locale is.
namespace Project::NumberText {

wxString FormatInt64(int64_t value);
// Fixed notation with six decimals, as "%f" writes it: 0.75 gives 0.750000.
wxString FormatFixed(double value, int decimals = 6);

// Readers skip white space at the start, take the longest valid number prefix
// and give 0 for text without one; they never fail. Out-of-range integers
// saturate as strtoll/strtoull do.
int64_t ParseInt64(const wxString& text);
// An unsigned decimal ("-1" wraps as strtoul does), reduced to its low 32 bits.
uint32_t ParseUInt32(const wxString& text);
double ParseDouble(const wxString& text);

} // namespace Project::NumberText
