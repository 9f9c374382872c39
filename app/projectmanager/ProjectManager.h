#pragma once

#include "app/project/FileResult.h"
#include "app/project/Interfaces.h"
#include "app/project/ProjectOwner.h"
#include "app/projectmanager/WeightedProgress.h"

#include <wx/arrstr.h>
#include <wx/datetime.h>
#include <wx/string.h>

#include <cstdint>
#include <memory>

namespace Project {
class CProject;
}

class CConsolidation;
class IProjectHost;

// The one owner of the current project for the whole run of the program. It
// replaces the project on new, open, close, failed open and undo, checks and
// repairs every opened project, writes it (always through a temporary file
// renamed over the target), consolidates its media files into a "Media"
// folder and gives new projects their names. It is a view and the
// project-manager observer of its own project. Main thread only.
class CProjectManager : public Project::IView, public Project::IProjMan, public Project::IProjectOwner {
public:
    // Which of the old and the new project are told that they close and open.
    enum EProjSync : int32_t { kSyncCloseAndOpen = 0, kSyncCloseOnly = 1, kSyncNone = 2 };
    enum EProjManResult : int32_t {
        kDone = 0,
        kNothingSaved = 1, // nothing was saved and the caller may go on
        kCancelled = 2,
        kFailed = 3, // the user has been shown a message
        kNotProjectFile = 4,
    };
    enum EConsolidate : int32_t { kConsolidateAll = 0, kConsolidateTemp = 1 };
    enum EOverwrite : int32_t { kOverwrite = 0, kNoOverwrite = 1 };
    enum EProjCloseMode : int32_t { kCloseOnly = 0, kCloseAndNew = 1 };

    static constexpr const char* s_kDefName = Project::kDefaultProjectName;

    // The view receives the project's notifications; the host is not owned either.
    CProjectManager(Project::IView* view, IProjectHost& host);
    ~CProjectManager() override;
    CProjectManager(const CProjectManager&) = delete;
    CProjectManager& operator=(const CProjectManager&) = delete;

    // Valid only while the manager exists.
    static CProjectManager* S_Get() { return s_self; }

    Project::CProject* GetProject() override { return m_project.get(); }
    const Project::CProject& GetProjectRef() const { return *m_project; }
    Project::CProject& GetProjectRef() { return *m_project; }
    // The full path of the project file once there is one.
    wxString GetProjectName() const;

    // ---- Creating and opening ----
    void NewProject(EProjSync sync);
    void CreateEmptyProject(EProjSync sync);
    EProjManResult OpenProject(const wxString& folder);
    EProjManResult OpenProjectFile(const wxString& path);
    // The version a project file declares in its first two lines, or -1.
    static int32_t GetFileFormatVersion(const wxString& path);
    static bool IsValidProjFileExt(const wxString& extension);
    static void GetProjFileExts(wxArrayString& extensions);
    static wxString GetMainProjFileExt() { return "vsmpproj"; }
    // The views get the difference between the two as one change set. The copy is a state of its
    // own, never the one saved.
    void SetProject(const Project::CProject& project) override;
    // Undo and redo: SetProject, the copy being that state again.
    void RestoreProject(const Project::CProject& project, Project::StateId state) override;
    Project::StateId GetStateId() override;
    void UpdateProjectFileName();
    void UpdateProjectDir(const wxString& path);
    wxString GetLastErrorString() const;
    wxString GetLastSuggestionString() const;

    // ---- Saving, consolidating and closing ----
    EProjManResult SaveProject(const wxString& folder, EConsolidate consolidate);
    EProjManResult SaveProjectAs(const wxString& folder, EConsolidate consolidate);
    // Without a project file yet: the project takes the name and the save dialog opens in the
    // folder. Otherwise the project is written as "<name>.vsmpproj" beside its current file,
    // replacing a file of that name.
    EProjManResult SaveProjectAs(const wxString& folder, const wxString& name);
    EProjManResult SaveProjectFile(const wxString& path, EOverwrite overwrite, EConsolidate consolidate);
    Project::EFileResult Project_Save(const wxString& path, EOverwrite overwrite);
    EProjManResult SaveProjectQuick();
    EProjManResult SaveProjectIfChanged(const wxString& folder);
    // The project differs from what it last read or wrote: an edit since, or a state that undo
    // or redo brought back other than that one. The one answer of every question about changes.
    bool IsProjectModified() const;
    // Modified, or only saved where the program keeps unsaved work: what SaveProjectIfChanged
    // asks about.
    bool HasUnsavedChanges() const;
    EProjManResult ConsolidateProject();
    // What Consolidate did. A missing source keeps its path and the save goes on. A take that the
    // temporary folder no longer holds, a copy that failed (their message shown) or a replacement
    // refused for a take that only the temporary folder holds leaves every media file on the path
    // it had, and the save must not go on: no project file may point into a folder that goes away
    // with the program. What it changed is noted in `changes`, for a later step that fails.
    enum EConsolidated : int32_t {
        kConsolidated = 0,
        kSourceMissing = 2,
        kCopyFailed = 3,
        kReplaceRefused = 4,
        kTakeMissing = 5,
    };
    EConsolidated Consolidate(const wxString& folder, bool all, CConsolidation& changes);
    static wxString GetConsolidateDir(const wxString& folder);
    bool IsConsolidatePath(const wxString& path) const;
    bool IsProjectConsolidated() const;
    EProjManResult CloseProject(EProjCloseMode mode);

