#pragma once

#include <wx/string.h>

#include <utility>
#include <vector>

namespace Project {
class CMediaFile;
class CProject;
} // namespace Project

// What one consolidation changed on disk and in the project: the media files it pointed at the
// "Media" folder, the copies it wrote there and the folder itself when it made it. A save that
// fails after its consolidation puts all of it back, so that a failed save changes nothing.
class CConsolidation {
public:
    // The media file pointed at `before` until now.
    void Relinked(Project::CMediaFile& media, const wxString& before);
    void Copied(const wxString& copy) { m_copies.push_back(copy); }
    void MadeFolder(const wxString& folder) { m_madeFolder = folder; }
    // Every media file on the path it had, the copies removed, and the folder when it is empty.
    void Undo(Project::CProject& project);

private:
    std::vector<std::pair<Project::CMediaFile*, wxString>> m_relinked;
    std::vector<wxString> m_copies;
    wxString m_madeFolder;
};
