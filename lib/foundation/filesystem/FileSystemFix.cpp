#include "lib/foundation/filesystem/FileSystemFix.h"

#include "lib/foundation/filesystem/PathCompare.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/utils.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>

namespace Quarn::FileSystem {

namespace {

// The path as the file system's bytes, read back as 8-bit characters: a second
// spelling of a name whose characters the file system stores differently. Empty
// when it spells the same as the original, so callers only retry when it differs.
wxString ReEncoded(const wxString& path) {
    const wxCharBuffer bytes = wxConvFileName->cWX2MB(path);
    if (!bytes.data() || bytes.length() == 0)
        return wxString();
    const wxString other(bytes.data(), wxConvISO8859_1, bytes.length());
    return other == path ? wxString() : other;
}

wxString WithSeparator(const wxString& path) {
    return path.EndsWith(GetPathSeparator()) ? path : path + GetPathSeparator();
}

// Folders no recursive removal may take: the root and folders directly below it,
// the home folder and everything that holds it, and a folder reached through a link.
bool IsProtectedFolder(const wxString& path) {
    std::error_code ec;
    const std::filesystem::path given = ToStdPath(path);
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(given, ec)))
        return true;
    const std::filesystem::path folder = std::filesystem::canonical(given, ec);
    if (ec || folder.parent_path() == folder || folder.parent_path() == folder.root_path())
        return true;
    const std::filesystem::path home = std::filesystem::weakly_canonical(ToStdPath(wxGetHomeDir()), ec);
    return !ec && IsSameOrBelow(folder, home);
}

} // namespace

wxUniChar GetPathSeparator() {
    return wxFileName::GetPathSeparators()[0];
}

wxDirTraverseResult wxDirTraverserDetailed::OnFile(const wxString& path) {
    m_files->Add(path);
    return wxDIR_CONTINUE;
}

wxDirTraverseResult wxDirTraverserDetailed::OnDir(const wxString& path) {
    m_dirs->Add(path);
    return wxDIR_CONTINUE;
}

bool Fix_DoesFileExist(const wxString& path) {
    if (wxFileName::FileExists(path))
        return true;
    const wxString other = ReEncoded(path);
    return !other.empty() && wxFileName::FileExists(other);
}

bool Fix_DoesDirExist(const wxString& path) {
    if (path.empty())
        return false;
    const wxString dir = WithSeparator(path);
    if (wxFileName::DirExists(dir))
        return true;
    const wxString other = ReEncoded(dir);
    return !other.empty() && wxFileName::DirExists(other);
}

bool Fix_CreateDir(const wxString& path) {
    int error = 0;
    if (Fix_CreateDir(path, error))
        return true;
    if (!path.empty())
        wxLogSysError(error, "Directory '%s' couldn't be created", path);
    return false;
}

bool Fix_CreateDir(const wxString& path, int& error) {
    error = 0;
    if (Fix_DoesDirExist(path))
        return true;
    if (path.empty()) {
        error = ENOENT;
        return false;
    }
    wxFileName parent = wxFileName::DirName(WithSeparator(path));
    parent.RemoveLastDir();
    // A folder directly below the root is never made here.
    // A parent that cannot be made gives the reason: the folder's own making would only say that
    // the parent is missing.
    if (parent.GetDirCount() >= 2 && !Fix_DoesDirExist(parent.GetFullPath()) &&
        !Fix_CreateDir(parent.GetFullPath(), error))
        return false;
    if (mkdir(path.fn_str(), 0777) == 0) {
        error = 0;
        return true;
    }
    error = errno;
    if (error != EEXIST)
        return false;
    // Made meanwhile, or a name that is taken by something other than a folder.
    if (Fix_DoesDirExist(path)) {
        error = 0;
        return true;
    }
    error = ENOTDIR;
    return false;
}

bool Fix_RemoveFile(const wxString& path) {
    return wxRemoveFile(path);
}

bool Fix_RemoveDir(const wxString& path) {
    return wxFileName::Rmdir(path);
}

bool Fix_RemoveDirRecursive(const wxString& path) {
    if (path.length() < 4)
        return false;
    if (!Fix_DoesDirExist(path))
        return true;
    if (IsProtectedFolder(path))
        return false;
    wxArrayString dirs;
    wxArrayString files;
    Fix_GetAllDirsAndFiles(path, dirs, files);
    for (const wxString& file : files)
        if (!Fix_RemoveFile(file))
            return false;
    // Longest first, so every folder goes before its parent.
    std::stable_sort(dirs.begin(), dirs.end(),
                     [](const wxString& a, const wxString& b) { return a.length() > b.length(); });
    for (const wxString& dir : dirs)
        if (!wxFileName::Rmdir(dir))
            return false;
    return wxFileName::Rmdir(path);
}

void Fix_GetAllDirsAndFiles(const wxString& path, wxArrayString& dirs, wxArrayString& files) {
    if (!Fix_DoesDirExist(path))
        return;
    wxDir dir(path);
    if (!dir.IsOpened())
        return;
    wxDirTraverserDetailed traverser(&files, &dirs);
    dir.Traverse(traverser, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN | wxDIR_NO_FOLLOW);
}

bool Fix_RenameFile(const wxString& oldPath, const wxString& newPath) {
    // The names as given come first: re-encoding both up front would store a
    // non-ASCII target name in another spelling than the caller asked for.
    if (wxRenameFile(oldPath, newPath, true))
        return true;
    const wxString oldOther = ReEncoded(oldPath);
    return !oldOther.empty() && wxRenameFile(oldOther, newPath, true);
}

bool Fix_GetFileTimes(const wxString& path, wxDateTime* access, wxDateTime* modification,
                      wxDateTime* creation) {
    if (wxFileName(path).GetTimes(access, modification, creation))
        return true;
    const wxString other = ReEncoded(path);
    return !other.empty() && wxFileName(other).GetTimes(access, modification, creation);
}

bool Fix_SetFileTimes(const wxString& path, const wxDateTime* access, const wxDateTime* modification,
                      const wxDateTime* creation) {
    return wxFileName(path).SetTimes(access, modification, creation);
}

wxDateTime Fix_GetModificationTime(const wxString& path) {
    wxDateTime modification;
    if (!Fix_DoesFileExist(path) && !Fix_DoesDirExist(path))
        return wxDateTime();
    if (!Fix_GetFileTimes(path, nullptr, &modification, nullptr))
        return wxDateTime();
    return modification;
}

} // namespace Quarn::FileSystem
