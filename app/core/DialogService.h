#pragma once

#include <wx/string.h>

class wxWindow;

namespace Quarn {

// Every modal message box of the program goes through this one service, so that
// tests can answer the boxes instead of a user. By default it shows the toolkit's box.
class IDialogService {
public:
    virtual ~IDialogService() = default;
    // Style and answer as the toolkit's wxMessageBox (wxOK, wxICON_ERROR, ...).
    virtual int MessageBox(const wxString& message, const wxString& caption, long style,
                           wxWindow* parent) = 0;
};

IDialogService& GetDialogService();
// Installs a service (not owned); null goes back to the toolkit's boxes.
void SetDialogService(IDialogService* service);

} // namespace Quarn
