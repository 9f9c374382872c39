/*
 * Notes what an unpack creates in the order of creation, so that Remove can undo it backwards:
 * files first, then the newest folders, which puts a child before its parent.
 */
#include "lib/foundation/zip/UnpackedFiles.h"

#include "lib/foundation/filesystem/FileSystemFix.h"

#include <wx/filename.h>

namespace Quarn::Zip {

using namespace Quarn::FileSystem;

bool CUnpackedFiles::CreateDir(const wxString& path) {
    std::vector<wxString> missing;
    for (wxFileName dir = wxFileName::DirName(path); !Fix_DoesDirExist(dir.GetPath()); dir.RemoveLastDir()) {
        if (dir.GetDirCount() == 0)
            return false;
        missing.push_back(dir.GetPath());
    }
    // The list runs from the deepest folder up, so it is walked backwards to make parents first:
    // for a/b/c with only a present it holds a/b/c, a/b.
    for (auto dir = missing.rbegin(); dir != missing.rend(); ++dir) {
        if (!Fix_CreateDir(*dir))
            return false;
        // Noted at once, so that a failure further down still leaves the folders already made to
        // Remove.
        m_dirs.push_back(*dir);
    }
    return true;
}

void CUnpackedFiles::Remove() {
    for (const wxString& file : m_files)
        Fix_RemoveFile(file);
    for (auto dir = m_dirs.rbegin(); dir != m_dirs.rend(); ++dir)
        Fix_RemoveDir(*dir);
    m_files.clear();
    m_dirs.clear();
}

} // namespace Quarn::Zip
