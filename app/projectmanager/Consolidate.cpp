// Consolidation: copying a project's media files into the "Media" folder next
// to its project file and pointing the project at the copies.
#include "app/projectmanager/ProjectManager.h"

#include "app/core/Registry.h"
#include "app/project/Project.h"
#include "app/projectmanager/ProjectHost.h"
#include "lib/foundation/filesystem/FileCopy.h"
#include "lib/foundation/filesystem/FileSystemFix.h"

#include <wx/filename.h>

using Quarn::FileSystem::Fix_DoesFileExist;

wxString CProjectManager::GetConsolidateDir(const wxString& folder) {
    return folder + wxFileName::GetPathSeparator() + "Media";
}

bool CProjectManager::IsConsolidatePath(const wxString& path) const {
    return wxFileName(path).GetPath() == GetConsolidateDir(wxFileName(m_project->GetName()).GetPath());
}

bool CProjectManager::IsProjectConsolidated() const {
    if (!m_saved)
        return false;
    const wxString mediaDir = GetConsolidateDir(wxFileName(m_project->GetName()).GetPath());
    for (auto media = m_project->Media_CBegin(); media != m_project->Media_CEnd(); ++media)
        if ((*media)->GetFullName() != mediaDir + wxFileName::GetPathSeparator() + (*media)->GetName())
            return false;
    return true;
}

CProjectManager::EProjManResult CProjectManager::ConsolidateProject() {
    return SaveProject(m_host.GetRegistry().GetProjectDir(), kConsolidateAll);
}

int32_t CProjectManager::Consolidate(const wxString& folder, bool all) {
    const wxString mediaDir = GetConsolidateDir(folder);
    int32_t result = 0;
    for (auto it = m_project->MediaFile_Begin(); it != m_project->MediaFile_End(); ++it) {
        Project::CMediaFile& media = **it;
        const wxString source = media.GetFullName();
        if (all || m_host.IsTempFolderPath(source)) {
            if (!Fix_DoesFileExist(source)) {
                result = 2;
            } else {
                const wxString target =
                    mediaDir + wxFileName::GetPathSeparator() + wxFileName(source).GetFullName();
                if (!Quarn::FileSystem::Fix_DoesDirExist(mediaDir))
                    Quarn::FileSystem::Fix_CreateDir(mediaDir);
                if (!Fix_DoesFileExist(target)) {
                    if (Quarn::FileSystem::CopyFileSafely(source, target, false))
                        media.SetFullName(target);
                } else if (target != source) {
                    // A file of that name is taken over only when it holds the same audio.
                    if (Quarn::FileSystem::HaveSameContents(source, target)) {
                        media.SetFullName(target);
                    } else if (ShowMessage(
                                   wxString::Format(
                                       "The media file %s already exist.\n\nDo you want to overwrite?",
                                       target),
                                   "Overwrite file", wxYES_NO | wxICON_QUESTION) == wxYES &&
                               Quarn::FileSystem::CopyFileSafely(source, target, true)) {
                        media.SetFullName(target);
                    }
                }
            }
        }
        m_project->Sync_All();
    }
    return result;
}
