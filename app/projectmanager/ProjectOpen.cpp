// Opening a project file: the open dialog, the version gates, reading, and the
// checks every opened project goes through before the views see it.
#include "app/projectmanager/ProjectManager.h"

#include "app/core/DialogService.h"
#include "app/core/Registry.h"
#include "app/project/Project.h"
#include "app/project/ProjectFile.h"
#include "app/project/ValidateTakes.h"
#include "app/projectmanager/ProjectHost.h"
#include "lib/foundation/filesystem/FileExtension.h"
#include "lib/foundation/filesystem/FileSystemFix.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/utils.h>

using Project::EFileResult;

namespace {

// The open dialog's wildcard picks both entries by index, while the two loops below walk the whole
// array. A further extension would be accepted by the check and still be missing from the dialog
// until the wildcard names it.
const char* const kProjFileExts[] = {"vsmpproj", "vziproj"};

} // namespace

// Both sides go through CFileExtension, so its comparison alone decides which spellings count as
// the same extension.
bool CProjectManager::IsValidProjFileExt(const wxString& extension) {
    for (const char* known : kProjFileExts)
        if (Quarn::FileSystem::CFileExtension(extension) == Quarn::FileSystem::CFileExtension(known))
            return true;
    return false;
}

void CProjectManager::GetProjFileExts(wxArrayString& extensions) {
    for (const char* known : kProjFileExts)
        extensions.Add(known);
}

// Reads just the header through a file object of its own, so the version is known before m_project
// is touched. The reads run in file order and stop at the first failure. An unopened file, a wrong
// header and an unreadable version all give -1, which the caller passes to the version gate like a
// number.
int32_t CProjectManager::GetFileFormatVersion(const wxString& path) {
    Project::CProjectFile file(path);
    int32_t version = -1;
    if (file.OpenForReading() != EFileResult::kSuccess ||
        file.Read("RUMBEditorProject {") != EFileResult::kSuccess ||
        file.Read("m_fileFormatVersion", version) != EFileResult::kSuccess)
        return -1;
    return version;
}

// The folder is never the starting place itself: it only decides which registry folder the dialog
// starts in.
CProjectManager::EProjManResult CProjectManager::OpenProject(const wxString& folder) {
    const CRegistry& registry = m_host.GetRegistry();
    wxString start =
        m_host.IsTempFolderPath(folder) ? registry.GetDefaultProjectDir() : registry.GetProjectDir();
    if (start.empty())
        start = registry.GetWorkingDir();
    const wxString wildcard =
        wxString::Format("Vesk Sample Project file (*.%s;*.%s)|*.%s;*.%s", kProjFileExts[0], kProjFileExts[1],
                         kProjFileExts[0], kProjFileExts[1]);
    const wxArrayString chosen = Quarn::AppLoops()
                                     .Dialogs(m_host.GetTopWindow())
                                     .ChooseFiles("Open Project..", start, wxString(), wildcard, wxFD_OPEN)
                                     .value_or(wxArrayString());
    // A dialog without an answer and a cancelled one both end as an empty list. The current
    // project is still untouched here, since it is closed only in OpenProjectFile.
    if (chosen.empty())
        return kCancelled;
    return OpenProjectFile(chosen[0]);
}

CProjectManager::EProjManResult CProjectManager::OpenProjectFile(const wxString& path) {
    // The old project is told that it closes; the new one opens only once it is read.
    CreateEmptyProject(kSyncCloseOnly);
    // The views get the whole open as one change set; a failed open replaces
    // the project, and this transaction then ends with it, delivering nothing.
    Project::CScopedAccess access(*m_project, Project::ESyncEvent::kPost);
    m_host.EnableUserInput(false);
    m_host.SetProgress(0);

    if (!IsValidProjFileExt(wxFileName(path).GetExt())) {
        // This early return has to give the input back itself, as the common call further down is
        // not reached.
        m_host.EnableUserInput(true);
        return kNotProjectFile;
    }

    m_lastError = EFileResult::kUnsupportedFormat;
    if (!Quarn::FileSystem::Fix_DoesFileExist(path)) {
        m_lastError = EFileResult::kFileNotFound;
    } else {
        // A refused version stays in m_lastError as the reason shown to the user, and the project
        // is not read at all.
        m_lastError = Project::AcceptFileFormatVersion(GetFileFormatVersion(path));
        if (m_lastError == EFileResult::kSuccess)
            m_lastError = Project_Open(path);
    }
    m_host.SetProgress(5);

    if (m_lastError == EFileResult::kSuccess) {
        // Each step moves the bar within its own slice. Halfway through the slice 10 to 49 the bar
        // stands at 10 + 19 = 29, because 19.5 is truncated.
        VerifyAudioFilePaths({m_host, 5, 9});
        AddAllFilesToCache({m_host, 10, 49});
        AddAllStrokesToCache({m_host, 50, 89});
        Algorithm::CValidateTakes(*m_project, Algorithm::CValidateTakes::EMode::kRemoveExtra);
        VerifySamplePointers({m_host, 93, 94});
        VerifyHighZoneEQ();
        UpdateProjectFileName();
        UpdateProjectDir(m_project->GetName());
        // With both flags set, SaveProject writes under the instrument name instead of going
        // through Save As, and only real modifications count as unsaved changes.
        m_onDisk = true;
        m_saved = true;
    }

    m_host.EnableUserInput(true);
    // The result travels as a plain number and Project_PostOpen takes 0 for success, so kSuccess
    // has to keep the value 0.
    Project_PostOpen(static_cast<int32_t>(m_lastError));
    if (m_lastError != EFileResult::kSuccess) {
        ShowMessage(wxString::Format("Unable to open project file %s: %s.\n\n%s.", path, GetLastErrorString(),
                                     GetLastSuggestionString()),
                    "Open failed", wxOK | wxICON_ERROR);
        return kFailed;
    }
    return kDone;
}

EFileResult CProjectManager::Project_Open(const wxString& path) {
    Project::CProjectFile file(path);
    m_lastError = file.OpenForReading();
    if (m_lastError != EFileResult::kSuccess)
        return m_lastError;
    // The reader makes the relative media paths of the file absolute against the current folder.
    wxSetWorkingDirectory(wxFileName(path).GetPath());
    m_lastError = m_project->ReadFrom(file);
    // The name is the full path, which saving later compares with its target to recognise the
    // project's own file. It is set only after a complete read.
    if (m_lastError == EFileResult::kSuccess)
        m_project->SetName(path);
    return m_lastError;
}

void CProjectManager::Project_PostOpen(int32_t result) {
    Project::CScopedAccess access(*m_project, Project::ESyncEvent::kPost);
    m_project->Focus_Zone_SetFirst();
    if (result != 0)
        NewProject(kSyncCloseAndOpen);
    else
        Project_SyncOpen();
}
