/*
 * Builds two check boxes in one centred row and copies each click into a plain bool, so that the
 * getters need not touch a control.
 */
#include "Src/Tab/Instrument/PnlSaveExtra.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>

CPnlSaveExtra::CPnlSaveExtra(wxWindow* parent, bool createTopDir)
    : wxPanel(parent, wxID_ANY), m_createTopDir(createTopDir) {
    m_consolidateBox = new wxCheckBox(this, wxID_ANY, "Consolidate Project");
    m_consolidateBox->Bind(wxEVT_CHECKBOX, &CPnlSaveExtra::OnCheckBoxConsolidate, this);
    m_consolidateBox->Hide();
    // Set by hand: the hidden box starts unchecked and gets no clicks, so its handler would not
    // raise the flag from its initial false.
    m_consolidate = true;
    m_createTopDirBox = new wxCheckBox(this, wxID_ANY, "Create Project Folder");
    // SetValue sends no checkbox event; box and flag agree at the start because both take the
    // constructor's argument.
    m_createTopDirBox->SetValue(m_createTopDir);
    m_createTopDirBox->Bind(wxEVT_CHECKBOX, &CPnlSaveExtra::OnCheckBoxCreateTopDir, this);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->AddSpacer(5);
    row->Add(m_consolidateBox, 0, wxALIGN_CENTER_VERTICAL | wxALL, 10);
    row->AddSpacer(5);
    row->Add(m_createTopDirBox, 0, wxALIGN_CENTER_VERTICAL | wxALL, 10);
    row->AddSpacer(5);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(row, 0, wxALIGN_CENTER_HORIZONTAL);
    SetSizerAndFit(column);
}

void CPnlSaveExtra::OnCheckBoxConsolidate(wxCommandEvent&) {
    m_consolidate = m_consolidateBox->GetValue();
}

void CPnlSaveExtra::OnCheckBoxCreateTopDir(wxCommandEvent&) {
    m_createTopDir = m_createTopDirBox->GetValue();
}
