/*
 * Records what one consolidation changed and takes it back in Undo: paths first, then copies, then
 * the folder.
 */
#include "app/projectmanager/Consolidation.h"

#include "app/project/Project.h"
#include "lib/foundation/filesystem/FileSystemFix.h"

#include <unistd.h>

void CConsolidation::Relinked(Project::CMediaFile& media, const wxString& before) {
    m_relinked.emplace_back(&media, before);
}

void CConsolidation::Undo(Project::CProject& project) {
    // Read before the lists are cleared, so that the views are told only when paths were put back.
    const bool relinked = !m_relinked.empty();
    for (const auto& [media, path] : m_relinked)
        media->SetFullName(path);
    // The copies go before the folder, because rmdir removes only an empty one.
    for (const wxString& copy : m_copies)
        Quarn::FileSystem::Fix_RemoveFile(copy);
    // Quietly: a file that another program put there meanwhile keeps the folder.
    if (!m_madeFolder.empty())
        rmdir(m_madeFolder.fn_str());
    // With the records gone, a second Undo changes nothing.
    m_relinked.clear();
    m_copies.clear();
    m_madeFolder.clear();
    if (relinked)
        project.Sync_All();
}
