#pragma once

#include "lib/foundation/filesystem/Folder.h"

#include <wx/string.h>

namespace Quarn::Product {

// Gives a folder of an unpacked backup (named relative to the backup's folder, "/"
// between the parts) the name the connected instrument expects. Nothing to rename is
// fine; a folder or file already there under the new name is never overwritten, and
// the rename then fails.
bool S_RenameBackupFolder(const FileSystem::CFolder& backup, const wxString& oldName,
                          const wxString& newName);

} // namespace Quarn::Product
