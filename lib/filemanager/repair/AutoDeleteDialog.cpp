/*
 * Builds a modal dialog from an option page and a row of buttons, and turns the user's choice into
 * the modal result. The page receives the dialog itself and reports back through
 * AutoDelete_AllowNext and AutoDelete_OnChange; both end in Refit, which updates the report button
 * and the layout. The buttons use the dialog's own ids, so the handlers bound in the constructor
 * translate them into wxID_OK or wxID_CANCEL.
 */
#include "lib/filemanager/repair/AutoDeleteDialog.h"

#include "lib/filemanager/repair/AutoDeleteReport.h"

#include <wx/app.h>

namespace Quarn::FileManager::Util {

wxIMPLEMENT_CLASS(CAutoDeleteDialog, wxDialog);

CAutoDeleteDialog::CAutoDeleteDialog(CRestore* restore, CSuggestedFileList list, const wxString& entityName,
                                     const wxString& dependencyPlural)
    : wxDialog(wxTheApp->GetTopWindow(), wxID_ANY, "Restore " + CapitalizeEntities(entityName) + "s",
               wxDefaultPosition, wxDefaultSize, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER),
      m_list(std::move(list)), m_restore(restore) {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    Create_Page(sizer, entityName, dependencyPlural);
    Create_Buttons(sizer);
    SetMinSize(m_minSize);
    SetSizerAndFit(sizer);
    CentreOnParent(wxBOTH);
    SetEscapeId(kIdCancel);
    SetAffirmativeId(kIdOk);
    Bind(wxEVT_BUTTON, &CAutoDeleteDialog::OnOk, this, kIdOk);
    Bind(wxEVT_BUTTON, &CAutoDeleteDialog::OnCancel, this, kIdCancel);
    Bind(wxEVT_BUTTON, &CAutoDeleteDialog::OnDetails, this, kIdDetails);
    Bind(wxEVT_CLOSE_WINDOW, &CAutoDeleteDialog::OnClose, this);
    // Comes after both Create steps, because the callbacks open to the page use the buttons as
    // well as m_page.
    m_page->Populate();
    Refit();
    Raise();
}

void CAutoDeleteDialog::Create_Page(wxBoxSizer* sizer, const wxString& entityName,
                                    const wxString& dependencyPlural) {
    m_page = new CAutoDeletePage(kAutoDeletePageMode_Dialog, this, this, m_restore, m_border, m_pageSize,
                                 entityName, dependencyPlural);
    // Proportion 1 gives the page all extra height when the dialog grows; the button row is added
    // with 0 and keeps its own.
    sizer->Add(m_page, 1, wxEXPAND);
}

void CAutoDeleteDialog::Create_Buttons(wxBoxSizer* sizer) {
    m_buttonRow = new wxBoxSizer(wxHORIZONTAL);
    m_reportButton = new wxButton(this, kIdDetails, "Show Auto Delete List...");
    m_okButton = new wxButton(this, kIdOk, "Ok");
    m_cancelButton = new wxButton(this, kIdCancel, "Cancel");
    m_buttonRow->Add(m_reportButton, 0, wxALL, m_border);
    m_buttonRow->AddStretchSpacer();
    m_buttonRow->Add(m_okButton, 0, wxALL, m_border);
    m_buttonRow->Add(m_cancelButton, 0, wxALL, m_border);
    m_buttonRow->SetMinSize(m_buttonRowSize);
    sizer->Add(m_buttonRow, 0, wxEXPAND);
}

void CAutoDeleteDialog::Refit() {
    m_reportButton->Enable(m_allowNext && !m_page->IsResolveManually());
    Layout();
    // Makes the sizer's minimum the dialog's smallest size before Fit adopts the fitted size. A
    // size the user has dragged is therefore lost at each change on the page.
    GetSizer()->SetSizeHints(this);
    Fit();
    Refresh();
}

void CAutoDeleteDialog::AutoDelete_AllowNext(bool allow) {
    // Stored as well as applied, since a later AutoDelete_OnChange needs it to decide about the
    // report button.
    m_allowNext = allow;
    m_okButton->Enable(allow);
    Refit();
}

void CAutoDeleteDialog::AutoDelete_OnChange() {
    Refit();
}

void CAutoDeleteDialog::OnOk(wxCommandEvent&) {
    EndModal(m_page->IsResolveManually() ? wxID_CANCEL : wxID_OK);
}

void CAutoDeleteDialog::OnCancel(wxCommandEvent&) {
    EndModal(wxID_CANCEL);
}

void CAutoDeleteDialog::OnClose(wxCloseEvent&) {
    // Ends the modal loop without destroying the dialog, so closing the window gives the same
    // result as Cancel.
    EndModal(wxID_CANCEL);
}

void CAutoDeleteDialog::OnDetails(wxCommandEvent&) {
    GenerateAutoDeleteReport(m_list, m_loops.Dialogs(nullptr));
}

} // namespace Quarn::FileManager::Util
