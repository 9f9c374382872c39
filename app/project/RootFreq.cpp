/*
 * Turns the root key of the zone that holds a stroke into an equal-tempered frequency, or gives
 * 440 Hz when there is no project or zone.
 */
#include "app/project/Pitch.h"

#include "app/project/Project.h"
#include "app/project/ProjectOwner.h"

#include <cmath>

namespace Util {

namespace {

constexpr double kReferenceFreq = 440.0;
constexpr int32_t kReferenceKey = 69;

} // namespace

double GetRootFreq(const Project::CStroke& stroke) {
    const Project::CProject* project = Project::IProjectOwner::S_GetProject();
    const Project::CZone* zone = project ? project->Zone_GetFromStroke(stroke.GetId()) : nullptr;
    if (!zone)
        return kReferenceFreq;
    const int32_t key = zone->Get(Project::EParamZone::m_rootKey).ToInt();
    // Key 57 gives 440 * 2^(-12 / 12) = 220.
    return kReferenceFreq * std::pow(2.0, (key - kReferenceKey) / 12.0);
}

} // namespace Util
