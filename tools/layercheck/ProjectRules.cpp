/*
 * Gathers the tree's usage rules into the list CheckUsages takes.
 */
#include "tools/layercheck/ProjectRules.h"

namespace LayerCheck {

std::vector<SUsageRule> ProjectRules() {
    return {ReaderRule(), LoopRule(), ToolkitLoopRule(), ToolkitQuestionRule()};
}

} // namespace LayerCheck
