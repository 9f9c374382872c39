#pragma once

// The bank download dialog: which of the offered files go down, add to a bank or replace
// its entire contents, the destination bank or all banks, whether the files fit with a
// warning that tells why not, and a tree of the files. Program files that must first be
// converted for the connected model are converted when they are set.

#include "lib/filemanager/bank/FileList.h"
#include "lib/filemanager/repair/DlgTranscodeBase.h"

#include <wx/dialog.h>
#include <wx/treectrl.h>

#include <functional>

class wxBoxSizer;
class wxButton;
class wxChoice;
class wxRadioButton;
class wxStaticBitmap;
class wxStaticLine;
class wxStaticText;

namespace Quarn::Widget {
class CStaticText;
}

namespace Quarn::FileManager::Feature {

class CTreeCtrlBank : public wxTreeCtrl {
public:
    CTreeCtrlBank(wxWindow* parent, const wxSize& size);
};

class CDlgBankDownload : public wxDialog, public Util::CDlgTranscodeBase {
public:
    enum EAction : uint32_t { kActionAdd = 0, kActionReplace = 1 };
    enum EId : int {
        kIdCancel = 0,
        kIdDownload = 1,
        kIdDetails = 2,
        kIdBankList = 3,
        kIdFolder = 4,
        kIdFiles = 5
    };
    // The all-banks choice.
    static constexpr int kAllBanks = -2;

    struct SFit {
        bool fits = true;
        wxString text;
    };

    // The nested loops of the dialog's owner, shown over the window given.
    using FDialogs = std::function<CDialogsOf(wxWindow* parent)>;

    // Its boxes and choosers are nested loops of the owner: once one answers that the owner
    // went, the dialog reads nothing more of the partition.
    CDlgBankDownload(const CLocalFileCollection& files, const wxString& entity, const ICommandEx& command,
                     uint32_t partition, uint32_t bank, EAction action, FDialogs dialogs);

    int GetDestinationBank() const;
    const CLocalFileCollection& GetFileList() const { return m_files.GetFiltered(); }
    bool IsReplaceBank() const;
    void SetReplaceBank(bool replace);
    void SetFiles(const CLocalFileCollection& files);

    // What a test reads of the dialog.
    wxString GetWarningText() const;
    wxString GetSourceText() const;
    wxString GetHeaderText() const;
    wxString GetSummaryText() const;
    bool IsDownloadEnabled() const;
    bool IsAllBanks() const { return m_allBanks; }
    const CTreeCtrlBank& GetTree() const { return *m_tree; }

    SFit GetFit();
    uint32_t Fit_GetFreeCnt(uint32_t bank, bool replace) const;
    uint32_t GetFileCnt(uint32_t bank) const;

protected:
    void DlgTranscodeBase_OnText(const wxString& text) override;
    void DlgTranscodeBase_EnableUI(bool enable) override;
    void DlgTranscodeBase_SetFiles(const CLocalFileCollection& files) override { SetFiles(files); }

private:
    // One folder item of the details tree and its path relative to the common folder.
    struct SNode {
        wxTreeItemId item;
        wxString path;
    };

    void BuildHeader(wxBoxSizer* sizer);
    void BuildSource(wxBoxSizer* sizer);
    void BuildDestination(wxBoxSizer* sizer);
    void BuildWarning(wxBoxSizer* sizer);
    void BuildButtons(wxBoxSizer* sizer);
    void BuildDetails(wxBoxSizer* sizer);

    void ComboBox_Populate();
    void ComboBox_EnableAllBanks(bool enable);
    void ComboBox_Lock(uint32_t bank);
    void ComboBox_SetDestinationBank(uint32_t bank);
    bool HandleAllBanksEnable(uint32_t fileCnt, uint32_t bankSize);
    // The bank of the selected item, kAllBanks for the all-banks item.
    uint32_t SelectedBank() const;
    bool IsReplaceChosen() const;

    void OnChange();
    void FilterFiles();
    void Populate();
    wxString GetText_Warning(const SFit& fit) const;
    void DoWarning(const SFit& fit);
    wxString GetText_Source() const;
    void PopulateTreeCtrl();
    void ShowBrowseButtons(bool show);
    int GetPartitionIcon() const;
    void MagicLayout();
    wxString Plural(int count) const;

    void OnClose(wxCloseEvent& event);
    void OnOk(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnDetails(wxCommandEvent& event);
    void OnBrowseBank(wxCommandEvent& event);
    void OnBrowseFile(wxCommandEvent& event);
    void OnCombo(wxCommandEvent& event);
    void OnRadio(wxCommandEvent& event);

    const ICommandEx& m_command;
    uint32_t m_partition;
    uint32_t m_initialBank;
    wxString m_entity;
    bool m_detailsShown = false;
    bool m_treeFilled = false;
    uint32_t m_bankCnt = 0;
    bool m_allBanks = false;
    bool m_mixedBanks = false;
    bool m_replaceUnavailable = false;
    wxSize m_collapsedSize;
    FDialogs m_dialogs;
    bool m_gone = false;
    CFileList m_files;

    Widget::CStaticText* m_title = nullptr;
    wxStaticText* m_header = nullptr;
    Widget::CStaticText* m_source = nullptr;
    wxStaticText* m_browseLabel = nullptr;
    wxButton* m_browseFiles = nullptr;
    wxButton* m_browseFolder = nullptr;
    wxRadioButton* m_add = nullptr;
    wxRadioButton* m_replace = nullptr;
    wxChoice* m_banks = nullptr;
    wxStaticBitmap* m_warningIcon = nullptr;
    wxStaticText* m_warning = nullptr;
    wxButton* m_details = nullptr;
    wxButton* m_cancel = nullptr;
    wxButton* m_download = nullptr;
    wxStaticLine* m_line = nullptr;
    wxStaticText* m_summary = nullptr;
    CTreeCtrlBank* m_tree = nullptr;

    wxDECLARE_EVENT_TABLE();
};

} // namespace Quarn::FileManager::Feature
