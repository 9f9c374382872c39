#pragma once

#include <wx/string.h>

namespace Quarn::FileSystem {

// Copies a file through a temporary file in the target's folder that is renamed
// over the target only when the whole copy reached the disk: a failed copy leaves
// any previous target as it was. With replace false an existing target is kept
// and the copy fails. On failure the error, when asked for, holds the system's error number
// (errno) of what failed: the source's read or the target's write.
bool CopyFileSafely(const wxString& source, const wxString& target, bool replace, int* error = nullptr);

// Whether both files can be read and hold the same bytes.
bool HaveSameContents(const wxString& first, const wxString& second);

} // namespace Quarn::FileSystem
