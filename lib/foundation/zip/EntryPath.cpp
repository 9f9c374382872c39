#include "lib/foundation/zip/EntryPath.h"

#include "lib/foundation/filesystem/FileSystemFix.h"

#include <wx/filename.h>
#include <wx/zipstrm.h>

namespace Quarn::Zip {

namespace {

// A step that leaves its folder, also in the backslash form of archives made on Windows.
bool IsParentStep(const wxString& step) {
    for (const wxString& piece : wxSplit(step, '\\', '\0'))
        if (piece == "..")
            return true;
    return false;
}

bool HasDrivePrefix(const wxString& name) {
    if (name.length() < 2 || name[1] != ':')
        return false;
    const wxUniChar first = name[0];
    return (first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z');
}

// The lenient name decoding keeps the old five- and six-byte forms as values above
// U+10FFFF, and lone surrogates pass it too; neither is a character any file
// system name can hold.
bool IsUnicode(const wxString& name) {
    for (const wxUniChar c : name) {
        const wxUint32 value = c.GetValue();
        if (value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
            return false;
    }
    return true;
}

bool HasFileSystemForm(const wxString& path) {
    const wxCharBuffer bytes = wxConvFileName->cWX2MB(path);
    return bytes.data() && bytes.length() > 0;
}

} // namespace

bool MakeEntryName(const wxString& file, const wxString& baseFolder, wxString& name) {
    wxFileName relative(file);
    if (!relative.MakeRelativeTo(baseFolder) || relative.IsAbsolute())
        return false;
    name = relative.GetFullPath();
    if (relative.GetFullName().empty())
        return false;
    for (const wxString& dir : relative.GetDirs())
        if (dir == "..")
            return false;
    return true;
}

bool GetEntryTarget(const wxString& folder, const wxZipEntry& entry, wxString& path) {
    const wxString name = entry.GetName(wxPATH_UNIX);
    if (name.StartsWith("/") || name.StartsWith("\\") || HasDrivePrefix(name) ||
        name.find(wxUniChar(0)) != wxString::npos || !IsUnicode(name) ||
        (!name.empty() && !HasFileSystemForm(name)))
        return false;
    wxArrayString steps;
    for (const wxString& step : wxSplit(name, '/', '\0')) {
        if (IsParentStep(step))
            return false;
        if (!step.empty() && step != ".")
            steps.push_back(step);
    }
    if (entry.IsDir())
        return true; // folders are never written on their own
    if (steps.empty())
        return false;

    // Walk down from the folder: a link already on the way (or in the file's
    // place) would carry the write elsewhere.
    path = folder;
    while (path.length() > 1 && wxFileName::IsPathSeparator(path.Last()))
        path.RemoveLast();
    for (const wxString& step : steps) {
        path += FileSystem::GetPathSeparator();
        path += step;
        if (!HasFileSystemForm(path) ||
            wxFileName::Exists(path, wxFILE_EXISTS_SYMLINK | wxFILE_EXISTS_NO_FOLLOW))
            return false;
    }
    return true;
}

} // namespace Quarn::Zip
