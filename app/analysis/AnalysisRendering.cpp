#include "app/analysis/AnalysisRendering.h"

#include "app/audio/AStroke.h"
#include "app/audio/StrokeCache.h"

namespace Algorithm {

std::shared_ptr<VAudio::CAStroke> AnalysisRendering(const Project::CProject& project,
                                                    const Project::CStroke& stroke, const char* name,
                                                    const VAudio::SRenderState& state) {
    return VAudio::GetPrivateStroke(project, stroke, name, state);
}

} // namespace Algorithm