    bool IsProjectSaved() const { return m_saved; }
    bool IsProjectOnDisk() const { return m_onDisk; }
    bool IsProjectAndSampleNameMatch() const;
    bool IsProjectDefaultName() const;
    wxString GetQuickSaveDir() const;
    // The folder for generated sample files: "<project folder>/<project file name> encoded/".
    wxString GetProjectDataFilesDir() const;
    static wxString GetEncodeDirSuffix() { return " encoded"; }
    // The first folder of the media files, or without media files the project file's folder.
    wxString Media_GetDir() const;
    // The modification time of the project file; not valid while the project has no file.
    wxDateTime GetProjectFileModifyDate() const;

    // ---- Naming ----
    void VerifyProjectName();
    void SetProjectName_Checked(const wxString& folder, const wxString& name);
    void SetProjectNameFromMedia();

    // ---- Project::IView and Project::IProjMan ----
    void OnSynchronize(const Project::CProject& project, const Project::CSync& sync) override;
    void OnProjectOpen(const Project::CProject& project) override;
    void OnProjectClose(const Project::CProject& project) override;
    void OnMediaAdd(int mediaId) override;
    void OnStrokeAdd(int strokeId) override;
    void OnStrokeRemove(int strokeId) override;

    // ---- The steps of opening ----
    // Tells the project it opens, or closes, when it was not yet told so.
    void Project_SyncOpen();
    void Project_SyncClose();
    // Before another project is read into this one: the current one closes.
    void Project_PreOpen() { Project_SyncClose(); }
    Project::EFileResult Project_Open(const wxString& path);
    void Project_PostOpen(int32_t result);
    void VerifyAudioFilePaths(const CWeightedProgress& slice);
    void AddAllFilesToCache(const CWeightedProgress& slice);
    void AddAllStrokesToCache(const CWeightedProgress& slice);
    void VerifySamplePointers(const CWeightedProgress& slice);
    // At most one enabled take (velocity layer) per zone; the first in the zone's order stays.
    void VerifyVelocityLevels(const CWeightedProgress& slice);
    void VerifyHighZoneEQ();

private:
    static CProjectManager* s_self;

    // Writes the project to a file named after it, asking first when another file of that name is there.
    EProjManResult SaveNamedProjectFile(const wxString& path, EConsolidate consolidate);
    // The folder's project file of that name: "<name>.vsmpproj" made safe.
    static wxString GetNamedProjectPath(const wxString& folder, const wxString& name);
    wxString GetInstrumentName() const;
    bool IsOwnProjectFile(const wxString& path) const;
    int ShowMessage(const wxString& message, const wxString& caption, long style) const;
    // The "Save project" box: what could not be written at the place (a file or folder), why (from
    // the system's error number) and what to do, the fallback advice when the number tells nothing
    // more.
    void ShowSaveFailure(const wxString& what, int error, const wxString& advice,
                         const wxString& place) const;
    // Replaces the project by a copy of the given one in the state given.
    void ReplaceProject(const Project::CProject& project, Project::StateId state);
    // The edits made since the last call make a new state: the changed flags of the model only
    // tell what happened since, so no copy of the project carries an answer of its own.
    void NoteEdits();
    Project::StateId NewStateId() { return ++m_lastState; }

    std::unique_ptr<Project::CProject> m_project;
    Project::IView* m_view;
    IProjectHost& m_host;
    bool m_onDisk = false;
    bool m_saved = false;
    Project::EFileResult m_lastError = Project::EFileResult::kSuccess;
    // The system's error number of the last failed write, 0 when none is known.
    int m_lastSystemError = 0;
    bool m_openNotified = false;
    // The state the project holds, the state last read or written, and the last identity given.
    Project::StateId m_state = Project::kUnsavedState;
    Project::StateId m_savedState = Project::kUnsavedState;
    Project::StateId m_lastState = Project::kUnsavedState;
};
