#pragma once

// Takes a sound file name apart: "Soft Keys lrg 5.3.xyz" is the base name "Soft Keys",
// the size word "lrg", the version 5.3 and the extension "xyz". Positions count the
// characters of the text from 0.

#include <wx/string.h>

#include <cstdint>

namespace Quarn {

struct FileParts {
    wxString name;
    wxString size; // "sml", "med", "lrg", "xl" or "xxl" in lower case, or empty
    wxString version;
    int32_t major = -1;
    int32_t minor = -1;
    wxString extension;
};

FileParts splitFileName(const wxString& text, bool withExtension);

// Finds the version (digits, a dot, digits, with a non-digit in front) that ends at
// the end position; on success fills the version fields of parts and sets nameEnd to
// the position in front of the major digits.
bool getVersionFromName(const wxString& text, int end, int& nameEnd, FileParts& parts);

// The text with its minor version replaced; unchanged when it has no version.
wxString substituteMinorVersion(const wxString& text, int minor);

// The text up to and including the dot in front of its minor version, given the text's
// parts; empty when it has no version. Each minor version n then reads stem + n.
wxString getMinorVersionStem(const wxString& text, const FileParts& parts);

// major × 1000 + minor, or -1 without a version.
int32_t FormatVersion(const FileParts& parts);

} // namespace Quarn
