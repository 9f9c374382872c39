#pragma once

#include "lib/foundation/filesystem/Folder.h"

#include <wx/stdpaths.h>

namespace Quarn::FileSystem {

// The one place where the user's standard folders and the program's own folders are asked for.
class CStdPaths {
public:
    static CStdPaths& S_Get();

    CFolder GetFolder_Documents() const;
    CFolder GetFolder_UserData() const;
    CFolder GetFolder_UserLocalData() const;
    CFolder GetFolder_Temp() const;
    // The executable's folder, without a trailing separator.
    CFolder GetFolder_Exec() const;
    // The folder of the program's resources, with a trailing separator: the installed
    // resource folder, else the "resources" folder beside the executable (a build tree).
    // Empty when the executable's path names no file.
    CFolder GetFolder_AppResources() const;

private:
    CStdPaths();
    wxStandardPathsBase& m_paths;
};

} // namespace Quarn::FileSystem
