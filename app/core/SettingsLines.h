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

// A group heading line as the store reads it.
struct SHeading {
    // The steps of the group it opens, from the top, with empty and "." steps left out and
    // each ".." taking back the step before it (none for the root).
    std::vector<std::string> steps;
    // Whether a ".." found no step to take back: the store ignores it with a warning.
    bool aboveRoot = false;
    // Where in the line the text after the heading's "]" begins.
    size_t end = 0;
};

// Nothing for a line that is no heading.
std::optional<SHeading> ReadHeading(std::string_view line);

// An entry line ("name = value") as the store reads it.
struct SEntry {
    // Without the blanks around it and with its escapes taken out; empty for an entry
    // without a name.
    std::string name;
    // Where in the line the value begins, past the blanks after "=".
    size_t valueAt = 0;
};

// Nothing for a line that is no entry: a blank line, a comment, a heading or a line
// without "=".
std::optional<SEntry> ReadEntry(std::string_view line);

} // namespace Quarn::Settings
