#pragma once

#include <wx/string.h>

#include <vector>

namespace Quarn::Zip {

// What an unpack has put on disk, so that one which fails can take it away again.
class CUnpackedFiles {
public:
    // Makes the folder with any missing parents, noting each one made.
    bool CreateDir(const wxString& path);
    void AddFile(const wxString& path) { m_files.push_back(path); }
    // The files noted, then the folders made, deepest first (those still holding
    // something that was there before stay).
    void Remove();

private:
    std::vector<wxString> m_files;
    std::vector<wxString> m_dirs;
};

} // namespace Quarn::Zip
