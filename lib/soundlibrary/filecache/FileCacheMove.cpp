// Moving the file cache to another base folder: database first, then the data.
#include "lib/foundation/filesystem/FileCollection.h"
#include "lib/foundation/filesystem/FileCopy.h"
#include "lib/foundation/filesystem/FileSystemFix.h"
#include "lib/soundlibrary/filecache/FileCache.h"

namespace Quarn::FileManager {

namespace {

const wxString s_kMoveSep = wxString(FileSystem::GetPathSeparator());

FileSystem::CFolder DataOf(const FileSystem::CFolder& base) {
    return FileSystem::CFolder(base.GetFullPath() + s_kMoveSep + "Data");
}

} // namespace

int CFileCache::SetLocation(const FileSystem::CFolder& folder) {
    std::lock_guard lock(m_mutex);
    if (folder.GetFullPath() == m_baseFolder.GetFullPath())
        return 0;
    FileSystem::CFolder proposed;
    if (!ProposeBaseFolder(folder, proposed) || proposed.GetFullPath() == m_baseFolder.GetFullPath())
        return 5;
    const FileSystem::CFolder data = DataOf(proposed);
    if (!data.DoesExist() && !data.Create())
        return 5;
    m_db->Write();
    if (const int result = MoveCacheFolder(m_baseFolder, proposed); result != 0)
        return result;
    m_baseFolder = proposed;
    m_dataFolder = data;
    ResetFilePtr();
    CreateDB();
    return 0;
}

int CFileCache::MoveCacheFolder(const FileSystem::CFolder& from, const FileSystem::CFolder& to) {
    std::lock_guard lock(m_mutex);
    const wxString db = m_db->GetFileName();
    const wxString name = FileSystem::CFile(db).GetFullName();
    if (!FileSystem::CopyFileSafely(db, to.GetFullPath() + s_kMoveSep + name, true))
        return 6;
    FileSystem::Fix_RemoveFile(db);
    if (const int result = MoveDataFolder(DataOf(from), DataOf(to)); result != 0)
        return result;
    FileSystem::Fix_RemoveDir(from.GetFullPath());
    return 0;
}

int CFileCache::MoveDataFolder(const FileSystem::CFolder& from, const FileSystem::CFolder& to) {
    FileSystem::CFileCollection files;
    files.AddFolder(from, FileSystem::CFileCollection::ESubFolderSearch_None);
    for (const FileSystem::CFile& file : files)
        if (S_IsCachedKind(file.GetExtension().GetString()) &&
            !FileSystem::CopyFileSafely(file.GetFullPath(),
                                        to.GetFullPath() + s_kMoveSep + file.GetFullName(), true))
            return 6;
    for (const FileSystem::CFile& file : files)
        if (S_IsCachedKind(file.GetExtension().GetString()) &&
            !FileSystem::Fix_RemoveFile(file.GetFullPath()))
            return 7;
    FileSystem::Fix_RemoveDir(from.GetFullPath());
    return 0;
}

} // namespace Quarn::FileManager
