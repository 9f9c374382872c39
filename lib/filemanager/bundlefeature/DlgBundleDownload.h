#pragma once

// The bundle download wizard: the bank selection page, then, only when the instrument
// lacks room, the auto-delete page with the deletions that make it. Ends with OK when the
// user confirmed the download, Cancel when the user left, Abort after the bundle could
// not be evaluated.

#include "app/core/DialogService.h"
#include "lib/filemanager/bundlefeature/BankSelectPage.h"
#include "lib/filemanager/repair/AutoDeletePage.h"

#include <wx/dialog.h>

class wxButton;

namespace Quarn::FileManager::Feature::BundleDialog {

class CDlgBundleDownload : public wxDialog, public IBankSelection, public Util::IAutoDelete {
public:
    enum EId : int {
        kIdDetails = 12343,
        kIdCancel = 12344,
        kIdNext = 12345,
        kIdPrevious = 12346,
        kIdAffirmative = 12347,
    };

    CDlgBundleDownload(Util::CRestore* restore, const FileSystem::CFile& bundleFile,
                       const wxString& bundleDesc, const wxString& entityName,
                       const wxString& dependencyPlural, const CFileTree& tree, unsigned contentVersion,
                       const ICommandEx& command, const SFileSpec& target, EAction action,
                       ESampleSupport sampleSupport, EDepMode depMode);

    // An evaluation that failed while the wizard was built ends it before it shows.
    int ShowModal() override;

    bool IsReplaceBank() const { return m_bankPage->IsReplaceBank(); }
    int GetDestinationBank() const { return m_bankPage->GetDestinationBank(); }
    bool IsDownloadOnlyPrograms() const;
    int GetCurrentPage() const { return m_page; }
    CBankSelectionPage& GetBankPage() { return *m_bankPage; }
    Util::CAutoDeletePage& GetAutoDeletePage() { return *m_autoDeletePage; }

    void DoWarning(const SFit& fit);
    void UpdateSize();

    void BankSelection_OnError(wxString text) override;
    void BankSelection_AllowNext(bool allow) override;
    void BankSelection_Populate() override;
    void AutoDelete_AllowNext(bool allow) override;
    void AutoDelete_OnChange() override;

private:
    void Create_Pages();
    void Create_Buttons();
    void OnChange();
    void OnDetails(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnNext(wxCommandEvent& event);
    void OnPrevious(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);
    bool HasSuggestions() const;

    Util::CRestore* m_restore;
    SFileSpec m_target;
    FileSystem::CFile m_bundleFile;
    wxString m_bundleDesc, m_entityName, m_dependencyPlural;
    ESampleSupport m_sampleSupport;
    EDepMode m_depMode;
    unsigned m_contentVersion;
    const CFileTree* m_tree;
    const ICommandEx* m_command;
    EAction m_action;
    bool m_bankAllowNext = true;
    bool m_autoDeleteAllowNext = true;
    bool m_created = false;
    bool m_aborted = false;
    Widget::CCoord m_border = 10;
    wxSize m_pageSize{600, 330};
    wxSize m_buttonRowSize{500, 20};
    wxBoxSizer* m_sizer = nullptr;
    wxBoxSizer* m_buttons = nullptr;
    wxButton* m_details = nullptr;
    wxButton* m_cancel = nullptr;
    wxButton* m_next = nullptr;
    wxButton* m_previous = nullptr;
    CBankSelectionPage* m_bankPage = nullptr;
    Util::CAutoDeletePage* m_autoDeletePage = nullptr;
    int m_page = 0;
    // Its error and report boxes are nested loops of the wizard.
    CLoopOwner m_loops;

    wxDECLARE_EVENT_TABLE();
};

} // namespace Quarn::FileManager::Feature::BundleDialog
