#pragma once

// Where uploaded files land on the computer. Partition, bank and file names come from
// the instrument; they become local paths only as single safe names below the folder
// the user chose, and nothing is written or replaced through a symbolic link.

#include "lib/filemanager/Util.h"

#include <wx/string.h>

namespace Quarn::FileManager::Util {

// The sub-folder of an upload sorted by bank: the partition's name, the path separator
// and the bank's folder name, each made a safe name.
wxString MakeSubFolderName(const wxString& partitionName, const wxString& bankFolderName);

// folder + the sub-folder's components, each confined to its parent; created when
// missing. False when a component is a symbolic link or the folder cannot be made.
bool CreateSubFolder(const wxString& folder, const wxString& subFolder, wxString& path);

// The final path of an uploaded file in the folder: the record's name, "." and the
// extension as one safe name ("Unnamed" in front when the name leaves no extension).
// Where names may repeat, an existing file keeps its name and the new one gets a "#n"
// suffix. False when the path is taken by a symbolic link.
bool GetUploadTarget(const wxString& folder, const wxString& recordName, const wxString& extension,
                     bool namesUnique, wxString& target);

// The upload of a bank into a folder that already exists: asks the user whenever the
// folder holds anything at all (hidden entries included), then empties it.
enum EPrepareFolder { kFolderReady, kFolderKept, kFolderFailed };
EPrepareFolder PrepareBankUploadFolder(const wxString& target, const FConfirm& confirm);

} // namespace Quarn::FileManager::Util
