/*
 * Hands the stored path to the Fix_ helpers; creation counts only once a second check finds the
 * folder.
 */
#include "lib/foundation/filesystem/Folder.h"

#include "lib/foundation/filesystem/FileSystemFix.h"

namespace Quarn::FileSystem {

bool CFolder::DoesExist() const {
    return Fix_DoesDirExist(m_path);
}

bool CFolder::Create() const {
    return Fix_CreateDir(m_path) && Fix_DoesDirExist(m_path);
}

} // namespace Quarn::FileSystem
