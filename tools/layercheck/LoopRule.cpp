#include "tools/layercheck/ProjectRules.h"

namespace LayerCheck {

SUsageRule LoopRule() {
    return {.m_name = "nested loop", .m_patterns = {}, .m_scope = {}, .m_allowed = {}, .m_why = ""};
}

} // namespace LayerCheck
