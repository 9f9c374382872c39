#pragma once

// Small readings shared by the download and bank-download planning: a local file's
// header with its failure as a command result, the preferred locations it names, and
// what one file of a partition is called.

#include "lib/filemanager/LocalFile.h"
#include "lib/filemanager/base/Command.h"

#include <wx/string.h>

#include <cstdint>

namespace Quarn::FileManager::Util {

// Reads the file's metadata. On failure answers 8 (checksum), 9 (version) or 7 (any
// other) with the file's error text in message; else 0.
ICommand::EResult ReadDownloadMeta(const CLocalFilePtr& file, wxString& message);

// A preferred bank or entry of a file header; headers keep "undefined" in 16 bits, which
// becomes 0xFFFFFFFF.
uint32_t PreferredLocation(uint32_t value);

// The current model's name of one file of the partition ("file" without a model).
wxString GetEntityName(uint32_t partition);

} // namespace Quarn::FileManager::Util
