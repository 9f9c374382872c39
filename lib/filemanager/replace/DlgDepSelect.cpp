#include "lib/filemanager/replace/DlgDepSelect.h"

#include "lib/filemanager/base/Partition.h"
#include "lib/filemanager/gui/FileListSimple.h"
#include "lib/product/Product.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace Quarn::FileManager::Feature {

CDlgDepSelect::CDlgDepSelect(ICommandEx& command, const SFileSpec& file)
    : wxDialog(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, wxID_ANY, "Relink", wxDefaultPosition,
               wxDefaultSize, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER),
      m_file(file), m_command(command) {
    const Product::SPartition* description = Product::Get()->GetPartition(file.partition);
    auto* main = new wxBoxSizer(wxVERTICAL);
    m_explanation = new wxStaticText(this, wxID_ANY,
                                     "Select " + (description ? description->GetEntityName() : wxString()) +
                                         " to relink:");
    main->Add(m_explanation, 0, wxLEFT | wxRIGHT | wxTOP, 10);
    m_list = new View::CFileListSimple(this, wxID_ANY, wxSize(400, 133),
                                       View::CFileListSimple::SConfig(View::CFileListSimple::kModeSingle2),
                                       wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    main->Add(m_list, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    m_cancel = new wxButton(this, wxID_CANCEL, "Cancel");
    m_ok = new wxButton(this, wxID_OK, "OK");
    m_ok->Disable();
    buttons->Add(m_cancel, 0, wxALL, 10);
    buttons->Add(m_ok, 0, wxALL, 10);
    main->Add(buttons, 0, wxEXPAND);
    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(main, 1, wxEXPAND | wxALL, 5);
    SetSizerAndFit(outer);
    Bind(wxEVT_LIST_ITEM_SELECTED, &CDlgDepSelect::OnItem, this);
    Bind(wxEVT_LIST_ITEM_DESELECTED, &CDlgDepSelect::OnItem, this);
    Bind(wxEVT_CLOSE_WINDOW, &CDlgDepSelect::OnClose, this);
    Populate();
    Centre(wxBOTH);
    Raise();
}

void CDlgDepSelect::Populate() {
    const CPartition* partition = m_command.GetPartitionConst(m_file.partition);
    CFile* file = nullptr;
    if (!partition || partition->GetFile(m_file, &file) != 0 || !file)
        return;
    m_list->Populate(*file, m_command, View::CFileListSimple::kDependencies);
    m_rowSlots.clear();
    const std::vector<SDepSpec>& deps = file->GetDeps();
    for (size_t k = 0; k < deps.size(); ++k)
        if (deps[k].partition != Dufa::Protocol::FileTransfer::kNone)
            m_rowSlots.push_back(static_cast<int>(k));
    const Product::SPartition& description = *Product::Get()->GetPartition(m_file.partition);
    const unsigned count = m_list->GetDepCnt();
    m_explanation->SetLabel(wxString::Format("This %s uses %d %s. Select which one to relink.",
                                             description.GetEntityName(), static_cast<int>(count),
                                             count == 1 ? description.GetEntityName_Dependency()
                                                        : description.GetEntityName_Dependency_Plural()));
    Fit();
}

int CDlgDepSelect::GetDepIndex() const {
    const long row = m_list->GetFirstSelected();
    if (row < 0 || static_cast<size_t>(row) >= m_rowSlots.size())
        return -1;
    return m_rowSlots[static_cast<size_t>(row)];
}

wxString CDlgDepSelect::GetExplanation() const {
    return m_explanation->GetLabel();
}

bool CDlgDepSelect::IsOkEnabled() const {
    return m_ok->IsEnabled();
}

void CDlgDepSelect::OnItem(wxListEvent& event) {
    m_ok->Enable(m_list->IsItemSelected());
    event.Skip();
}

void CDlgDepSelect::OnClose(wxCloseEvent&) {
    EndModal(wxID_CANCEL);
}

} // namespace Quarn::FileManager::Feature
