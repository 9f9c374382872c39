#pragma once

#include "app/core/DialogService.h"
#include "lib/protocolmanager/IProbeListDialog.h"

#include <wx/dialog.h>

#include <memory>
#include <vector>

class wxButton;
class wxListCtrl;
class wxListEvent;

namespace Quarn::ProtocolManager {

// "Connect Instrument": one row per probed instrument, the one in use in bold and the
// incompatible ones in light grey; "OK" takes the selected compatible instrument.
class CProbeListDialog : public wxDialog, public IProbeListDialog {
public:
    CProbeListDialog();
    ~CProbeListDialog() override;

    void SetInterface(IProbeDialog* listener) override { m_listener = listener; }
    void Clear() override;
    void Add(const SListEntry& entry) override;
    bool Dialog_IsShown() const override { return IsShown(); }
    void Dialog_Hide() override { Hide(); }
    // The instrument chooser has no connection under it: the application owns its loop.
    void Dialog_ShowModal() override { Quarn::AppLoops().Dialogs(this).ShowModal(*this); }

    // The compatible rows among the selected ones.
    int GetSelectionCnt() const;
    // The one column fills the list's width.
    void UpdateColumnWidth();
    wxListCtrl& GetList() const { return *m_list; }

private:
    void Create();
    // The row the user acts on: the first selected one, or none.
    const SListEntry* GetFirstSelected() const;
    // Tells the listener the chosen instrument when it is compatible.
    void ReportChoice();
    void UpdateOkButton();

    void OnSelectionChanged(wxListEvent& event);
    void OnActivated(wxListEvent& event);
    void OnOK(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnSize(wxSizeEvent& event);

    wxListCtrl* m_list = nullptr;
    wxButton* m_ok = nullptr;
    wxButton* m_cancel = nullptr;
    // The rows' own copies; each row's item data points at its copy.
    std::vector<std::unique_ptr<SListEntry>> m_entries;
    IProbeDialog* m_listener = nullptr;

    wxDECLARE_ABSTRACT_CLASS(CProbeListDialog);
};

// The dialog the selector shows, made for it.
std::unique_ptr<IProbeListDialog> MakeProbeListDialog();
// Makes protocol managers in mode 1 show this dialog.
void InstallProbeListDialog();

} // namespace Quarn::ProtocolManager
