#include "app/core/DialogService.h"

#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>

namespace Quarn {

namespace {

class CToolkitDialogs : public IDialogService {
public:
    int MessageBox(const wxString& message, const wxString& caption, long style, wxWindow* parent) override {
        return wxMessageBox(message, caption, style, parent);
    }

    wxArrayString ChooseFiles(const wxString& message, const wxString& defaultDir,
                              const wxString& defaultFile, const wxString& wildcard, long style,
                              wxWindow* parent) override {
        wxFileDialog dialog(parent, message, defaultDir, defaultFile, wildcard, style);
        wxArrayString paths;
        if (dialog.ShowModal() == wxID_OK) {
            dialog.GetPaths(paths);
        }
        return paths;
    }

    wxString ChooseFolder(const wxString& message, const wxString& defaultPath, wxWindow* parent) override {
        wxDirDialog dialog(parent, message, defaultPath);
        return dialog.ShowModal() == wxID_OK ? dialog.GetPath() : wxString();
    }
};

CToolkitDialogs s_toolkitDialogs;
IDialogService* s_service = &s_toolkitDialogs;

} // namespace

IDialogService& GetDialogService() {
    return *s_service;
}

void SetDialogService(IDialogService* service) {
    s_service = service ? service : &s_toolkitDialogs;
}

} // namespace Quarn
