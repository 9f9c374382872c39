#include "Src/View/TakeName.h"

wxString MakeTakePath(const wxString& folder, const wxDateTime& time,
                      const std::function<bool(const wxString&)>& isTaken) {
    const wxString stem = wxString::Format("%s//rec_%s", folder, time.Format("%Y-%m-%d_%H-%M-%S"));
    wxString path = stem + ".wav";
    for (int suffix = 2; isTaken(path); ++suffix)
        path = wxString::Format("%s_%d.wav", stem, suffix);
    return path;
}
