#include "app/kbd/EffectHelper.h"

#include "app/kbd/Engine.h"
#include "app/project/Project.h"
#include "app/project/ProjectOwner.h"

namespace Kbd {

CEffectHelper::CEffectHelper(CEngine& engine, int key, bool force) : m_engine(engine), m_key(key) {
    const Project::CProject* project = Project::IProjectOwner::S_GetProject();
    if (!project || (!force && key == engine.m_zoneSelFirst))
        return;
    engine.SetVisualFocus(CEngine::kStatePreview);
    m_copy.reset(project->Clone());
}

CEffectHelper::~CEffectHelper() {
    if (!m_copy)
        return;
    m_engine.RebuildKeyVector(*m_copy);
    m_engine.SetKeyFocused(m_key);
}

void CEffectHelper::Abort() {
    m_copy.reset();
}

} // namespace Kbd
