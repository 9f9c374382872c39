#pragma once

// The one read of the settings file: bounded, like every file the program reads, far above
// anything the program writes (a handful of groups two deep and some fifty entries). The
// toolkit's store takes time that grows with the square of a group heading's depth and
// frees its groups by recursion, so a heading nested deeply enough makes every start slow
// and overflows the stack at exit; it keeps every line of a file in memory at many times
// its size and expands the environment variables in a value by copying all before them.

#include <wx/string.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace Quarn::Settings {

struct SLimits {
    size_t maxBytes = 1 << 20;
    // Every line counts one: entries, group headings, comments and blank lines.
    size_t maxLines = 10000;
    size_t maxLineBytes = 16 << 10;
    // Groups inside one another in a heading, after "." and ".." are resolved.
    size_t maxDepth = 16;
    // The steps of all group headings together, after "." and ".." are resolved: no more
    // groups than that are made, each of which costs the store some hundred bytes.
    size_t maxGroupSteps = 4096;
};

// Why the text is beyond the limits, in words; empty when it keeps within them. A settings
// file is text: a NUL byte, which the store takes for the end of the file, is refused too.
wxString CheckSettingsText(std::string_view text, const SLimits& limits = SLimits());

// Reads the file at path whole into text when it keeps within the limits: true, with text
// empty, when there is no file. False, with refusal saying why, for a file that is refused,
// is not a plain file or could not be read whole.
bool ReadSettingsFile(const wxString& path, std::string& text, wxString& refusal,
                      const SLimits& limits = SLimits());

} // namespace Quarn::Settings
