#pragma once

#include <wx/string.h>

class wxZipEntry;

namespace Quarn::Zip {

// The name under which a file is packed: its path relative to the base folder.
// False for a file that does not lie below the base folder.
bool MakeEntryName(const wxString& file, const wxString& baseFolder, wxString& name);

// Whether an entry may be unpacked into the folder: no absolute name, drive
// prefix or ".." step, and only characters the file system can name (no value
// above U+10FFFF, no surrogate). For a file entry, path receives where it is
// written; it is refused when its name leads nowhere or when the way there
// passes through a symbolic link already on disk.
bool GetEntryTarget(const wxString& folder, const wxZipEntry& entry, wxString& path);

} // namespace Quarn::Zip
