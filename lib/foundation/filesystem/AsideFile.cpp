/*
 * Finds a free name by counting up from 2, passing over files and folders alike, then renames the
 * file to it.
 */
#include "lib/foundation/filesystem/AsideFile.h"

#include "lib/foundation/filesystem/FileSystemFix.h"

namespace Quarn::FileSystem {

wxString MoveAside(const wxString& path) {
    wxString aside = path + ".damaged";
    for (int n = 2; Fix_DoesFileExist(aside) || Fix_DoesDirExist(aside); ++n)
        aside = wxString::Format("%s.damaged-%d", path, n);
    return Fix_RenameFile(path, aside) ? aside : wxString();
}

} // namespace Quarn::FileSystem
