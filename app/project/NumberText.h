#pragma once

#include <wx/string.h>

#include <array>
#include <cstdint>
#include <string_view>

// Numbers as the project file writes and reads them: always the conventions of
// the "C" locale (a full stop as decimal point, no grouping), whatever the
// user's locale is.
namespace Project::NumberText {

// Room for any number written here: the largest double takes 309 digits before the point.
using TBuffer = std::array<char, 400>;

// The digits are written into the buffer; the answer views them there.
std::string_view FormatInt64(int64_t value, TBuffer& buffer);
// Fixed notation with the given decimals, as "%f" writes it: 0.75 gives 0.750000.
std::string_view FormatFixed(double value, TBuffer& buffer, int decimals = 6);
wxString FormatInt64(int64_t value);
wxString FormatFixed(double value, int decimals = 6);

// Readers of ASCII or UTF-8 text skip white space at the start, take the
// longest valid number prefix and give 0 for text without one; they never
// fail, and a zero byte ends the text. Out-of-range integers saturate as
// strtoll/strtoull do.
int64_t ParseInt64(std::string_view text);
// An unsigned decimal ("-1" wraps as strtoul does), reduced to its low 32 bits.
uint32_t ParseUInt32(std::string_view text);
double ParseDouble(std::string_view text);

} // namespace Project::NumberText
