#include "lib/foundation/filesystem/File.h"

#include "lib/foundation/filesystem/FileSystemFix.h"

namespace Quarn::FileSystem {

uint64_t CFile::GetSizeBytes() const {
    const wxULongLong size = m_name.GetSize();
    return size == wxInvalidSize ? kInvalidSize : size.GetValue();
}

void CFile::SplitPath(const wxString& fullPath, wxString* folder, wxString* name, wxString* extension) {
    wxFileName::SplitPath(fullPath, folder, name, extension, wxPATH_NATIVE);
}

bool CFile::DoesExist() const {
    return Fix_DoesFileExist(GetFullPath());
}

bool CFile::Remove() {
    return Fix_RemoveFile(GetFullPath());
}

} // namespace Quarn::FileSystem
