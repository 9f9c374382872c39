#pragma once

#include <wx/string.h>

#include <cstdint>
#include <memory>

namespace Progress {
class CProgress;
}
namespace Project {
class CProject;
}
namespace VAudio {
class CAStroke;
}

// Copies the loop settings of the stroke the page shows (its rendering is the
// reference) to every other stroke of the project: loop on or off and its type; a
// long loop's start, length (varied at random by up to about variation percent),
// cross-fade and curve; a short loop's start and cross-fade, its length tuned to the
// target's own audio; for no loop the stop and the fade-out length. A loop or stop
// that does not fit a target is moved back into it; a target too short to hold the
// loop at all is left as it is. Every write is a change set of its own. Answers the
// note names of the moved and the skipped targets, joined by ", ".
wxString ApplyLoopToAll(Project::CProject& project, const std::shared_ptr<VAudio::CAStroke>& reference,
                        int variation, uint32_t seed, Progress::CProgress& progress);
