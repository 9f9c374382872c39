#pragma once

// The layer check: every source file of a library, test program or fuzz target
// includes only headers of its own library and of the libraries it links,
// directly or through them, as their build lists declare. Headers under tests/
// are open to test programs and fuzz targets only.

#include <filesystem>
#include <string>
#include <vector>

namespace LayerCheck {

struct SViolation {
    std::filesystem::path m_file; // relative to the source tree
    unsigned m_line = 0;
    std::string m_header; // as written in the include
    std::string m_unit;   // the library or program the file belongs to
    std::string m_owner;  // the library the header belongs to; empty when none
};

// Checks the whole source tree below root; build folders (those holding a
// CMakeCache.txt) and hidden folders are skipped.
std::vector<SViolation> CheckLayers(const std::filesystem::path& root);

std::string Describe(const SViolation& violation);

} // namespace LayerCheck
