#pragma once

// What the models do in the folders of an unpacked backup before it is restored.

#include "lib/foundation/filestream/VeskFileInput.h"
#include "lib/foundation/filesystem/FileCollection.h"
#include "lib/foundation/filesystem/Folder.h"

#include <wx/string.h>

#include <functional>
#include <vector>

namespace Quarn::Product {

// The full paths of the files in a folder (and its sub-folders, when asked), clutter
// files left out, in the order of their paths.
std::vector<wxString> S_GetBackupFiles(const wxString& folder,
                                       FileSystem::CFileCollection::ESubFolderSearch search);

// The metadata of a file, its checksum unchecked, read through the converter.
FileStream::EResult S_ReadBackupMetaData(const wxString& path, const FileStream::IConvert& convert,
                                         FileStream::CMetaData& meta);

// The file manager's rule that gives the files of one partition folder of an unpacked
// backup names of their own, so that each keeps its own name on the instrument. It lives
// above the models, so the file manager installs it here; true when every name is unique.
using FBackupEnsureUniqueNames =
    std::function<bool(const FileSystem::CFolder& backupFolder, const wxString& partitionName)>;

// Installs the rule; an empty function removes it.
void SetBackupEnsureUniqueNames(FBackupEnsureUniqueNames rule);

// Runs the installed rule. Without one no name can be vouched for, and the answer is false.
bool Backup_EnsureUniqueNames(const FileSystem::CFolder& backupFolder, const wxString& partitionName);

} // namespace Quarn::Product
