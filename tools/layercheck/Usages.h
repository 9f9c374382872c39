#pragma once

// The usage check: rules on what code may use, beside the include check. A rule
// names the words (calls, types) that only some places may use: a reader of files
// from outside that does not go through the bounded step, or a nested loop that does
// not go through its owner. Every use elsewhere is a finding.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace LayerCheck {

// A use of one of m_patterns in a source file inside m_scope and outside m_allowed breaks the rule.
struct SUsageRule {
    std::string m_name;                  // printed with each finding, e.g. "reader", "nested loop"
    std::vector<std::string> m_patterns; // ECMAScript regexes, searched in each line of code with
                                         // comments and string and character literals blanked out
    std::vector<std::string> m_scope;    // folders or files, relative to the source root, it covers
    std::vector<std::string> m_allowed;  // folders or files, relative to the root: the named exceptions
    std::string m_why;                   // the rule in one sentence, printed with each finding
};

struct SUsage {
    std::filesystem::path m_file; // relative to the source tree
    unsigned m_line = 0;          // 1-based
    std::string m_word;           // what the pattern matched
    std::string m_rule;
    std::string m_why;
};

// The source with comments and the contents of string and character literals replaced
// by spaces; line breaks stay where they were.
std::string BlankCommentsAndLiterals(std::string_view source);

// Checks every source file below root (build and hidden folders skipped) against the rules.
std::vector<SUsage> CheckUsages(const std::filesystem::path& root, const std::vector<SUsageRule>& rules);

std::string Describe(const SUsage& usage);

} // namespace LayerCheck
