#pragma once

// The files of a source tree as both checks walk it.

#include <filesystem>
#include <functional>
#include <string>

namespace LayerCheck {

bool IsSource(const std::filesystem::path& path);
bool IsInside(const std::filesystem::path& path, const std::filesystem::path& folder);
std::string ReadText(const std::filesystem::path& path);

// Calls visit for every file below folder in name order; build folders (those holding a
// CMakeCache.txt) and hidden entries are skipped.
void WalkTree(const std::filesystem::path& folder,
              const std::function<void(const std::filesystem::path&)>& visit);

} // namespace LayerCheck
