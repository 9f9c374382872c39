#pragma once

// The choice of the dependency slot of one program-like instrument file that a relink
// re-points. Rows exist only for slots that name a partition, so the dialog answers the
// slot of the chosen row, not the row's position.

#include "lib/filemanager/base/Command.h"

#include <wx/dialog.h>

#include <vector>

class wxButton;
class wxListEvent;
class wxStaticText;

namespace Quarn::FileManager::View {
class CFileListSimple;
}

namespace Quarn::FileManager::Feature {

class CDlgDepSelect : public wxDialog {
public:
    CDlgDepSelect(ICommandEx& command, const SFileSpec& file);

    void Populate();
    // The slot of the first selected row, -1 when none is selected.
    int GetDepIndex() const;
    wxString GetExplanation() const;
    bool IsOkEnabled() const;
    View::CFileListSimple& GetList() { return *m_list; }

private:
    void OnItem(wxListEvent& event);
    void OnClose(wxCloseEvent& event);

    SFileSpec m_file;
    ICommandEx& m_command;
    wxStaticText* m_explanation = nullptr;
    View::CFileListSimple* m_list = nullptr;
    wxButton* m_ok = nullptr;
    wxButton* m_cancel = nullptr;
    // The slot each row shows, in row order.
    std::vector<int> m_rowSlots;
};

} // namespace Quarn::FileManager::Feature
