#include "lib/filemanager/bundlefeature/DlgBundleDownload.h"

#include "app/core/DialogService.h"
#include "converter/ConversionDialog.h"
#include "lib/filemanager/bundlefeature/BundleContents.h"
#include "lib/filemanager/repair/AutoDeleteReport.h"
#include "lib/filemanager/repair/Restore.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/wupdlock.h>

namespace Quarn::FileManager::Feature::BundleDialog {

wxBEGIN_EVENT_TABLE(CDlgBundleDownload, wxDialog)
    EVT_BUTTON(CDlgBundleDownload::kIdDetails, CDlgBundleDownload::OnDetails)
        EVT_BUTTON(CDlgBundleDownload::kIdCancel, CDlgBundleDownload::OnCancel)
            EVT_BUTTON(CDlgBundleDownload::kIdNext, CDlgBundleDownload::OnNext)
                EVT_BUTTON(CDlgBundleDownload::kIdPrevious, CDlgBundleDownload::OnPrevious)
                    EVT_CLOSE(CDlgBundleDownload::OnClose) wxEND_EVENT_TABLE()

                        CDlgBundleDownload::CDlgBundleDownload(
                            Util::CRestore* restore, const FileSystem::CFile& bundleFile,
                            const wxString& bundleDesc, const wxString& entityName,
                            const wxString& dependencyPlural, const CFileTree& tree, unsigned contentVersion,
                            const ICommandEx& command, const SFileSpec& target, EAction action,
                            ESampleSupport sampleSupport, EDepMode depMode)
    : wxDialog(programConverter::TopWindow(), wxID_ANY, bundleDesc + " Download", wxDefaultPosition,
               wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, "dialog"),
      m_restore(restore), m_target(target), m_bundleFile(bundleFile), m_bundleDesc(bundleDesc),
      m_entityName(entityName), m_dependencyPlural(dependencyPlural), m_sampleSupport(sampleSupport),
      m_depMode(depMode), m_contentVersion(contentVersion), m_tree(&tree), m_command(&command),
      m_action(action) {
    m_restore->ClearSuggestedDeleteList();
    SetEscapeId(kIdCancel);
    SetAffirmativeId(kIdAffirmative);
    m_sizer = new wxBoxSizer(wxVERTICAL);
    Create_Pages();
    Create_Buttons();
    CentreOnParent(wxBOTH);
    SetSizerAndFit(m_sizer);
    m_created = true;
    m_autoDeletePage->Populate();
    OnChange();
    Raise();
}

void CDlgBundleDownload::Create_Pages() {
    m_bankPage = new CBankSelectionPage(this, this, m_restore, m_bundleFile, m_bundleDesc, m_entityName,
                                        m_dependencyPlural, *m_tree, m_contentVersion, *m_command, m_target,
                                        m_action, m_sampleSupport, m_depMode, m_border, m_pageSize);
    m_autoDeletePage = new Util::CAutoDeletePage(Util::kAutoDeletePageMode_Bundle, this, this, m_restore,
                                                 m_border, m_pageSize, m_entityName, m_dependencyPlural);
    m_sizer->Add(m_bankPage, 1, wxEXPAND | wxALL, 0);
    m_sizer->Add(m_autoDeletePage, 1, wxEXPAND | wxALL, 0);
}

void CDlgBundleDownload::Create_Buttons() {
    m_buttons = new wxBoxSizer(wxHORIZONTAL);
    m_details = new wxButton(this, kIdDetails, "Show Auto Delete List...");
    m_previous = new wxButton(this, kIdPrevious, "Previous");
    m_next = new wxButton(this, kIdNext, "Next");
    m_cancel = new wxButton(this, kIdCancel, "Cancel");
    m_buttons->Add(m_details, 0, wxALL, m_border);
    m_buttons->AddStretchSpacer(1);
    for (wxButton* button : {m_previous, m_next, m_cancel})
        m_buttons->Add(button, 0, wxALL, m_border);
    m_previous->Disable();
    m_sizer->Add(m_buttons, 0, wxEXPAND | wxLEFT | wxRIGHT, 0);
    m_buttons->SetMinSize(m_buttonRowSize);
}

int CDlgBundleDownload::ShowModal() {
    if (m_aborted)
        return wxID_ABORT;
    return wxDialog::ShowModal();
}

bool CDlgBundleDownload::HasSuggestions() const {
    return !m_restore->GetSuggestedDeleteList().empty();
}

bool CDlgBundleDownload::IsDownloadOnlyPrograms() const {
    return HasSuggestions() && m_autoDeletePage->IsDownloadOnlyPrograms();
}

void CDlgBundleDownload::DoWarning(const SFit& fit) {
    if (m_page == 1)
        m_next->Enable(m_autoDeleteAllowNext);
    else
        m_next->Enable(fit.m_fit && fit.m_bankFit && fit.m_partitionsFit);
}

void CDlgBundleDownload::UpdateSize() {
    Layout();
    m_sizer->SetSizeHints(this);
    Fit();
    Refresh();
}

void CDlgBundleDownload::OnChange() {
    if (!m_bankPage || !m_autoDeletePage)
        return;
    wxWindowUpdateLocker lock(this);
    const bool suggestions = HasSuggestions();
    if (m_page == 1) {
        m_next->Enable(m_autoDeleteAllowNext || (suggestions && m_autoDeletePage->IsDownloadOnlyPrograms()));
        m_details->Enable(m_autoDeleteAllowNext &&
                          (!suggestions || !m_autoDeletePage->IsDownloadOnlyPrograms()));
        m_details->SetLabel("Show Auto Delete List...");
    } else {
        m_next->Enable(m_bankAllowNext);
        m_details->SetLabel("Show Bundle Contents...");
        m_details->Enable();
    }
    if (suggestions) {
        m_previous->Enable(m_page == 1);
        m_next->SetLabel(m_page == 0 ? "Next" : "Download");
        m_bankPage->Show(m_page == 0);
        m_autoDeletePage->Show(m_page == 1);
    } else {
        m_bankPage->Show();
        m_autoDeletePage->Hide();
        m_next->SetLabel("Download");
        m_previous->Hide();
    }
    UpdateSize();
}

void CDlgBundleDownload::OnNext(wxCommandEvent&) {
    if (!HasSuggestions() || m_page == 1) {
        EndModal(wxID_OK);
        return;
    }
    m_page = 1;
    OnChange();
}

void CDlgBundleDownload::OnPrevious(wxCommandEvent&) {
    if (HasSuggestions() && m_page == 1)
        m_page = 0;
    OnChange();
}

void CDlgBundleDownload::OnDetails(wxCommandEvent&) {
    if (m_page == 1)
        Util::GenerateAutoDeleteReport(m_restore->GetSuggestedDeleteList(), m_loops.Dialogs(nullptr));
    else
        GenerateBundleContentsReport(m_restore, *m_tree, *m_command, m_entityName, m_loops.Dialogs(nullptr));
}

void CDlgBundleDownload::OnCancel(wxCommandEvent&) {
    EndModal(wxID_CANCEL);
}

void CDlgBundleDownload::OnClose(wxCloseEvent&) {
    EndModal(wxID_CANCEL);
}

void CDlgBundleDownload::BankSelection_OnError(wxString text) {
    // The wizard stays until its own modal loop ends.
    m_loops.Dialogs(nullptr).MessageBox(text, "Bundle Error", wxOK | wxICON_ERROR);
    if (IsModal())
        EndModal(wxID_ABORT);
    else
        m_aborted = true;
}

// The flags of the pages' first evaluation, made while the wizard is built, are kept: the
// wizard's first refresh shows them.
void CDlgBundleDownload::BankSelection_AllowNext(bool allow) {
    m_bankAllowNext = allow;
    if (m_created)
        OnChange();
}

void CDlgBundleDownload::BankSelection_Populate() {
    if (m_created)
        m_autoDeletePage->Populate();
}

void CDlgBundleDownload::AutoDelete_AllowNext(bool allow) {
    m_autoDeleteAllowNext = allow;
    if (m_created)
        OnChange();
}

void CDlgBundleDownload::AutoDelete_OnChange() {
    if (m_created)
        OnChange();
}

} // namespace Quarn::FileManager::Feature::BundleDialog
