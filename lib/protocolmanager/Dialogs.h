#pragma once

// The boxes and choosers the protocol manager opens for its commands. The application
// answers them from its dialog service; tests answer from a script.

#include "lib/foundation/widget/Wildcard.h"

#include <wx/string.h>

namespace Quarn::ProtocolManager {

class IDialogs {
public:
    // A modal message box without parent, with the toolkit's style flags; answers the
    // toolkit's code (wxOK, wxCANCEL, wxYES, wxNO).
    virtual int MessageBox(const wxString& text, const wxString& title, long style) = 0;
    // A folder chooser starting in the folder; empty when closed without OK.
    virtual wxString ChooseFolder(const wxString& message, const wxString& start) = 0;
    // A save-file dialog without parent, opened in the folder with the file name and one
    // filter; the chosen path, empty when closed without OK.
    virtual wxString ChooseSaveFile(const wxString& title, const wxString& folder, const wxString& fileName,
                                    const Widget::CWildcard& wildcard) = 0;
    virtual ~IDialogs() = default;
};

} // namespace Quarn::ProtocolManager
