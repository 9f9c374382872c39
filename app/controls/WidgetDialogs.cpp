/*
 * Chooses between the in-house dialogs and the toolkit's for each request. For files the filter
 * decides: one that ParseSingleFilter can take apart opens the in-house dialog, any other goes
 * unchanged to the toolkit's. Dialogs made here live on the stack and are gone when the call
 * returns.
 */
#include "app/controls/WidgetDialogs.h"

#include "lib/widget/DlgMsg.h"
#include "lib/widget/FileDialog.h"

#include <wx/arrstr.h>

int CWidgetDialogs::MessageBox(const wxString& message, const wxString& caption, long style,
                               wxWindow* parent) {
    Quarn::CDlgMsg dialog(parent, message, caption, style);
    // The dialog's modal result is translated into the answer that callers of a message box
    // expect.
    return Quarn::MessageBoxAnswer(dialog.ShowModal());
}

int CWidgetDialogs::MessageBoxWithLabels(const wxString& message, const wxString& caption, long style,
                                         const wxString& yesLabel, const wxString& noLabel,
                                         wxWindow* parent) {
    Quarn::CDlgMsg dialog(parent, message, caption, style);
    dialog.SetButtonLabel(Quarn::CDlgMsg::kYes, yesLabel);
    dialog.SetButtonLabel(Quarn::CDlgMsg::kNo, noLabel);
    return Quarn::MessageBoxAnswer(dialog.ShowModal());
}

bool ParseSingleFilter(const wxString& filter, Quarn::Widget::CWildcard& wildcard) {
    // The 0 turns off the escape character, so a backslash is ordinary text. Two filter entries
    // give four parts and are refused.
    const wxArrayString parts = wxSplit(filter, '|', 0);
    if (parts.size() != 2) {
        return false;
    }
    Quarn::Widget::CWildcard parsed;
    // BeforeLast gives an empty string when there is no parenthesis, so the next line then takes
    // the whole text. "Sample (*.vsmp)" becomes "Sample".
    const wxString description = parts[0].BeforeLast('(').Trim();
    parsed.SetDescription(parts[0].Contains("(") ? description : parts[0]);
    for (const wxString& pattern : wxSplit(parts[1], ';', 0)) {
        wxString ext;
        // The text after "*." lands in ext. "*.tar.gz" passes as "tar.gz", while "*.*" and "*."
        // make the whole filter fail.
        if (!pattern.StartsWith("*.", &ext) || ext.empty() || ext.find_first_of("*?") != wxString::npos) {
            return false;
        }
        parsed.AddExt(ext);
    }
    // Assigned only on success, so a refused filter leaves the caller's object as it was.
    wildcard = parsed;
    return true;
}

wxArrayString CWidgetDialogs::ChooseFiles(const wxString& message, const wxString& defaultDir,
                                          const wxString& defaultFile, const wxString& wildcard, long style,
                                          wxWindow* parent) {
    Quarn::Widget::CWildcard parsed;
    if (!ParseSingleFilter(wildcard, parsed)) {
        // Several filters or free patterns: the toolkit's dialog as it is.
        return Quarn::GetToolkitDialogs().ChooseFiles(message, defaultDir, defaultFile, wildcard, style,
                                                      parent);
    }
    wxArrayString paths;
    Quarn::Widget::CFileDialog dialog(parent, message, defaultDir, defaultFile, parsed, style);
    if (dialog.ShowModal(Quarn::Widget::CFileDialog::kProcessEvents) != wxID_OK) {
        // Cancelling gives an empty list.
        return paths;
    }
    // GetPath supplies the single choice, so without wxFD_MULTIPLE the list holds exactly one
    // entry.
    if (style & wxFD_MULTIPLE) {
        dialog.GetPaths(paths);
    } else {
        paths.Add(dialog.GetPath());
    }
    return paths;
}

wxString CWidgetDialogs::ChooseFolder(const wxString& message, const wxString& defaultPath,
                                      wxWindow* parent) {
    return Quarn::GetToolkitDialogs().ChooseFolder(message, defaultPath, parent);
}

// The caller's check box variable is handed through by reference.
wxString CWidgetDialogs::ChooseSaveFile(const wxString& message, const wxString& defaultDir,
                                        const wxString& defaultFile, const wxString& wildcard, long style,
                                        const wxString& checkLabel, bool& checked, wxWindow* parent) {
    return Quarn::GetToolkitDialogs().ChooseSaveFile(message, defaultDir, defaultFile, wildcard, style,
                                                     checkLabel, checked, parent);
}
