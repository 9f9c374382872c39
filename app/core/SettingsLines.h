#pragma once

// The lines of a settings file as the toolkit's store reads them: line ends "\n", "\r\n"
// or "\r", and group headings "[a/b]" whose path steps may be escaped with a backslash.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quarn::Settings {

// The line that begins at start, with its line end; start moves to the next line.
std::string_view NextLine(std::string_view text, size_t& start);

std::string_view WithoutLineEnd(std::string_view line);
std::string_view WithoutLeadingBlanks(std::string_view line);
bool IsBlank(char c);

// Whether the store takes the line as it is: a blank line, a comment (";" or "#"), a group
// heading ("[a/b]", escapes taken, then nothing but blanks up to a comment) or an entry
// ("name = value", the name's escapes taken). The store complains of any other.
bool IsStoreLine(std::string_view line);

// The steps of the group a heading line opens, from the top, with empty and "." steps left
// out and each ".." taking back the step before it, as the store resolves them (none for
// the root); nothing for a line that is no heading.
std::optional<std::vector<std::string>> HeadingSteps(std::string_view line);

} // namespace Quarn::Settings
