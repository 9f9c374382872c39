#include "app/analysis/EnvFollow.h"

#include "app/audio/AStroke.h"
#include "app/audio/StrokeCache.h"
#include "app/project/Project.h"
#include "app/project/Stroke.h"
#include "app/project/Zone.h"

#include <vector>

namespace Algorithm {

namespace {

using Project::EParamStroke;

// The first rendered frame from the start point loud enough, or 0.
int32_t Onset(VAudio::CAStroke& rendering) {
    std::vector<float> samples(CEnvFollow::kFrames);
    rendering.InitBufferRead(VAudio::kReadCh0, 0);
    rendering.GetNextBuffer(CEnvFollow::kFrames, samples.data());
    rendering.EndBufferRead();
    for (int32_t i = 0; i < CEnvFollow::kFrames; ++i)
        if (samples[static_cast<size_t>(i)] * samples[static_cast<size_t>(i)] > CEnvFollow::kThreshold)
            return i;
    return 0;
}

} // namespace

CEnvFollow::CEnvFollow(Project::CProject& project) {
    Project::CScopedAccess access(project);
    for (auto zone = project.Zone_CBegin(); zone != project.Zone_CEnd(); ++zone) {
        for (auto stroke = (*zone)->Stroke_CBegin(); stroke != (*zone)->Stroke_CEnd(); ++stroke) {
            if (!(*stroke)->Get(EParamStroke::m_isEnabled).ToBool())
                continue;
            const auto rendering = VAudio::GetStroke(project, **stroke);
            const int32_t onset = Onset(*rendering);
            if (onset > 0)
                project.Stroke_Set(**stroke, EParamStroke::m_start,
                                   Project::SValue(rendering->Virtual2MediaPos(onset)),
                                   Project::EStrokeSet::kNormal);
        }
    }
}

} // namespace Algorithm
