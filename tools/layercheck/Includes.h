#pragma once

// The include directives of one C++ source file.

#include <string>
#include <string_view>
#include <vector>

namespace LayerCheck {

struct SInclude {
    unsigned m_line = 0; // 1-based
    std::string m_name;  // as written between the quotes or angle brackets
    bool m_angled = false;
};

std::vector<SInclude> ScanIncludes(std::string_view source);

} // namespace LayerCheck
