#pragma once

#include <cstdint>

namespace Project {

class CProject;

// The name of a project that has no file yet.
inline constexpr char kDefaultProjectName[] = "Untitled";

// Which state of the project the owner holds. Every edit makes a new state; undo and redo bring
// an earlier one back with the identity it had, so the owner can tell whether the project is the
// state it last wrote. A state the owner never wrote may carry kUnsavedState.
using StateId = uint64_t;
inline constexpr StateId kUnsavedState = 0;

// The one owner of the current project (the project manager). Undo, the zone
// clipboard and the pitch helpers reach the current project through it; the
// owner registers itself while it exists.
class IProjectOwner {
public:
    virtual ~IProjectOwner() = default;

    // The current project; never null while an owner is registered.
    virtual CProject* GetProject() = 0;
    // Replaces the current project by a copy of the given one and delivers the
    // difference between the two to the views as one change set.
    virtual void SetProject(const CProject& project) = 0;

    // The state the current project holds, after the edits made since it was last asked.
    virtual StateId GetStateId() { return kUnsavedState; }
    // Undo and redo: SetProject, the copy being the state given.
    virtual void RestoreProject(const CProject& project, StateId /*state*/) { SetProject(project); }

    // The registered owner, or null.
    static IProjectOwner* S_Get() { return s_owner; }
    // The current project of the registered owner, or null.
    static CProject* S_GetProject() { return s_owner ? s_owner->GetProject() : nullptr; }
    static void S_Register(IProjectOwner* owner) { s_owner = owner; }

private:
    static inline IProjectOwner* s_owner = nullptr;
};

} // namespace Project
