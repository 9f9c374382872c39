/*
 * Normalises and compares paths purely as text, so symbolic links are not followed here.
 */
#include "lib/foundation/filesystem/PathCompare.h"

#include <algorithm>

namespace Quarn::FileSystem {

std::filesystem::path ToStdPath(const wxString& path) {
    std::filesystem::path result = std::filesystem::path(path.utf8_string()).lexically_normal();
    if (!result.has_filename() && result.has_relative_path())
        result = result.parent_path(); // "a/b/" names the folder b
    return result;
}

bool IsSameOrBelow(const std::filesystem::path& folder, const std::filesystem::path& path) {
    // An empty folder has no components, so the mismatch would end at once and every path would
    // count as below it.
    if (folder.empty())
        return false;
    return std::mismatch(folder.begin(), folder.end(), path.begin(), path.end()).first == folder.end();
}

} // namespace Quarn::FileSystem
