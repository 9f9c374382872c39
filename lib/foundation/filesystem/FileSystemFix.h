#pragma once

#include <wx/arrstr.h>
#include <wx/datetime.h>
#include <wx/dir.h>
#include <wx/string.h>

namespace Quarn::FileSystem {

// Every disk access of the in-house library goes through these functions. They
// accept folder paths with and without a trailing separator, make missing parents,
// and retry a lookup with the path re-encoded for the file system.

bool Fix_DoesFileExist(const wxString& path);
bool Fix_DoesDirExist(const wxString& path);
bool Fix_CreateDir(const wxString& path);
// The same without the toolkit's message: on failure the error holds the system's error number
// (errno) of the last folder that could not be made, ENOTDIR when something other than a folder
// holds its name.
bool Fix_CreateDir(const wxString& path, int& error);
bool Fix_RemoveFile(const wxString& path);
bool Fix_RemoveDir(const wxString& path);

// Removes a folder with everything below it. Refuses (answers false, touches nothing)
// paths shorter than 4 characters, the root, top-level folders, the home folder and
// its ancestors, and a folder given through a symbolic link. Links met while walking
// are removed as links; their targets are never entered.
bool Fix_RemoveDirRecursive(const wxString& path);

// Appends the full paths of all folders and files below the folder, hidden entries
// included. Symbolic links are listed as files and never followed.
void Fix_GetAllDirsAndFiles(const wxString& path, wxArrayString& dirs, wxArrayString& files);

bool Fix_RenameFile(const wxString& oldPath, const wxString& newPath);
bool Fix_GetFileTimes(const wxString& path, wxDateTime* access, wxDateTime* modification,
                      wxDateTime* creation);
// The creation time cannot be set on every file system; it is then left alone.
bool Fix_SetFileTimes(const wxString& path, const wxDateTime* access, const wxDateTime* modification,
                      const wxDateTime* creation);
wxDateTime Fix_GetModificationTime(const wxString& path);

// The first of the platform's path separators.
wxUniChar GetPathSeparator();

// Collects what a folder walk meets into two lists (not owned).
class wxDirTraverserDetailed : public wxDirTraverser {
public:
    wxDirTraverserDetailed(wxArrayString* files, wxArrayString* dirs) : m_files(files), m_dirs(dirs) {}

    wxDirTraverseResult OnFile(const wxString& path) override;
    wxDirTraverseResult OnDir(const wxString& path) override;

private:
    wxArrayString* m_files;
    wxArrayString* m_dirs;
};

} // namespace Quarn::FileSystem
