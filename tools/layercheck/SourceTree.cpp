/*
 * Walks a source tree depth first in sorted order, and supplies the path tests and the whole-file
 * read that a check applies to the files it is handed.
 */
#include "tools/layercheck/SourceTree.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

namespace LayerCheck {

namespace fs = std::filesystem;

bool IsSource(const fs::path& path) {
    static const std::set<std::string> extensions = {".cpp", ".cc", ".h", ".hpp", ".inl"};
    return extensions.count(path.extension().string()) != 0;
}

// Compares whole path components without touching the disk: lib/zip holds lib/zip/a.cpp but not
// lib/zipper.cpp, and a file is inside itself.
bool IsInside(const fs::path& path, const fs::path& folder) {
    const auto [end, unused] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
    return end == folder.end();
}

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WalkTree(const fs::path& folder, const std::function<void(const fs::path&)>& visit) {
    if (fs::exists(folder / "CMakeCache.txt"))
        return;
    // The directory iterator gives no set order; sorting keeps the order of visits the same from
    // run to run.
    std::vector<fs::path> entries(fs::directory_iterator(folder), fs::directory_iterator{});
    std::sort(entries.begin(), entries.end());
    for (const fs::path& entry : entries) {
        if (entry.filename().string().starts_with("."))
            continue;
        if (fs::is_directory(entry))
            WalkTree(entry, visit);
        else
            visit(entry);
    }
}

} // namespace LayerCheck
