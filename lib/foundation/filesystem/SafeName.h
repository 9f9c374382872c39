#pragma once

#include <wx/string.h>

namespace Quarn::FileSystem {

// Names from outside (instrument, bank and archive names) become file and folder names
// only through these two functions.

// The name made fit to be one file or folder name: path separators and control
// characters become "_", and so does every leading dot, so the name can never step out
// of or stand for its folder (".", "..") nor become a hidden file; an empty name is "_".
wxString MakeSafeName(const wxString& name);

// The safe form of the name below the folder. False, with path untouched, when the
// joined path would not lie directly below the folder.
bool JoinSafeName(const wxString& folder, const wxString& name, wxString& path);

} // namespace Quarn::FileSystem
