#pragma once

#include "app/core/LeftRunFolders.h"
#include "app/core/RunFolderLock.h"
#include "app/core/UnsavedTakes.h"

#include <wx/string.h>

#include <memory>
#include <vector>

namespace Quarn::FileSystem {
class CTempFolder;
}

// The run's folder, where takes are recorded until a project saved holds them, and what becomes
// of takes that no project holds when a run ends without the user's word. The folders left by
// runs that crashed or were killed give up their takes as this run starts; at an end the user
// did not confirm (the end of the session) the run's takes go the same way, to the unsaved
// takes, and its folder stays when one of them could not. The next start says where they are.
class CRunTakes {
public:
    // Gathers the takes of the left run folders, then makes this run's, in the temporary folder.
    CRunTakes(const wxString& temporaryFolder, const wxString& projectsFolder);
    ~CRunTakes();
    CRunTakes(const CRunTakes&) = delete;
    CRunTakes& operator=(const CRunTakes&) = delete;

    const wxString& GetDir() const;
    // The box's text of the takes kept by ends the user did not confirm; empty when there are none.
    wxString ShownAtStart() const;
    bool IsFailure() const { return !m_left.stayed.empty(); }
    // The user has seen the box.
    void Shown() { m_unsaved.Shown(); }
    // The run ends without the user's word: its takes go, but for those of which a save made a copy
    // among the project's media files (a file of the take's name and size outside the run's folder).
    void KeepAtEnd(const std::vector<wxString>& mediaFiles);

private:
    CUnsavedTakes m_unsaved;
    SLeftRunFolders m_left;
    std::unique_ptr<Quarn::FileSystem::CTempFolder> m_folder;
    std::unique_ptr<CRunFolderLock> m_lock;
};
