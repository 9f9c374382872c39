#pragma once

#include "app/core/DialogService.h"

// The program's dialog service: message boxes are the in-house message dialog, file
// choosers the in-house file dialog (a save dialog answers a name with an accepted
// extension); folders, save choosers with a check box and filters of several entries
// the toolkit's dialogs.
class CWidgetDialogs : public Quarn::IDialogService {
public:
    int MessageBox(const wxString& message, const wxString& caption, long style, wxWindow* parent) override;
    int MessageBoxWithLabels(const wxString& message, const wxString& caption, long style,
                             const wxString& yesLabel, const wxString& noLabel, wxWindow* parent) override;
    wxArrayString ChooseFiles(const wxString& message, const wxString& defaultDir,
                              const wxString& defaultFile, const wxString& wildcard, long style,
                              wxWindow* parent) override;
    wxString ChooseFolder(const wxString& message, const wxString& defaultPath, wxWindow* parent) override;
    wxString ChooseSaveFile(const wxString& message, const wxString& defaultDir, const wxString& defaultFile,
                            const wxString& wildcard, long style, const wxString& checkLabel, bool& checked,
                            wxWindow* parent) override;
};

namespace Quarn::Widget {
class CWildcard;
}

// The wildcard of a toolkit filter of one description and its patterns, such as
// "Sample (*.vsmp;*.vsmp3)|*.vsmp;*.vsmp3"; false for a filter of several entries or
// with a pattern that is not of the form "*.ext".
bool ParseSingleFilter(const wxString& filter, Quarn::Widget::CWildcard& wildcard);
