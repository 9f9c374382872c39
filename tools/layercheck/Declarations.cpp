/*
 * The text of a build list is turned into units in three passes: comments are cut, the three known
 * commands are searched for, and the words between each command's parentheses are sorted into the
 * fields of a unit. No CMake is evaluated, so variables and conditions are taken as plain text.
 */
#include "tools/layercheck/Declarations.h"

#include <array>
#include <cctype>
#include <sstream>

namespace LayerCheck {

namespace {

// The newline that ends a comment is kept, so words on neighbouring lines stay apart.
std::string WithoutComments(std::string_view text) {
    std::string result;
    bool comment = false;
    for (char c : text) {
        if (c == '#')
            comment = true;
        else if (c == '\n')
            comment = false;
        if (!comment)
            result += c;
    }
    return result;
}

bool IsKeyword(const std::string& word) {
    return word == "DEPENDS" || word == "PCH" || word == "SOURCE" || word == "GUI" || word == "THREADED";
}

SUnit UnitFrom(const std::string& command, const std::string& arguments,
               const std::filesystem::path& folder) {
    SUnit unit;
    unit.m_kind = command == "vesk_library" ? SUnit::kLibrary
                  : command == "vesk_tests" ? SUnit::kTests
                                            : SUnit::kFuzzTarget;
    unit.m_folder = folder;
    std::istringstream words(arguments);
    words >> unit.m_name;
    std::string keyword;
    // A word belongs to the last keyword before it. In "core PCH pch.h DEPENDS base io" the name
    // is core, pch.h is passed over, and base and io become the dependencies.
    for (std::string word; words >> word;) {
        if (IsKeyword(word))
            keyword = word;
        else if (keyword == "DEPENDS")
            unit.m_depends.push_back(word);
        else if (keyword == "SOURCE")
            unit.m_source = folder / word;
    }
    return unit;
}

} // namespace

std::vector<SUnit> ParseDeclarations(std::string_view text, const std::filesystem::path& folder) {
    static const std::array<std::string, 3> commands = {"vesk_library", "vesk_tests", "vesk_fuzz_target"};
    const std::string code = WithoutComments(text);
    std::vector<SUnit> units;
    for (size_t pos = 0; pos < code.size(); ++pos) {
        // A command must start a word, so my_vesk_library( is not taken for vesk_library.
        if (pos > 0 && (std::isalnum(static_cast<unsigned char>(code[pos - 1])) || code[pos - 1] == '_'))
            continue;
        for (const std::string& command : commands) {
            if (code.compare(pos, command.size(), command) != 0)
                continue;
            const size_t open = code.find_first_not_of(" \t\n", pos + command.size());
            const size_t close = open == std::string::npos ? open : code.find(')', open);
            if (close == std::string::npos || code[open] != '(')
                continue;
            SUnit unit = UnitFrom(command, code.substr(open + 1, close - open - 1), folder);
            if (!unit.m_name.empty())
                units.push_back(std::move(unit));
            // The loop's own increment then resumes the search just after the closing parenthesis.
            pos = close;
            break;
        }
    }
    return units;
}

} // namespace LayerCheck
