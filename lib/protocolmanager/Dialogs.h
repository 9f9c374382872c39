#pragma once

// The boxes and choosers the protocol manager opens for its commands. The application
// answers them from its dialog service; tests answer from a script.

#include "app/core/DialogService.h"
#include "lib/foundation/widget/Wildcard.h"

#include <wx/string.h>

#include <optional>

namespace Quarn::ProtocolManager {

// Each one is a nested loop of the owner given (the connection's), through its dialogs,
// and answers nothing when that owner went while it was open: the caller then leaves at
// once, touching nothing of the connection.
class IDialogs {
public:
    // A modal message box without parent, with the toolkit's style flags; answers the
    // toolkit's code (wxOK, wxCANCEL, wxYES, wxNO).
    virtual std::optional<int> MessageBox(const CDialogsOf& loops, const wxString& text,
                                          const wxString& title, long style) = 0;
    // A folder chooser starting in the folder; empty when closed without OK.
    virtual std::optional<wxString> ChooseFolder(const CDialogsOf& loops, const wxString& message,
                                                 const wxString& start) = 0;
    // A save-file dialog without parent, opened in the folder with the file name and one
    // filter; the chosen path, empty when closed without OK.
    virtual std::optional<wxString> ChooseSaveFile(const CDialogsOf& loops, const wxString& title,
                                                   const wxString& folder, const wxString& fileName,
                                                   const Widget::CWildcard& wildcard) = 0;
    virtual ~IDialogs() = default;
};

} // namespace Quarn::ProtocolManager
