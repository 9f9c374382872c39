#pragma once

// The size and download-progress texts of the sound-library panel's rows.

#include "lib/soundlibrary/Catalogue.h"

#include <wx/string.h>

namespace Quarn::FileManager::View {

// "1024 kB" up to 1049599 bytes, then whole MB: "1 MB".
wxString fileSizeString(const SoundLibrary::FileData& file);
// "Downloading... (25%)" when the size is known, else the amount received so far
// ("Downloading... 900 kB", "Downloading... 1.5 MB").
wxString downloadingText(int64_t received, int64_t size);

} // namespace Quarn::FileManager::View
