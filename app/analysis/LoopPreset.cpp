/*
 * Walks the takes of every zone and writes a true loop flag to each one not of kind 2, whether or
 * not it was already set.
 */
#include "app/analysis/LoopPreset.h"

#include "app/project/Project.h"
#include "app/project/Stroke.h"
#include "app/project/Zone.h"

namespace Algorithm {

CLoopPreset::CLoopPreset(Project::CProject& project) {
    using Project::EParamStroke;
    // Stays in scope until the constructor returns, so it covers every Stroke_Set below.
    Project::CScopedAccess access(project);
    for (auto zone = project.Zone_CBegin(); zone != project.Zone_CEnd(); ++zone)
        for (auto stroke = (*zone)->Stroke_CBegin(); stroke != (*zone)->Stroke_CEnd(); ++stroke)
            if ((*stroke)->Get(EParamStroke::m_strokeType).ToInt() != 2)
                project.Stroke_Set(**stroke, EParamStroke::m_loopEnabled, Project::SValue(true),
                                   Project::EStrokeSet::kNormal);
}

} // namespace Algorithm
