#pragma once

#include <wx/string.h>

#include <filesystem>

namespace Quarn::FileSystem {

// A toolkit path as a standard path, lexically normalised, with no trailing separator.
std::filesystem::path ToStdPath(wxString const& path);

// Whether path is folder itself or lies below it, compared whole component by
// whole component (so /tmp/ab is not below /tmp/a).
bool IsSameOrBelow(std::filesystem::path const& folder, std::filesystem::path const& path);

} // namespace Quarn::FileSystem
