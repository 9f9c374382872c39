// Saving a project: under its instrument name, through the save dialog, the
// quick save into the run's temporary folder, the question before a changed
// project is closed, and closing.
#include "app/projectmanager/ProjectManager.h"

#include "app/core/DialogService.h"
#include "app/core/Registry.h"
#include "app/project/Project.h"
#include "app/project/ProjectFile.h"
#include "app/projectmanager/Consolidation.h"
#include "app/projectmanager/NameCheck.h"
#include "app/projectmanager/ProjectHost.h"
#include "app/projectmanager/SaveFailure.h"
#include "lib/foundation/filesystem/FileSystemFix.h"
#include "lib/foundation/filesystem/SafeName.h"
#include "lib/protocol/filetransfer/FileSpec.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/utils.h>

using Project::EFileResult;

namespace {

// The name the user chose as the project's files and the instrument take it: said when it changes.
wxString ToKeptName(const wxString& chosen, wxWindow* parent) {
    const wxString kept = S_GetKeptName(chosen);
    if (kept != chosen)
        Quarn::AppLoops()
            .Dialogs(parent)
            .MessageBox(wxString::Format("The project and its sample are named \"%s\": names on the "
                                         "instrument hold up to %d plain ASCII characters, so accents are "
                                         "dropped, other letters and signs become \"_\" and a longer name "
                                         "is cut.",
                                         kept, static_cast<int>(Dufa::Protocol::FileTransfer::kNameSize - 1)),
                        "Project Name Changed", wxOK | wxICON_INFORMATION)
            .value_or(Quarn::SafeAnswer(wxOK | wxICON_INFORMATION));
    return kept;
}

} // namespace

wxString CProjectManager::GetInstrumentName() const {
    return m_project->Get(Project::EParamGlobal::m_name).GetText();
}

wxString CProjectManager::GetNamedProjectPath(const wxString& folder, const wxString& name) {
    wxString path;
    Quarn::FileSystem::JoinSafeName(folder, name + "." + GetMainProjFileExt(), path);
    return path;
}

bool CProjectManager::IsOwnProjectFile(const wxString& path) const {
    return m_onDisk && wxFileName(path).SameAs(wxFileName(m_project->GetName()));
}

bool CProjectManager::IsProjectAndSampleNameMatch() const {
    return Quarn::FileSystem::MakeSafeName(GetInstrumentName()) == wxFileName(m_project->GetName()).GetName();
}

bool CProjectManager::IsProjectDefaultName() const {
    return GetInstrumentName() == Project::kDefaultInstrumentName;
}

wxString CProjectManager::GetQuickSaveDir() const {
    return m_host.GetTempFolderPath();
}

wxString CProjectManager::GetProjectDataFilesDir() const {
    const wxFileName file(m_project->GetName());
    return file.GetPathWithSep() + file.GetName() + GetEncodeDirSuffix() + wxFileName::GetPathSeparator();
}

wxString CProjectManager::Media_GetDir() const {
    wxArrayString dirs;
    if (m_project->Media_GetDirs(dirs) > 0)
        return dirs[0];
    return wxFileName(m_project->GetName()).GetPath(wxPATH_GET_VOLUME);
}

wxDateTime CProjectManager::GetProjectFileModifyDate() const {
    // A project without a file still has a name, which may meet a file of that name by chance.
    if (!m_onDisk)
        return wxDateTime();
    return Quarn::FileSystem::Fix_GetModificationTime(m_project->GetName());
}

CProjectManager::EProjManResult CProjectManager::SaveProject(const wxString& folder,
                                                             EConsolidate consolidate) {
    if (!m_saved || !m_onDisk)
        return SaveProjectAs(folder, consolidate);
    return SaveNamedProjectFile(
        GetNamedProjectPath(m_host.GetRegistry().GetProjectDir(), GetInstrumentName()), consolidate);
}

