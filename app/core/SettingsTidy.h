#pragma once

#include <wx/string.h>

#include <string>

// The store's parser trips an assertion on two kinds of damage in a settings file:
// a group heading that appears twice (files joined by hand, or damage) and an
// entry line without a name ("=value"); it mends other damage with a warning. Such a file is
// tidied before the store opens it, losing no line, into the file the store reads.
namespace Quarn::Settings {

// The text with every group's sections gathered under the group's first heading,
// groups in the order they first appear, the root's lines first; entry lines without a name
// become comments, and so does each line of an entry named again in its group but the one
// the store reads (the last; the first of an immutable entry, "!name"). A heading's ".." steps
// above the root are left out, and so are a backslash ending a value and a quote inside a
// value in quotes that is not escaped. Headings and names are read as the
// store reads them: escapes removed, empty, "." and ".." steps of group paths
// resolved, names compared regardless of case. Where the store would read the text
// as UTF-8, a sequence it would take for a character that does not exist (a surrogate,
// a code point above U+10FFFF) or an overlong form becomes U+FFFD. Text without such
// damage comes back unchanged.
std::string TidySettingsText(const std::string& text);

} // namespace Quarn::Settings
