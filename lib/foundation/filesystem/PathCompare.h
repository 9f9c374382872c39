#pragma once

#include <wx/string.h>

#include <filesystem>

namespace Quarn::FileSystem {

// A toolkit path as a standard path, lexically normalised, with no trailing separator.
std::filesystem::path ToStdPath(const wxString& path);

// Whether path is folder itself or lies below it, compared whole component by
// whole component (so /tmp/ab is not below /tmp/a).
bool IsSameOrBelow(const std::filesystem::path& folder, const std::filesystem::path& path);

} // namespace Quarn::FileSystem
