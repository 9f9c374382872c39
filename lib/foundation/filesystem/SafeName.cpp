/*
 * Turns a foreign name into a single path component and joins it to a folder, checking the result
 * before handing it out.
 */
#include "lib/foundation/filesystem/SafeName.h"

#include <wx/filename.h>

namespace Quarn::FileSystem {

namespace {

bool IsUnsafe(wxUniChar c) {
    const auto code = c.GetValue();
    return c == '/' || c == '\\' || code < 0x20 || code == 0x7F;
}

} // namespace

wxString MakeSafeName(const wxString& name) {
    wxString safe;
    safe.reserve(name.length());
    bool leading = true;
    for (const wxUniChar c : name) {
        // Stays true only through the unbroken run of dots at the start, so "..a.b" becomes
        // "__a.b".
        leading = leading && c == '.';
        safe += leading || IsUnsafe(c) ? wxUniChar('_') : c;
    }
    return safe.empty() ? wxString("_") : safe;
}

bool JoinSafeName(const wxString& folder, const wxString& name, wxString& path) {
    wxFileName base = wxFileName::DirName(folder);
    base.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
    wxFileName joined(base.GetPath(), MakeSafeName(name));
    joined.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
    // Both folders were normalised alike, so equal texts mean the name added no level of its own.
    if (joined.GetPath() != base.GetPath() || joined.GetFullName().empty())
        return false;
    path = joined.GetFullPath();
    return true;
}

} // namespace Quarn::FileSystem