CProjectManager::EProjManResult CProjectManager::SaveNamedProjectFile(const wxString& path,
                                                                      EConsolidate consolidate) {
    // A file of that name that is not this project's own is replaced only when the user says so.
    if (m_host.IsTempFolderPath(path) || IsOwnProjectFile(path) ||
        !Quarn::FileSystem::Fix_DoesFileExist(path))
        return SaveProjectFile(path, kOverwrite, consolidate);
    const int answer =
        ShowMessage(wxString::Format("The project %s already exist.\n\nDo you want to overwrite?", path),
                    "Overwrite project", wxYES_NO | wxICON_QUESTION);
    if (answer == wxYES)
        return SaveProjectFile(path, kOverwrite, consolidate);
    return SaveProjectAs(m_host.GetRegistry().GetProjectDir(), consolidate);
}

CProjectManager::EProjManResult CProjectManager::SaveProjectAs(const wxString& folder,
                                                               EConsolidate consolidate) {
    const CRegistry& registry = m_host.GetRegistry();
    wxString proposedDir = m_saved ? registry.GetProjectDir() : registry.GetDefaultProjectDir();
    if (!m_saved && proposedDir.empty())
        proposedDir = folder;
    const wxString ext = GetMainProjFileExt();
    const bool consolidating = consolidate == kConsolidateAll;
    bool createTopDir = false;
    const wxString chosen =
        Quarn::AppLoops()
            .Dialogs(m_host.GetTopWindow())
            .ChooseSaveFile(consolidating ? "Consolidate Project.." : "Save As..", proposedDir,
                            Quarn::FileSystem::MakeSafeName(GetInstrumentName() + "." + ext),
                            wxString::Format("Vesk Sample Project file (*.%s)|*.%s", ext, ext), wxFD_SAVE,
                            "Create Project Folder", createTopDir)
            .value_or(wxString());
    if (chosen.empty())
        return kCancelled;

    const wxFileName chosenName(chosen);
    // A typed name without the extension, or with another one, keeps all it holds.
    const wxString name = ToKeptName(
        chosenName.GetExt() == ext ? chosenName.GetName() : chosenName.GetFullName(), m_host.GetTopWindow());
    wxString dir = chosenName.GetPath();
    if (createTopDir) {
        dir += wxFileName::GetPathSeparator() + name;
        int error = 0;
        if (!Quarn::FileSystem::Fix_CreateDir(dir, error)) {
            ShowSaveFailure("Unable to create the project folder " + dir, error,
                            Project::CProjectFile::GetSuggestionString(EFileResult::kWriteError), dir);
            return kFailed;
        }
    }
    const wxString path = dir + wxFileName::GetPathSeparator() + name + "." + ext;

    // The chooser asks nothing itself (its own question would be one the program's end cannot
    // answer); another file at the path, typed or folded, is replaced only when the user says so.
    if (!IsOwnProjectFile(path) && Quarn::FileSystem::Fix_DoesFileExist(path) &&
        ShowMessage(wxString::Format("The project %s already exist.\n\nDo you want to overwrite?", path),
                    "Overwrite project", wxYES_NO | wxICON_QUESTION) != wxYES)
        return kCancelled;
    return SaveProjectFile(path, kOverwrite, consolidate);
}

CProjectManager::EProjManResult CProjectManager::SaveProjectAs(const wxString& folder, const wxString& name) {
    if (!m_onDisk) {
        m_project->Set(Project::EParamGlobal::m_name, Project::SValue(name));
        return SaveProjectAs(folder, kConsolidateTemp);
    }
    return SaveProjectFile(GetNamedProjectPath(wxFileName(m_project->GetName()).GetPath(), name), kOverwrite,
                           kConsolidateTemp);
}

