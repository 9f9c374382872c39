/*
 * Renames a folder inside an unpacked backup, looking at the disk first to tell a missing source
 * from a name already taken.
 */
#include "lib/product/BackupFolders.h"

#include "lib/foundation/filesystem/FileSystemFix.h"

namespace Quarn::Product {

namespace {

wxString Join(const FileSystem::CFolder& folder, const wxString& name) {
    wxString path = folder.GetFullPath();
    if (!path.EndsWith(wxString(FileSystem::GetPathSeparator())))
        path += FileSystem::GetPathSeparator();
    return path + name;
}

} // namespace

bool S_RenameBackupFolder(const FileSystem::CFolder& backup, const wxString& oldName,
                          const wxString& newName) {
    const wxString oldPath = Join(backup, oldName);
    // Repeating a rename that went through also ends here with true, since the old name is then
    // gone.
    if (!FileSystem::Fix_DoesDirExist(oldPath))
        return true;
    const wxString newPath = Join(backup, newName);
    // This test has to come before the rename, which is not relied on to refuse an existing
    // target.
    if (FileSystem::Fix_DoesFileExist(newPath) || FileSystem::Fix_DoesDirExist(newPath))
        return false;
    return FileSystem::Fix_RenameFile(oldPath, newPath);
}

} // namespace Quarn::Product
