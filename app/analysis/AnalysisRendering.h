#pragma once

#include "app/audio/Types.h"

#include <memory>

namespace Project {
class CProject;
class CStroke;
} // namespace Project

namespace VAudio {
class CAStroke;
}

namespace Algorithm {

// A named clone of the stroke's shared rendering, up to date with the
// project, in the render state; it never grows the shared caches.
std::shared_ptr<VAudio::CAStroke> AnalysisRendering(const Project::CProject& project,
                                                    const Project::CStroke& stroke, const char* name,
                                                    const VAudio::SRenderState& state);

} // namespace Algorithm
