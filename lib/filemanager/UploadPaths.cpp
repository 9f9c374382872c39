#include "lib/filemanager/UploadPaths.h"

#include "lib/filemanager/UtilNames.h"
#include "lib/foundation/filesystem/FileSystemFix.h"
#include "lib/foundation/filesystem/SafeName.h"

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/tokenzr.h>

namespace Quarn::FileManager::Util {

namespace {

bool IsLink(const wxString& path) {
    return wxFileName::Exists(path, wxFILE_EXISTS_SYMLINK | wxFILE_EXISTS_NO_FOLLOW);
}

} // namespace

wxString MakeSubFolderName(const wxString& partitionName, const wxString& bankFolderName) {
    return FileSystem::MakeSafeName(partitionName) + wxString(FileSystem::GetPathSeparator()) +
           FileSystem::MakeSafeName(bankFolderName);
}

bool CreateSubFolder(const wxString& folder, const wxString& subFolder, wxString& path) {
    wxString current = folder;
    for (const wxString& component :
         wxStringTokenize(subFolder, wxString(FileSystem::GetPathSeparator()), wxTOKEN_RET_EMPTY_ALL)) {
        wxString next;
        if (!FileSystem::JoinSafeName(current, component, next) || IsLink(next))
            return false;
        if (!FileSystem::Fix_DoesDirExist(next) && !FileSystem::Fix_CreateDir(next))
            return false;
        current = next;
    }
    path = current;
    return true;
}

bool GetUploadTarget(const wxString& folder, const wxString& recordName, const wxString& extension,
                     bool namesUnique, wxString& target) {
    wxString name = recordName + "." + extension;
    if (wxFileName(name).GetExt().empty())
        name = "Unnamed" + name;
    wxString path;
    if (!FileSystem::JoinSafeName(folder, name, path))
        return false;
    if (!namesUnique && (FileSystem::Fix_DoesFileExist(path) || IsLink(path)))
        path = FileNameAddUniqueness(path);
    if (IsLink(path))
        return false;
    target = path;
    return true;
}

EPrepareFolder PrepareBankUploadFolder(const wxString& target, const FConfirm& confirm) {
    if (IsLink(target))
        return kFolderFailed;
    if (!FileSystem::Fix_DoesDirExist(target))
        return kFolderReady;
    wxDir dir(target);
    wxString first;
    if (!dir.IsOpened())
        return kFolderFailed;
    if (!dir.GetFirst(&first, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN))
        return kFolderReady;
    const wxString question = wxString::Format(
        "All files and subfolders in folder \"%s\" will be overwritten.\n\nDo you wish to continue?", target);
    if (!confirm("Bank Upload", question))
        return kFolderKept;
    return FileSystem::Fix_RemoveDirRecursive(target) ? kFolderReady : kFolderFailed;
}

} // namespace Quarn::FileManager::Util
