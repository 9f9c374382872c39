#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

class wxWindow;

namespace Quarn {

// Every modal message box and file chooser of the program goes through this one
// service, so that tests can answer them instead of a user. By default it shows the
// toolkit's dialogs.
class IDialogService {
public:
    virtual ~IDialogService() = default;
    // Style and answer as the toolkit's wxMessageBox (wxOK, wxICON_ERROR, ...).
    virtual int MessageBox(const wxString& message, const wxString& caption, long style,
                           wxWindow* parent) = 0;
    // A message box whose Yes and No buttons carry the labels given; style and answer as
    // MessageBox, which answers it unless a service shows the labels.
    virtual int MessageBoxWithLabels(const wxString& message, const wxString& caption, long style,
                                     const wxString& yesLabel, const wxString& noLabel, wxWindow* parent) {
        return MessageBox(message, caption, style, parent);
    }
    // Style as wxFileDialog (wxFD_OPEN, wxFD_SAVE, wxFD_MULTIPLE, ...); the chosen
    // paths, none when the user cancelled.
    virtual wxArrayString ChooseFiles(const wxString& message, const wxString& defaultDir,
                                      const wxString& defaultFile, const wxString& wildcard, long style,
                                      wxWindow* parent) = 0;
    // The chosen folder, empty when the user cancelled.
    virtual wxString ChooseFolder(const wxString& message, const wxString& defaultPath, wxWindow* parent) = 0;
    // A save chooser with one check box labelled checkLabel beneath it: the chosen path,
    // empty when the user cancelled; checked holds the box's state when a path was chosen.
    virtual wxString ChooseSaveFile(const wxString& message, const wxString& defaultDir,
                                    const wxString& defaultFile, const wxString& wildcard, long style,
                                    const wxString& checkLabel, bool& checked, wxWindow* parent) = 0;
};

// The answer of a message dialog's modal result in the toolkit's message-box values
// (wxYES, wxNO, wxCANCEL, wxOK), as wxMessageBox gives it.
int MessageBoxAnswer(int modalResult);

IDialogService& GetDialogService();
// The toolkit's own dialogs, for services that show only some dialogs themselves.
IDialogService& GetToolkitDialogs();
// Installs a service (not owned); null goes back to the toolkit's dialogs.
void SetDialogService(IDialogService* service);

} // namespace Quarn
