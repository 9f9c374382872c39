/*
 * Cuts a URL down to a file name by plain text search, then joins that name to a folder.
 */
#include "lib/soundlibrary/FileNameFromUrl.h"

#include "lib/foundation/filesystem/SafeName.h"

namespace Quarn::SoundLibrary {

wxString fileNameFromUrl(const wxString& url) {
    wxString path = url.BeforeFirst('#').BeforeFirst('?');
    wxString name = path.AfterLast('/');
    // "a/b/" leaves nothing after its last "/", so "b" is taken from the part before it.
    if (name.empty())
        name = path.BeforeLast('/').AfterLast('/');
    if (name.EndsWith("vpno"))
        name.Replace("_", " ");
    return name;
}

bool LocalPathFromUrl(const wxString& folder, const wxString& url, wxString& path) {
    const wxString name = fileNameFromUrl(url);
    if (name.empty() || name == "." || name == "..")
        return false;
    return FileSystem::JoinSafeName(folder, name, path);
}

} // namespace Quarn::SoundLibrary
