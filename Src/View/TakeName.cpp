#include "Src/View/TakeName.h"

#include <wx/filename.h>

wxString MakeTakePath(const wxString& folder, const wxDateTime& time,
                      const std::function<bool(const wxString&)>& isTaken) {
    // Joined by the file name's rules: a folder given with its closing separator gives no second one.
    const wxString stem = wxFileName(folder, "rec_" + time.Format("%Y-%m-%d_%H-%M-%S")).GetFullPath();
    wxString path = stem + ".wav";
    for (int suffix = 2; isTaken(path); ++suffix)
        path = wxString::Format("%s_%d.wav", stem, suffix);
    return path;
}
