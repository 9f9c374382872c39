#include "app/core/DialogService.h"

#include "lib/foundation/widget/Wildcard.h"

#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/filedlgcustomize.h>
#include <wx/msgdlg.h>

namespace Quarn {

namespace {

// Adds one check box to a file dialog and reads it back when the dialog is accepted.
class CCheckBoxHook : public wxFileDialogCustomizeHook {
public:
    explicit CCheckBoxHook(const wxString& label) : m_label(label) {}
    void AddCustomControls(wxFileDialogCustomize& customizer) override {
        m_box = customizer.AddCheckBox(m_label);
    }
    void TransferDataFromCustomControls() override { m_checked = m_box && m_box->GetValue(); }
    bool IsChecked() const { return m_checked; }

private:
    wxString m_label;
    wxFileDialogCheckBox* m_box = nullptr;
    bool m_checked = false;
};

class CToolkitDialogs : public IDialogService {
public:
    int MessageBox(const wxString& message, const wxString& caption, long style, wxWindow* parent) override {
        return wxMessageBox(message, caption, style, parent);
    }

    int MessageBoxWithLabels(const wxString& message, const wxString& caption, long style,
                             const wxString& yesLabel, const wxString& noLabel, wxWindow* parent) override {
        wxMessageDialog dialog(parent, message, caption, style);
        dialog.SetYesNoLabels(yesLabel, noLabel);
        return MessageBoxAnswer(dialog.ShowModal());
    }

    wxArrayString ChooseFiles(const wxString& message, const wxString& defaultDir,
                              const wxString& defaultFile, const wxString& wildcard, long style,
                              wxWindow* parent) override {
        wxFileDialog dialog(parent, message, defaultDir, defaultFile,
                            Widget::ChooserFilter(wildcard, style & wxFD_SAVE), style);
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

    wxString ChooseSaveFile(const wxString& message, const wxString& defaultDir, const wxString& defaultFile,
                            const wxString& wildcard, long style, const wxString& checkLabel, bool& checked,
                            wxWindow* parent) override {
        wxFileDialog dialog(parent, message, defaultDir, defaultFile, wildcard, style);
        CCheckBoxHook hook(checkLabel);
        dialog.SetCustomizeHook(hook);
        if (dialog.ShowModal() != wxID_OK) {
            return wxString();
        }
        checked = hook.IsChecked();
        return dialog.GetPath();
    }
};

CToolkitDialogs s_toolkitDialogs;
IDialogService* s_service = &s_toolkitDialogs;

} // namespace

int MessageBoxAnswer(int modalResult) {
    switch (modalResult) {
    case wxID_YES:
        return wxYES;
    case wxID_NO:
        return wxNO;
    case wxID_CANCEL:
        return wxCANCEL;
    default:
        return wxOK;
    }
}

IDialogService& GetToolkitDialogs() {
    return s_toolkitDialogs;
}

IDialogService& GetDialogService() {
    return *s_service;
}

void SetDialogService(IDialogService* service) {
    s_service = service ? service : &s_toolkitDialogs;
}

} // namespace Quarn
