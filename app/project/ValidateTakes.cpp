#include "app/project/ValidateTakes.h"

#include "app/project/Project.h"

#include <algorithm>
#include <vector>

namespace Algorithm {

using Project::CProject;
using Project::CScopedAccess;
using Project::CStroke;
using Project::CZone;
using Project::EParamStroke;
using Project::EStrokeSet;
using Project::SValue;

namespace {

bool IsTakeEnabled(const CStroke* stroke) {
    return stroke->Get(EParamStroke::m_isEnabled).ToBool();
}

void SetTakeEnabled(CProject& project, const CStroke& stroke, bool enabled) {
    project.Stroke_Set(stroke, EParamStroke::m_isEnabled, SValue(enabled), EStrokeSet::kNormal);
}

} // namespace

CValidateTakes::CValidateTakes(CProject& project, EMode mode) : m_project(project), m_mode(mode) {
    CScopedAccess access(m_project);
    for (auto zone = m_project.Zone_CBegin(); zone != m_project.Zone_CEnd(); ++zone)
        ValidateZone(**zone);
}

CValidateTakes::CValidateTakes(CProject& project, int32_t zoneId, EMode mode)
    : m_project(project), m_mode(mode) {
    CScopedAccess access(m_project);
    if (const CZone* zone = m_project.Zone_GetFromId(zoneId))
        ValidateZone(*zone);
}

CValidateTakes::CValidateTakes(CProject& project, int32_t zoneId, int32_t strokeId)
    : m_project(project), m_mode(EMode::kRemoveExtra) {
    CScopedAccess access(m_project);
    const CZone* zone = m_project.Zone_GetFromId(zoneId);
    if (!zone)
        return;
    for (auto stroke = zone->Stroke_CBegin(); stroke != zone->Stroke_CEnd(); ++stroke)
        SetTakeEnabled(m_project, **stroke, (*stroke)->GetId() == strokeId);
}

void CValidateTakes::ValidateZone(const CZone& zone) {
    const auto enabled = std::count_if(zone.Stroke_CBegin(), zone.Stroke_CEnd(), IsTakeEnabled);
    if (enabled > 1) {
        // The first enabled take in the zone's order stays.
        bool kept = false;
        for (auto stroke = zone.Stroke_CBegin(); stroke != zone.Stroke_CEnd(); ++stroke) {
            if (!IsTakeEnabled(*stroke))
                continue;
            if (kept)
                SetTakeEnabled(m_project, **stroke, false);
            kept = true;
        }
    } else if (enabled == 0 && m_mode == EMode::kEnableFirst && zone.Stroke_Cnt() > 0) {
        SetTakeEnabled(m_project, **zone.Stroke_CBegin(), true);
    }
}

CValidateStrengths::CValidateStrengths(CProject& project) : m_project(project) {
    CScopedAccess access(m_project);
    for (auto zone = m_project.Zone_CBegin(); zone != m_project.Zone_CEnd(); ++zone)
        ValidateZone(**zone);
}

CValidateStrengths::CValidateStrengths(CProject& project, int32_t zoneId) : m_project(project) {
    CScopedAccess access(m_project);
    if (const CZone* zone = m_project.Zone_GetFromId(zoneId))
        ValidateZone(*zone);
}

} // namespace Algorithm
