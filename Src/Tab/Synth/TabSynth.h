#pragma once

#include "Src/Tab/TabBase.h"
#include "lib/protocolmanager/Callback.h"

#include <vector>

namespace Quarn::FileManager::View {
class CPartitionCtrl;
}
namespace Quarn::ProtocolManager {
class CManager;
class IProgress;
} // namespace Quarn::ProtocolManager

// The expert page "Manager": the sample-library memory of the connected instrument in
// partition views, with the Organize, Sound Upload, Sound Down and Delete tools above them.
// The page owns the views and follows the instrument's state as the view controller reports
// it; every action is a call on the first view, which hands it to the protocol manager's
// file-manager commands. Project notifications do nothing here. Main thread only.
class CTabSynth : public CTabBase {
public:
    using CPartitionCtrl = Quarn::FileManager::View::CPartitionCtrl;

    CTabSynth();
    ~CTabSynth() override;

    bool CreateFromXML(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style) override;
    void CreateControls();
    void OnProjectOpen(const Project::CProject&) override {}
    void OnProjectClose(const Project::CProject&) override {}
    void OnSynchronize(const Project::CProject&, const Project::CSync&) override {}

    // Reports of the protocol manager, through the view controller.
    void OnPartitionRegistration(Quarn::ProtocolManager::CManager* manager,
                                 Quarn::ProtocolManager::IProgress* progress);
    void OnUSBOpened(Quarn::ProtocolManager::EResult) {}
    void OnUSBReady();
    void OnUSBBusy();
    void OnUSBClosed();

    // The "Manager" menu, on the first view; nothing without one.
    void SelectAll();
    void OnRefresh();
    void OnClean();
    void OnFormat();
    void OnDelete();
    void OnOrganize(bool organize);
    void OnLoad(bool load);
    void OnUpload();
    // The view asks the user what to send.
    void OnDownload();

    CPartitionCtrl* GetFocusedPartition() const { return m_views.empty() ? nullptr : m_views.front(); }
    bool IsOrganize() const;
    bool IsLoadOnArrowKeys() const;

private:
    void OnSelectionChanged(wxCommandEvent& event);
    void OnToolOrganize(wxCommandEvent& event);
    void OnToolLoad(wxCommandEvent& event);
    void OnToolDelete(wxCommandEvent& event);
    void OnToolUpload(wxCommandEvent& event);
    void OnToolDownload(wxCommandEvent& event);

    // A tool button and, when its sizer holds one after it, its label.
    void EnableTool(int id, bool enable);
    void EnableSelectedFile(bool enable);
    void OnSelectionChange();
    void EnableSynth(bool enable);
    // Shows the on state of a tool by its bitmap inverted.
    void CheckTool(int id, bool on);
    static void CheckMenu(const wxString& menu, const wxString& item, bool on);
    void DisposePartitions();

    std::vector<CPartitionCtrl*> m_views;
    bool m_organizePending = false;

    wxDECLARE_DYNAMIC_CLASS(CTabSynth);
    wxDECLARE_EVENT_TABLE();
};
