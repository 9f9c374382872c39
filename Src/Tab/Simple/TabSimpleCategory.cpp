// The simple page's category choice.

#include "Src/Tab/Simple/CatList.h"
#include "Src/Tab/Simple/TabSimple.h"
#include "app/project/Project.h"
#include "app/project/ProjectOwner.h"
#include "app/singlepage/CategoryPresetSet.h"
#include "lib/codec/Category.h"

void CTabSimple::OnChoiceCategory(wxCommandEvent& event) {
    Project::CProject* project = Project::IProjectOwner::S_GetProject();
    if (!project) {
        return;
    }
    Project::CScopedAccess access(*project);
    const Dufa::VeskSmp::CCatIterator category(uint32_t(m_catList->Selection2CatIndex(event.GetInt())));
    if (!category.IsOk()) {
        return;
    }
    using Project::EParamGlobal;
    project->Category_Set(EParamGlobal::m_categoryCategory, Project::SValue(int32_t((*category).m_main)));
    project->Category_Set(EParamGlobal::m_categorySubCategory, Project::SValue(uint8_t((*category).m_sub)));
    CCategoryPresetSet presets(*project);
}
