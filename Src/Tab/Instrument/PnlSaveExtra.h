#pragma once

#include <wx/panel.h>

class wxCheckBox;

// The extra control of the project's save dialog: "Create Project Folder" decides
// whether the project gets a folder of its own. The "Consolidate Project" box is
// never shown, so the project is always consolidated.
class CPnlSaveExtra : public wxPanel {
public:
    CPnlSaveExtra(wxWindow* parent, bool createTopDir);

    bool IsConsolidate() const { return m_consolidate; }
    bool IsCreateTopDir() const { return m_createTopDir; }

private:
    void OnCheckBoxConsolidate(wxCommandEvent& event);
    void OnCheckBoxCreateTopDir(wxCommandEvent& event);

    bool m_consolidate = false;
    bool m_createTopDir;
    wxCheckBox* m_consolidateBox = nullptr;
    wxCheckBox* m_createTopDirBox = nullptr;
};
