#include "app/analysis/AnalysisRendering.h"

#include "app/audio/AStroke.h"
#include "app/audio/StrokeCache.h"
#include "app/project/Sync.h"

namespace Algorithm {

std::shared_ptr<VAudio::CAStroke> AnalysisRendering(const Project::CProject& project,
                                                    const Project::CStroke& stroke, const char* name,
                                                    const VAudio::SRenderState& state) {
    std::shared_ptr<VAudio::CAStroke> rendering = VAudio::GetClonedStroke(project, stroke, name);
    rendering->DisableCacheGrow();
    Project::CSync all(Project::ESync::kAll);
    all.Flt_Any(Project::EClass::kStroke);
    rendering->OnSynchronize(project, all);
    rendering->SetRenderState(state);
    return rendering;
}

} // namespace Algorithm
