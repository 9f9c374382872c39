#pragma once

// What each build folder declares about itself: the libraries, test programs
// and fuzz targets it defines and the libraries each of them links.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace LayerCheck {

struct SUnit {
    enum EKind { kLibrary, kTests, kFuzzTarget };

    EKind m_kind = kLibrary;
    std::string m_name;
    // Libraries and test programs own every file below this folder.
    std::filesystem::path m_folder;
    // A fuzz target owns only its one source file.
    std::filesystem::path m_source;
    std::vector<std::string> m_depends;
};

// The units declared by one build list (the text of a CMakeLists.txt in folder)
// through vesk_library, vesk_tests and vesk_fuzz_target.
std::vector<SUnit> ParseDeclarations(std::string_view text, const std::filesystem::path& folder);

} // namespace LayerCheck
