#pragma once

// The modal dialog with which the repair of missing sounds asks before it deletes the
// suggested files: OK (wxID_OK) only for the automatic option, with the suggestions
// covering the need; the report button shows the "Auto Delete List".

#include "app/core/DialogService.h"
#include "lib/filemanager/repair/AutoDeletePage.h"
#include "lib/filemanager/repair/SuggestedFileList.h"

#include <wx/button.h>
#include <wx/dialog.h>

namespace Quarn::FileManager::Util {

class CAutoDeleteDialog : public wxDialog, public IAutoDelete {
public:
    enum EButton : int { kIdCancel = 0, kIdOk = 1, kIdDetails = 2 };

    CAutoDeleteDialog(CRestore* restore, CSuggestedFileList list, const wxString& entityName,
                      const wxString& dependencyPlural);

    void AutoDelete_AllowNext(bool allow) override;
    void AutoDelete_OnChange() override;
    void OnChange() { AutoDelete_OnChange(); }

    CAutoDeletePage* GetPage() const { return m_page; }

private:
    void Create_Page(wxBoxSizer* sizer, const wxString& entityName, const wxString& dependencyPlural);
    void Create_Buttons(wxBoxSizer* sizer);
    // Enables the report button and lays the dialog out again.
    void Refit();
    void OnOk(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnDetails(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);

    CSuggestedFileList m_list;
    CRestore* m_restore;
    Widget::CCoord m_border = 10;
    wxSize m_pageSize{600, 330};
    wxSize m_buttonRowSize{600, 20};
    wxSize m_minSize{600, 350};
    wxBoxSizer* m_buttonRow = nullptr;
    wxButton* m_reportButton = nullptr;
    wxButton* m_cancelButton = nullptr;
    wxButton* m_okButton = nullptr;
    CAutoDeletePage* m_page = nullptr;
    bool m_allowNext = true;
    // The report's box is a nested loop of the dialog.
    CLoopOwner m_loops;

    wxDECLARE_CLASS(CAutoDeleteDialog);
};

} // namespace Quarn::FileManager::Util
