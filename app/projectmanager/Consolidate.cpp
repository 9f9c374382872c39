// Consolidation: copying a project's media files into the "Media" folder next
// to its project file and pointing the project at the copies.
#include "app/projectmanager/ProjectManager.h"

#include "app/core/Registry.h"
#include "app/project/Project.h"
#include "app/project/ProjectFile.h"
#include "app/projectmanager/Consolidation.h"
#include "app/projectmanager/ProjectHost.h"
#include "lib/foundation/filesystem/FileCopy.h"
#include "lib/foundation/filesystem/FileSystemFix.h"

#include <wx/filename.h>

#include <map>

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

namespace {

const char* const kTakeMissingAdvice =
    "Your changes are kept. Please put the file back, or remove its take from the project, and try again";

// "<name> (<n>).<ext>" in the folder, for the n-th source of that name.
wxString NumberedName(const wxString& folder, const wxFileName& source, int number) {
    wxString name = wxString::Format("%s (%d)", source.GetName(), number);
    if (source.HasExt())
        name += "." + source.GetExt();
    return folder + wxFileName::GetPathSeparator() + name;
}

// Where the source goes in "Media", whose files are given by the source each holds.
wxString ConsolidateTarget(const wxString& mediaDir, const wxString& source,
                           const std::map<wxString, wxString>& holders) {
    const wxString target = mediaDir + wxFileName::GetPathSeparator() + wxFileName(source).GetFullName();
    const auto held = holders.find(target);
    if (held == holders.end() || held->second == source)
        return target;
    // Each source keeps a file of its own: the next free name, neither held nor on disk.
    for (int number = 2;; ++number) {
        const wxString numbered = NumberedName(mediaDir, wxFileName(source), number);
        if (holders.count(numbered) == 0 && !Fix_DoesFileExist(numbered))
            return numbered;
    }
}

} // namespace

CProjectManager::EConsolidated CProjectManager::Consolidate(const wxString& folder, bool all,
                                                            CConsolidation& changes) {
    const wxString mediaDir = GetConsolidateDir(folder);
    // The files of "Media" by the source each holds: those the project already points at, and
    // then this consolidation's.
    std::map<wxString, wxString> holders;
    for (auto media = m_project->Media_CBegin(); media != m_project->Media_CEnd(); ++media) {
        const wxString& path = (*media)->GetFullName();
        // A take that the temporary folder no longer holds cannot be saved by any means.
        if (m_host.IsTempFolderPath(path) && !Fix_DoesFileExist(path)) {
            ShowSaveFailure(wxString::Format("The media file %s is missing from the temporary folder", path),
                            0, kTakeMissingAdvice, path);
            return kTakeMissing;
        }
        if (wxFileName(path).GetPath() == mediaDir)
            holders.emplace(path, path);
    }
    const auto undo = [&](EConsolidated result) {
        changes.Undo(*m_project);
        return result;
    };
    EConsolidated result = kConsolidated;
    for (auto it = m_project->MediaFile_Begin(); it != m_project->MediaFile_End(); ++it) {
        Project::CMediaFile& media = **it;
        const wxString source = media.GetFullName();
        const bool temporary = m_host.IsTempFolderPath(source);
        if (!all && !temporary)
            continue;
        if (!Fix_DoesFileExist(source)) {
            result = kSourceMissing;
            continue;
        }
        const wxString target = ConsolidateTarget(mediaDir, source, holders);
        const auto copyFailed = [&](int error) {
            ShowSaveFailure(wxString::Format("Unable to copy the media file %s to %s", source, target), error,
                            Project::CProjectFile::GetSuggestionString(Project::EFileResult::kWriteError),
                            target);
            return undo(kCopyFailed);
        };
        const bool madeFolder = !Quarn::FileSystem::Fix_DoesDirExist(mediaDir);
        int error = 0;
        if (!Quarn::FileSystem::Fix_CreateDir(mediaDir, error))
            return copyFailed(error);
        if (madeFolder)
            changes.MadeFolder(mediaDir);
        const auto relink = [&] {
            changes.Relinked(media, source);
            media.SetFullName(target);
            holders[target] = source;
        };
        const auto copyTo = [&](bool replace) {
            if (!Quarn::FileSystem::CopyFileSafely(source, target, replace, &error))
                return false;
            relink();
            return true;
        };
        if (!Fix_DoesFileExist(target)) {
            if (!copyTo(false))
                return copyFailed(error);
            changes.Copied(target);
        } else if (target != source) {
            // A file that was there before is taken over only when it holds the same audio.
            if (Quarn::FileSystem::HaveSameContents(source, target)) {
                relink();
            } else if (ShowMessage(
                           wxString::Format("The media file %s already exist.\n\nDo you want to overwrite?",
                                            target),
                           "Overwrite file", wxYES_NO | wxICON_QUESTION) == wxYES) {
                if (!copyTo(true))
                    return copyFailed(error);
            } else if (temporary) {
                return undo(kReplaceRefused);
            }
        }
    }
    // The views are told, and paint again, also when nothing needed a copy.
    m_project->Sync_All();
    return result;
}
