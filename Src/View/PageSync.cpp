/*
 * Narrows a copy of the change set to the project's focus before the pages receive it.
 */
#include "Src/View/PageSync.h"

#include "app/project/Project.h"

Project::CSync FilterForPages(const Project::CProject& project, const Project::CSync& sync) {
    using Project::EClass;
    using Project::EParamFocus;
    Project::CSync filtered(sync);
    // A page that was hidden has missed earlier changes, so it gets everything, without narrowing.
    if (sync[Project::EParamSystem::tabFocus]) {
        filtered.Flt_Invalidate();
        return filtered;
    }
    if (project.Focus_IsMediaValid()) {
        if (project.Focus_IsMediaOnly())
            filtered.Flt_Focus(EClass::kMedia, project.Focus_GetMediaId());
        if (sync[EParamFocus::m_mediaID])
            filtered.Flt_Invalidate(EClass::kMedia);
    }
    if (project.Focus_IsValid_NoAssert()) {
        filtered.Flt_Focus(project.Focus_Get());
        if (sync[EParamFocus::m_strokeID])
            filtered.Flt_Invalidate(EClass::kStroke);
        // A moved note focus also invalidates the zone class.
        if (sync[EParamFocus::m_zoneID] || sync[EParamFocus::m_noteID])
            filtered.Flt_Invalidate(EClass::kZone);
    }
    return filtered;
}
