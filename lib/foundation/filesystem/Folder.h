#pragma once

#include <wx/string.h>

namespace Quarn::FileSystem {

// A folder given by its path, kept exactly as given (with or without a trailing separator).
class CFolder {
public:
    CFolder() = default;
    CFolder(const wxString& path) : m_path(path) {}
    // 8-bit paths are taken as UTF-8, whatever the process locale.
    CFolder(const char* path) : m_path(wxString::FromUTF8(path)) {}

    const wxString& GetFullPath() const { return m_path; }
    bool DoesExist() const;
    // Makes the folder and its missing parents; true when it exists afterwards.
    bool Create() const;

private:
    wxString m_path;
};

} // namespace Quarn::FileSystem
