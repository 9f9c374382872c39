#pragma once

#include <wx/arrstr.h>
#include <wx/datetime.h>
#include <wx/dir.h>
#include <wx/string.h>

namespace Quarn::FileSystem {

// Every disk access of the in-house library goes through these functions. They
// accept folder paths with and without a trailing separator, make missing parents,
// and retry a lookup with the path re-encoded for the file system.

bool Fix_DoesFileExist(wxString const& path);
bool Fix_DoesDirExist(wxString const& path);
bool Fix_CreateDir(wxString const& path);
bool Fix_RemoveFile(wxString const& path);
bool Fix_RemoveDir(wxString const& path);

// Removes a folder with everything below it. Refuses (answers false, touches nothing)
// paths shorter than 4 characters, the root, top-level folders, the home folder and
// its ancestors, and a folder given through a symbolic link. Links met while walking
// are removed as links; their targets are never entered.
bool Fix_RemoveDirRecursive(wxString const& path);

// Appends the full paths of all folders and files below the folder, hidden entries
// included. Symbolic links are listed as files and never followed.
void Fix_GetAllDirsAndFiles(wxString const& path, wxArrayString& dirs, wxArrayString& files);

bool Fix_RenameFile(wxString const& oldPath, wxString const& newPath);
bool Fix_GetFileTimes(wxString const& path, wxDateTime* access, wxDateTime* modification,
                      wxDateTime* creation);
// The creation time cannot be set on every file system; it is then left alone.
bool Fix_SetFileTimes(wxString const& path, wxDateTime const* access, wxDateTime const* modification,
                      wxDateTime const* creation);
wxDateTime Fix_GetModificationTime(wxString const& path);

// The first of the platform's path separators.
wxUniChar GetPathSeparator();

// Collects what a folder walk meets into two lists (not owned).
class wxDirTraverserDetailed : public wxDirTraverser {
public:
    wxDirTraverserDetailed(wxArrayString* files, wxArrayString* dirs) : m_files(files), m_dirs(dirs) {}

    wxDirTraverseResult OnFile(wxString const& path) override;
    wxDirTraverseResult OnDir(wxString const& path) override;

private:
    wxArrayString* m_files;
    wxArrayString* m_dirs;
};

} // namespace Quarn::FileSystem
