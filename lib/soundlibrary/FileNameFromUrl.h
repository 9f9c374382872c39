#pragma once

// The file name a URL stands for, and the local file it may become.

#include <wx/string.h>

namespace Quarn::SoundLibrary {

// The last path segment, without query and fragment; the segment before a trailing
// "/". In a name ending with "vpno" every "_" becomes a space.
wxString fileNameFromUrl(const wxString& url);

// The file below the folder that the URL's file name becomes, through the one
// sanitiser of outside names. False for a URL that names no file (an empty, "." or
// ".." name).
bool LocalPathFromUrl(const wxString& folder, const wxString& url, wxString& path);

} // namespace Quarn::SoundLibrary
