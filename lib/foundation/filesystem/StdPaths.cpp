/*
 * Answers folder questions from the toolkit's standard paths, which one shared object holds by
 * reference. Each getter asks the toolkit again, so nothing is cached here. Apart from the
 * resource folder, the results are not checked for existence.
 */
#include "lib/foundation/filesystem/StdPaths.h"

#include "lib/foundation/filesystem/FileSystemFix.h"

#include <wx/app.h>
#include <wx/filename.h>

namespace Quarn::FileSystem {

CStdPaths::CStdPaths() : m_paths(wxStandardPathsBase::Get()) {}

CStdPaths& CStdPaths::S_Get() {
    // Built on the first call, not at program start; the language makes that happen once even when
    // threads race.
    static CStdPaths paths;
    return paths;
}

CFolder CStdPaths::GetFolder_Documents() const {
    return m_paths.GetDocumentsDir();
}

CFolder CStdPaths::GetFolder_UserData() const {
    return m_paths.GetUserDataDir();
}

CFolder CStdPaths::GetFolder_UserLocalData() const {
    return m_paths.GetUserLocalDataDir();
}

CFolder CStdPaths::GetFolder_Temp() const {
    return m_paths.GetTempDir();
}

CFolder CStdPaths::GetFolder_Exec() const {
    return wxFileName(m_paths.GetExecutablePath()).GetPath();
}

CFolder CStdPaths::GetFolder_AppResources() const {
    const wxString exec = m_paths.GetExecutablePath();
    if (!Fix_DoesFileExist(exec))
        return CFolder();
    const wxString sep(GetPathSeparator());
    // The installed folder is named after the application; without a name it would
    // be the shared data folder of every program.
    const wxAppConsole* app = wxAppConsole::GetInstance();
    if (app && !app->GetAppName().empty()) {
        const wxString installed = m_paths.GetResourcesDir();
        // A missing installed folder falls through to the one beside the executable, which is
        // returned without being checked.
        if (Fix_DoesDirExist(installed))
            return installed + sep;
    }
    return wxFileName(exec).GetPath() + sep + "resources" + sep;
}

} // namespace Quarn::FileSystem
