#pragma once

#include "app/project/Project.h"
#include "app/project/ProjectOwner.h"
#include "app/project/UndoHandler.h"

#include <wx/app.h>

#include <memory>

namespace TestSupport {

// Plays the project manager and the view: owns the current project, replaces
// it by a copy when undo restores a state, and hands every change set the
// project delivers to the undo handler first, as the view does.
class CEditor : public Project::IProjectOwner, public Project::IView {
public:
    CEditor() { S_Register(this); }
    ~CEditor() override { S_Register(nullptr); }

    Project::CProject* GetProject() override { return m_project.get(); }
    void SetProject(const Project::CProject& project) override {
        const Project::CSync diff = m_project->GetDiff(project);
        Adopt(std::make_unique<Project::CProject>(project));
        m_project->Sync(diff);
    }
    void Adopt(std::unique_ptr<Project::CProject> project) {
        m_project = std::move(project);
        m_project->View_Attach(this);
    }

    void OnSynchronize(const Project::CProject& project, const Project::CSync& sync) override {
        CUndoHandler::S_Get()->AddUndoPoint(project, sync);
    }
    void OnProjectOpen(const Project::CProject&) override {}
    void OnProjectClose(const Project::CProject&) override {}

    // What the event loop does with the change sets queued on the project.
    static void RunEventLoop() { wxAppConsole::GetInstance()->ProcessPendingEvents(); }

private:
    std::unique_ptr<Project::CProject> m_project;
};

} // namespace TestSupport
