#pragma once

#include "lib/foundation/filesystem/FileExtension.h"

#include <wx/filename.h>

#include <cstdint>

namespace Quarn::FileSystem {

// A file given by its path (native format).
class CFile {
public:
    CFile() = default;
    CFile(const wxString& path) : m_name(path, wxPATH_NATIVE) {}
    virtual ~CFile() = default;
    CFile(const CFile&) = default;
    CFile& operator=(const CFile&) = default;

    wxString GetFullPath() const { return m_name.GetFullPath(); }
    // Name and extension, without the folder.
    wxString GetFullName() const { return m_name.GetFullName(); }
    // The name without folder and extension.
    wxString GetName() const { return m_name.GetName(); }
    CFileExtension GetExtension() const { return CFileExtension(m_name.GetExt()); }
    // The size in bytes, or kInvalidSize when it cannot be read.
    uint64_t GetSizeBytes() const;

    static void SplitPath(const wxString& fullPath, wxString* folder, wxString* name, wxString* extension);

    bool DoesExist() const;
    virtual bool Remove();

    static constexpr uint64_t kInvalidSize = UINT64_MAX;

private:
    wxFileName m_name;
};

} // namespace Quarn::FileSystem
