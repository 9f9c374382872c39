#pragma once

#include <memory>

namespace Project {
class CProject;
}

namespace Kbd {

class CEngine;

// One preview of a drag-and-drop action: made active, it switches the engine
// to its preview state and holds a copy of the current project for the action
// to change; when it goes, the preview state is rebuilt from the copy. An
// inactive or aborted helper does nothing.
class CEffectHelper {
public:
    // Active when forced or when the key is not the first root of the
    // zone-selection preview, and only while there is a current project.
    CEffectHelper(CEngine& engine, int key, bool force);
    ~CEffectHelper();
    CEffectHelper(const CEffectHelper&) = delete;
    CEffectHelper& operator=(const CEffectHelper&) = delete;

    bool IsActive() const { return m_copy != nullptr; }
    // The copy the action changes; only while active.
    Project::CProject& GetProject() { return *m_copy; }
    void Abort();

private:
    CEngine& m_engine;
    std::unique_ptr<Project::CProject> m_copy;
    int m_key;
};

} // namespace Kbd
