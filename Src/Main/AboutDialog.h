#pragma once

#include <wx/dialog.h>

#include <utility>
#include <vector>

// The About box: the program's name, version and build, and for each sample-file format the
// products that take it with the lowest system version each needs, as two columns that line up in
// any font. The box is as large as its lines, so that none is cut.
class CAboutDialog : public wxDialog {
public:
    struct SGroup {
        wxString heading;
        // The product's name and its lowest system version.
        std::vector<std::pair<wxString, wxString>> rows;
    };

    CAboutDialog(wxWindow* parent, const wxString& title, const wxString& intro,
                 const std::vector<SGroup>& groups);
};
