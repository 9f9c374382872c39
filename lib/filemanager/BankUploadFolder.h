#pragma once

// The folder a bank upload fills, made ready before the upload is asked for.

#include "lib/filemanager/UploadPaths.h"
#include "lib/filemanager/base/Command.h"

#include <wx/string.h>

#include <cstdint>

namespace Quarn::FileManager::Util {

// In folder mode 0 the target is the chosen folder itself, left as it is. Otherwise it
// lies below the chosen folder: the partition's folder for every bank (kAllBanks), else
// the partition's and the bank's folders, each one safe name and never reached through a
// symbolic link. A target that already holds anything at all is emptied only when the
// user agrees, so nothing outside the chosen folder is ever removed.
EPrepareFolder PrepareBankUploadTarget(const ICommandEx& command, uint32_t partition, uint32_t bank,
                                       const wxString& folder, ICommand::EFolderMode mode,
                                       const FConfirm& confirm, wxString& target);

} // namespace Quarn::FileManager::Util
