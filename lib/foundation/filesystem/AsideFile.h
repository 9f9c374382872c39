#pragma once

#include <wx/string.h>

namespace Quarn::FileSystem {

// Keeps a file the program could not take beside itself under a name of its own
// ("<path>.damaged", else "<path>.damaged-2", "-3", ...), so that what the program writes
// in its place replaces nothing of the user's. Answers the new name, or an empty text
// when the file could not be moved.
wxString MoveAside(const wxString& path);

} // namespace Quarn::FileSystem
