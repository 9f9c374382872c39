/*
 * Reads and zeroes m_strokeWarnInfo on strokes of whichever project is current at the moment of
 * the call. No project is remembered between calls: the methods that touch strokes ask the project
 * owner again, and without a project they do nothing or answer false. Clearing by zone, by project
 * and after a change set runs through ClearZone, while the single-stroke call writes its one value
 * directly. The only state held is the instance pointer, set by the constructor and reset by the
 * destructor.
 */
#include "app/kbd/ZoneStatus.h"

#include "app/project/Project.h"
#include "app/project/ProjectOwner.h"

using Project::CProject;
using Project::EParamStroke;
using Project::EParamZone;

CZoneStatus* CZoneStatus::s_self = nullptr;

namespace {

// Clears the warnings of every stroke of the zone in one change set.
void ClearZone(CProject& project, const Project::CZone& zone) {
    Project::CScopedAccess access(project);
    for (auto it = zone.Stroke_CBegin(); it != zone.Stroke_CEnd(); ++it)
        project.Stroke_Set(**it, EParamStroke::m_strokeWarnInfo, Project::SValue(int32_t{0}),
                           Project::EStrokeSet::kNormal);
}

} // namespace

CZoneStatus* CZoneStatus::S_Create() {
    return new CZoneStatus;
}

void CZoneStatus::S_Destroy() {
    delete s_self;
}

CZoneStatus::CZoneStatus() {
    s_self = this;
}

CZoneStatus::~CZoneStatus() {
    // Destroying an instance that has since been replaced leaves the newer one registered.
    if (s_self == this)
        s_self = nullptr;
}

bool CZoneStatus::GetStatusStroke(int strokeId) const {
    const CProject* project = Project::IProjectOwner::S_GetProject();
    const Project::CStroke* stroke = project ? project->Stroke_Get(strokeId) : nullptr;
    return stroke && stroke->Get(EParamStroke::m_strokeWarnInfo).ToInt() != 0;
}

void CZoneStatus::ClearStatusStroke(int strokeId) {
    CProject* project = Project::IProjectOwner::S_GetProject();
    if (const Project::CStroke* stroke = project ? project->Stroke_Get(strokeId) : nullptr)
        project->Stroke_Set(*stroke, EParamStroke::m_strokeWarnInfo, Project::SValue(int32_t{0}),
                            Project::EStrokeSet::kNormal);
}

void CZoneStatus::ClearStatusNote(int rootKey) {
    CProject* project = Project::IProjectOwner::S_GetProject();
    if (const Project::CZone* zone = project ? project->Zone_GetFromRoot(rootKey) : nullptr)
        ClearZone(*project, *zone);
}

void CZoneStatus::ClearAll() {
    CProject* project = Project::IProjectOwner::S_GetProject();
    if (!project)
        return;
    // Stays open across the loop while ClearZone opens an access of its own for each zone, so
    // accesses must be able to nest.
    Project::CScopedAccess access(*project);
    for (auto it = project->Zone_CBegin(); it != project->Zone_CEnd(); ++it)
        ClearZone(*project, **it);
}

void CZoneStatus::OnSynchronize(const CProject& project, const Project::CSync& sync) {
    CProject* current = Project::IProjectOwner::S_GetProject();
    // The project arrives const; current is the same object with the write access ClearZone needs.
    if (current != &project || !current->Focus_IsValid())
        return;
    const Project::CZone* zone = current->Focus_GetZone();
    if (!zone)
        return;
    // The set is copied because the caller's is const and the filter changes it. A zone that was
    // just added keeps its warnings, even if its notes are in the set.
    Project::CSync focused(sync);
    focused.Flt_Focus(Project::EClass::kZone, zone->GetId());
    if (!focused.IsAdd(Project::EClass::kZone) &&
        (focused.IsMove(Project::EClass::kZone) || focused[EParamZone::m_topNote] ||
         focused[EParamZone::m_btmNote]))
        ClearZone(*current, *zone);
}
