#pragma once

// The usage rules of this source tree, each kept in a file of its own with its
// named exceptions.

#include "tools/layercheck/Usages.h"

#include <vector>

namespace LayerCheck {

// Files a user, the instrument or a server can change are read only through the bounded readers.
SUsageRule ReaderRule();
// The nested loops of a pane, panel or feature run only through its owner's dialogs.
SUsageRule LoopRule();
// A pop-up menu, a drag and the handling of the queued events run only through an owner's dialogs.
SUsageRule ToolkitLoopRule();
// A chooser asks no question of GTK's own, which runs a dialog loop the end cannot answer.
SUsageRule ToolkitQuestionRule();

std::vector<SUsageRule> ProjectRules();

} // namespace LayerCheck
