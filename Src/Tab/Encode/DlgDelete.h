#pragma once

#include "lib/filemanager/base/Command.h"

#include <wx/dialog.h>
#include <wx/listctrl.h>
#include <wx/timer.h>

#include <cstdint>
#include <vector>

class wxButton;
class wxStaticText;

namespace Quarn::FileManager::View {
class CFileListSimple;
}

// The modal dialog in which the user picks files of the sample-library partition to delete:
// when a generated sample does not fit (the Delete button waits until the selection frees the
// blocks the sample lacks), or to browse the samples. It deletes nothing itself: the caller
// reads the selection once it ends with wxID_OK. Main thread.
class CDlgDelete : public wxDialog {
public:
    static constexpr int kCancelId = 1;
    static constexpr int kDeleteId = 2;

    // Blocks needed is 0 in browse mode. The parent is the application's top window.
    CDlgDelete(Quarn::FileManager::ICommandEx& cmd, uint32_t partition, uint32_t blocksNeeded, bool browse);
    ~CDlgDelete() override;

    void GetSelectedItems(std::vector<Dufa::Protocol::FileTransfer::SFileSpec>& specs) const;
    // Recomputes the texts a little later, once for a burst of selection changes.
    void RequestUpdate();
    // Recomputes the space texts and the Delete button from the selection.
    void Update() override;

private:
    void AddSpaceRow(wxSizer& sizer, const wxString& label, wxStaticText*& value);
    wxString SizeText(int64_t blocks) const;

    void OnClose(wxCloseEvent& event);
    void OnOk(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnListSelect(wxListEvent& event);
    void OnListDeselect(wxListEvent& event);
    void OnListDoubleClick(wxListEvent& event);
    void OnTimer(wxTimerEvent& event);

    Quarn::FileManager::ICommandEx& m_cmd;
    uint32_t m_partition;
    uint32_t m_blocksNeeded;
    wxStaticText* m_message = nullptr;
    wxStaticText* m_requiredSpace = nullptr;
    wxStaticText* m_selectedSpace = nullptr;
    Quarn::FileManager::View::CFileListSimple* m_list = nullptr;
    wxButton* m_delete = nullptr;
    wxButton* m_cancel = nullptr;
    wxTimer m_updateTimer;
    bool m_browse;

    wxDECLARE_ABSTRACT_CLASS(CDlgDelete);
    wxDECLARE_EVENT_TABLE();
};