CProjectManager::EProjManResult
CProjectManager::SaveProjectFile(const wxString& requested, EOverwrite overwrite, EConsolidate consolidate) {
    // Projects are always written in the main format.
    wxString path = requested;
    if (wxFileName(path).GetExt() == "vziproj")
        path.Replace(".vziproj", "." + GetMainProjFileExt());

    const wxString folder = wxFileName(path).GetPath();
    const bool temporary = m_host.IsTempFolderPath(folder);
    // The project is written only once everything it points to lies beside it.
    CConsolidation changes;
    if (!temporary) {
        switch (Consolidate(folder, consolidate == kConsolidateAll, changes)) {
        case kCopyFailed:
        case kTakeMissing:
            return kFailed;
        case kReplaceRefused:
            return kCancelled;
        default:
            break;
        }
    }

    if (Project_Save(path, overwrite) != EFileResult::kSuccess) {
        // A failed save changes nothing: the media files point where they did before it.
        changes.Undo(*m_project);
        // The file is named with the reason the system gave.
        const bool reasoned = !SaveFailure::Reason(m_lastSystemError, path).empty();
        ShowSaveFailure(reasoned ? GetLastErrorString() + " " + path : GetLastErrorString(),
                        m_lastSystemError, GetLastSuggestionString(), path);
        return kFailed;
    }
    UpdateProjectFileName();
    m_onDisk = true;
    if (!temporary)
        m_saved = true;
    UpdateProjectDir(path);
    if (!temporary)
        m_host.AddFileToHistory(path);
    return kDone;
}

EFileResult CProjectManager::Project_Save(const wxString& path, EOverwrite overwrite) {
    Project::CProjectFile file(path);
    const EFileResult opened = file.OpenForWriting(overwrite == kOverwrite);
    m_lastSystemError = file.GetSystemError();
    if (opened != EFileResult::kSuccess) {
        m_lastError = EFileResult::kOpenFailed;
        return opened;
    }
    // Media paths are written relative to the project file's folder.
    wxSetWorkingDirectory(wxFileName(path).GetPath());
    NoteEdits();
    m_lastError = m_project->WriteTo(file);
    // The file replaces the previous one only when all of it was written.
    const EFileResult stored = file.Close();
    m_lastSystemError = file.GetSystemError();
    if (m_lastError == EFileResult::kSuccess)
        m_lastError = stored;
    // A failed write leaves the state that was saved before as the saved one.
    if (m_lastError == EFileResult::kSuccess) {
        m_project->SetName(path);
        m_savedState = m_state;
    }
    return m_lastError;
}

CProjectManager::EProjManResult CProjectManager::SaveProjectQuick() {
    if (m_onDisk && IsProjectAndSampleNameMatch())
        return SaveProjectFile(m_project->GetName(), kOverwrite, kConsolidateTemp);
    const wxString folder = m_saved ? m_host.GetRegistry().GetProjectDir() : GetQuickSaveDir();
    return SaveNamedProjectFile(GetNamedProjectPath(folder, GetInstrumentName()), kConsolidateTemp);
}

bool CProjectManager::IsProjectModified() const {
    return m_project && (m_state != m_savedState || m_project->Modify_HasChanged());
}

bool CProjectManager::HasUnsavedChanges() const {
    return IsProjectModified() || (m_project && m_onDisk && !m_saved);
}

CProjectManager::EProjManResult CProjectManager::SaveProjectIfChanged(const wxString& folder) {
    if (!HasUnsavedChanges())
        return kNothingSaved;
    const bool temporarilySaved = m_onDisk && !m_saved;

    wxString message;
    wxString caption = "Save Project";
    if (m_saved) {
        caption = "Save Changes";
        message = wxString::Format("The project %s has changed.\n\nDo you want to save the changes?",
                                   m_project->GetName());
    } else {
        const wxString name =
            temporarilySaved ? wxFileName(m_project->GetName()).GetName() : GetInstrumentName();
        message = wxString::Format("The project %s has not been saved yet.\n\nDo you want to save?", name);
    }
    switch (ShowMessage(message, caption, wxYES_NO | wxCANCEL | wxICON_QUESTION)) {
    case wxYES:
        return SaveProject(folder, kConsolidateTemp);
    case wxNO:
        return kNothingSaved;
    default:
        return kCancelled;
    }
}

CProjectManager::EProjManResult CProjectManager::CloseProject(EProjCloseMode mode) {
    wxSetWorkingDirectory(wxFileName(m_host.GetRegistry().GetWorkingDir()).GetPath());
    if (mode == kCloseAndNew)
        CreateEmptyProject(kSyncCloseAndOpen);
    return kDone;
}
