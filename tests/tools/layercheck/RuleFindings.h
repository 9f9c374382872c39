#pragma once

// The findings of one usage rule in a small tree, as "file:line: word".
#include "tools/layercheck/Usages.h"

#include "tests/support/ScratchDir.h"

#include <string>
#include <vector>

namespace LayerCheckTest {

inline std::vector<std::string> RuleFindings(const TestSupport::CScratchDir& tree,
                                             const LayerCheck::SUsageRule& rule) {
    std::vector<std::string> found;
    for (const LayerCheck::SUsage& usage : LayerCheck::CheckUsages(tree.Path(), {rule}))
        found.push_back(usage.m_file.string() + ":" + std::to_string(usage.m_line) + ": " + usage.m_word);
    return found;
}

} // namespace LayerCheckTest
