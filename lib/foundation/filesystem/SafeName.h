#pragma once

#include <wx/string.h>

namespace Quarn::FileSystem {

// Names from outside (instrument, bank and archive names) become file and folder names
// only through these two functions.

// The name made fit to be one file or folder name: path separators and control
// characters become "_", and a name of dots only (".", "..") or an empty name gets a
// "_" for every dot, so it can never step out of or stand for its folder.
wxString MakeSafeName(const wxString& name);

// The safe form of the name below the folder. False, with path untouched, when the
// joined path would not lie directly below the folder.
bool JoinSafeName(const wxString& folder, const wxString& name, wxString& path);

} // namespace Quarn::FileSystem
