// Consolidation: copying a project's media files into the "Media" folder next
// to its project file and pointing the project at the copies.
#include "app/projectmanager/ProjectManager.h"

#include "app/core/Registry.h"
#include "app/project/Project.h"
#include "app/project/ProjectFile.h"
#include "app/projectmanager/ProjectHost.h"
#include "lib/foundation/filesystem/FileCopy.h"
#include "lib/foundation/filesystem/FileSystemFix.h"

#include <wx/filename.h>

#include <utility>
#include <vector>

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

CProjectManager::EConsolidated CProjectManager::Consolidate(const wxString& folder, bool all) {
    const wxString mediaDir = GetConsolidateDir(folder);
    // What this call changed, undone when a later file cannot follow.
    std::vector<std::pair<Project::CMediaFile*, wxString>> relinked;
    std::vector<wxString> copies;
    const auto undo = [&](EConsolidated result) {
        for (const auto& [media, path] : relinked)
            media->SetFullName(path);
        for (const wxString& copy : copies)
            Quarn::FileSystem::Fix_RemoveFile(copy);
        m_project->Sync_All();
        return result;
    };
    EConsolidated result = kConsolidated;
    for (auto it = m_project->MediaFile_Begin(); it != m_project->MediaFile_End(); ++it) {
        Project::CMediaFile& media = **it;
        const wxString source = media.GetFullName();
        const bool temporary = m_host.IsTempFolderPath(source);
        if (all || temporary) {
            if (!Fix_DoesFileExist(source)) {
                result = kSourceMissing;
            } else {
                const wxString target =
                    mediaDir + wxFileName::GetPathSeparator() + wxFileName(source).GetFullName();
                const auto copyFailed = [&](int error) {
                    ShowSaveFailure(
                        wxString::Format("Unable to copy the media file %s to %s", source, target), error,
                        Project::CProjectFile::GetSuggestionString(Project::EFileResult::kWriteError));
                    return undo(kCopyFailed);
                };
                int error = 0;
                if (!Quarn::FileSystem::Fix_CreateDir(mediaDir, error))
                    return copyFailed(error);
                const auto copyTo = [&](bool replace) {
                    if (!Quarn::FileSystem::CopyFileSafely(source, target, replace, &error))
                        return false;
                    relinked.emplace_back(&media, source);
                    media.SetFullName(target);
                    return true;
                };
                if (!Fix_DoesFileExist(target)) {
                    if (!copyTo(false))
                        return copyFailed(error);
                    copies.push_back(target);
                } else if (target != source) {
                    // A file of that name is taken over only when it holds the same audio.
                    if (Quarn::FileSystem::HaveSameContents(source, target)) {
                        relinked.emplace_back(&media, source);
                        media.SetFullName(target);
                    } else if (ShowMessage(
                                   wxString::Format(
                                       "The media file %s already exist.\n\nDo you want to overwrite?",
                                       target),
                                   "Overwrite file", wxYES_NO | wxICON_QUESTION) == wxYES) {
                        if (!copyTo(true))
                            return copyFailed(error);
                    } else if (temporary) {
                        return undo(kReplaceRefused);
                    }
                }
            }
        }
        m_project->Sync_All();
    }
    return result;
}
