#include "lib/filemanager/replace/DlgReplace.h"

#include "lib/filemanager/base/Partition.h"
#include "lib/filemanager/gui/FileListSimple.h"
#include "lib/product/Product.h"

#include <wx/app.h>
#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace Quarn::FileManager::Feature {

wxBEGIN_EVENT_TABLE(CDlgReplace, wxDialog) EVT_CLOSE(CDlgReplace::OnClose)
    EVT_BUTTON(CDlgReplace::kIdOk, CDlgReplace::OnOk)
        EVT_BUTTON(CDlgReplace::kIdCancel, CDlgReplace::OnCancel) EVT_BUTTON(CDlgReplace::kIdBrowse,
                                                                             CDlgReplace::OnBrowse)
            EVT_LIST_ITEM_SELECTED(wxID_ANY, CDlgReplace::OnListChange)
                EVT_LIST_ITEM_DESELECTED(wxID_ANY, CDlgReplace::OnListChange)
                    EVT_LIST_ITEM_ACTIVATED(wxID_ANY, CDlgReplace::OnListDoubleClick)
                        EVT_CHOICE(CDlgReplace::kIdPartition, CDlgReplace::OnPartCombo) wxEND_EVENT_TABLE()

                            CDlgReplace::CDlgReplace(ICommandEx& command, uint32_t partition, EMode mode,
                                                     const wxString& name, const wxString& entity)
    : wxDialog(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, wxID_ANY, "Substitute", wxDefaultPosition,
               wxDefaultSize, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER),
      CDlgTranscodeBase(command, partition), m_command(command), m_partition(partition), m_mode(mode),
      m_name(name), m_entity(entity), m_initialPartition(Product::Get()->GetPartition(partition)) {
    m_replacement.fromInstrument = mode != kModeSubstitute;
    auto* main = new wxBoxSizer(wxVERTICAL);
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(
        new wxStaticBitmap(this, wxID_ANY, wxArtProvider::GetBitmap(wxART_INFORMATION, wxART_MESSAGE_BOX)), 0,
        wxALL, 10);
    m_description = new wxStaticText(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(kWrapWidth, -1));
    top->Add(m_description, 1, wxALL | wxEXPAND, 10);
    main->Add(top, 0, wxEXPAND);
    SetTitle(mode == kModeSubstitute ? "Substitute" : "Relink");

    wxSizer* content = nullptr;
    wxWindow* contentParent = this;
    if (mode == kModeSubstitute) {
        auto* box = new wxStaticBoxSizer(wxVERTICAL, this, "Substitute");
        contentParent = box->GetStaticBox();
        content = box;
        main->Add(content, 1, wxEXPAND | wxALL, 10);
    } else {
        content = new wxBoxSizer(wxVERTICAL);
        main->Add(content, 1, wxEXPAND);
    }
    m_partitionChoice = new wxChoice(contentParent, kIdPartition);
    m_partitionChoice->Hide();
    content->Add(m_partitionChoice, 0, wxALL, 10);
    if (mode == kModeSubstitute) {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        m_browse = new wxButton(contentParent, kIdBrowse, "Browse");
        m_fileLine = new wxStaticText(contentParent, wxID_ANY, "No file selected.");
        row->Add(m_browse, 0, wxALL, 10);
        row->Add(m_fileLine, 0, wxALL | wxALIGN_CENTER_VERTICAL, 10);
        content->Add(row);
    } else {
        m_chooseLabel =
            new wxStaticText(this, kIdChooseLabel, "Choose new " + m_initialPartition->GetEntityName() + ":");
        content->Add(m_chooseLabel, 0, wxLEFT | wxRIGHT, 10);
        m_list = new View::CFileListSimple(this, wxID_ANY, wxSize(500, 250),
                                           View::CFileListSimple::SConfig(View::CFileListSimple::kModeSingle),
                                           wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
        content->Add(m_list, 1, wxEXPAND | wxALL, 10);
    }
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    m_cancel = new wxButton(this, kIdCancel, "Cancel");
    m_ok = new wxButton(this, kIdOk, GetTitle());
    m_ok->Disable();
    buttons->Add(m_cancel, 0, wxALL, 10);
    buttons->Add(m_ok, 0, wxALL, 10);
    main->Add(buttons, 0, wxEXPAND);
    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(main, 1, wxEXPAND | wxALL, 5);
    SetSizerAndFit(outer);
    SetEscapeId(kIdCancel);
    SetAffirmativeId(kIdOk);
    Centre(wxBOTH);
    if (m_list)
        m_list->Populate(m_command, m_partition);
    UpdateUI();
    Raise();
    Layout();
}

int CDlgReplace::ShowModal() {
    UpdateUI();
    return wxDialog::ShowModal();
}

void CDlgReplace::EnableMultiPartition(const std::vector<unsigned>& partitions) {
    m_multiPartition = true;
    m_partitions = partitions;
    m_partitionChoice->Clear();
    for (size_t i = 0; i < partitions.size(); ++i) {
        const CPartition* partition = m_command.GetPartitionConst(partitions[i]);
        m_partitionChoice->Append(partition ? partition->GetName() : wxString());
        if (partitions[i] == m_partition)
            m_partitionChoice->SetSelection(static_cast<int>(i));
    }
    m_partitionChoice->Show();
    Fit();
    Layout();
}

void CDlgReplace::Populate() {
    if (m_list)
        m_list->Populate(m_command, m_partition);
    UpdateUI();
}

void CDlgReplace::ResetFile() {
    m_replacement.file = CLocalFile::S_GetPtr();
    UpdateUI();
}

const Product::SPartition& CDlgReplace::CurrentPartition() const {
    return *Product::Get()->GetPartition(m_partition);
}

void CDlgReplace::SetDescription(const wxString& text) {
    if (text == m_descriptionText)
        return;
    m_descriptionText = text;
    m_description->SetLabel(text);
    m_description->Wrap(kWrapWidth);
}

void CDlgReplace::UpdateUI() {
    const Product::SPartition& current = CurrentPartition();
    bool ok = false;
    if (m_mode == kModeSubstitute) {
        SetDescription(wxString::Format(
            "This will delete \"%s\", download a replacement %s and relink the affected %s to use the "
            "replacement instead.",
            m_name, current.GetEntityName(), current.GetEntityName_Reference_Plural()));
        m_replacement.fromInstrument = false;
        m_replacement.spec.partition = m_partition;
        ok = m_replacement.file->DoesExist();
        m_fileLine->Enable();
        m_fileLine->SetLabel(ok ? wxString::Format("Substitute with \"%s\".", m_replacement.file->GetName())
                                : wxString("No file selected."));
    } else {
        if (m_mode == kModeRelink)
            SetDescription(wxString::Format("This will relink all %s using \"%s\" to use the new %s.",
                                            m_initialPartition->GetEntityName_Reference_Plural(), m_name,
                                            current.GetEntityName()));
        else
            SetDescription(wxString::Format(
                "This will relink the selected %s to use the new %s instead of the current %s \"%s\".",
                m_entity, current.GetEntityName(), m_initialPartition->GetEntityName(), m_name));
        m_replacement.fromInstrument = true;
        if (const SFileSpec* selected = m_list->GetSelectedItem()) {
            m_replacement.spec = *selected;
            ok = true;
        }
        const wxString label = "Choose new " + current.GetEntityName() + ":";
        if (m_chooseLabel->GetLabel() != label)
            m_chooseLabel->SetLabel(label);
    }
    m_ok->Enable(ok);
    Fit();
}

wxString CDlgReplace::GetDescription() const {
    return m_descriptionText;
}

wxString CDlgReplace::GetFileLine() const {
    return m_fileLine ? m_fileLine->GetLabel() : wxString();
}

bool CDlgReplace::IsOkEnabled() const {
    return m_ok->IsEnabled();
}

void CDlgReplace::DlgTranscodeBase_SetFiles(const CLocalFileCollection& files) {
    if (files.GetCnt() == 1)
        m_replacement.file = files.Get(0);
    else
        m_replacement.file = CLocalFile::S_GetPtr();
    UpdateUI();
}

void CDlgReplace::DlgTranscodeBase_OnText(const wxString& text) {
    if (m_fileLine)
        m_fileLine->SetLabel(text);
}

void CDlgReplace::DlgTranscodeBase_EnableUI(bool enable) {
    m_cancel->Enable(enable);
    m_ok->Enable(enable);
    if (m_browse)
        m_browse->Enable(enable);
}

void CDlgReplace::OnClose(wxCloseEvent&) {
    if (!IsTranscoding())
        EndModal(wxID_CANCEL);
}

void CDlgReplace::OnOk(wxCommandEvent&) {
    if (!IsTranscoding())
        EndModal(wxID_OK);
}

void CDlgReplace::OnCancel(wxCommandEvent&) {
    if (!IsTranscoding())
        EndModal(wxID_CANCEL);
}

void CDlgReplace::OnBrowse(wxCommandEvent&) {
    ShowDownloadDialog(false);
}

void CDlgReplace::OnListChange(wxListEvent&) {
    UpdateUI();
}

void CDlgReplace::OnListDoubleClick(wxListEvent&) {
    UpdateUI();
    if (m_ok->IsEnabled())
        EndModal(wxID_OK);
}

void CDlgReplace::OnPartCombo(wxCommandEvent&) {
    if (!m_multiPartition)
        return;
    const int selection = m_partitionChoice->GetSelection();
    if (selection < 0 || static_cast<size_t>(selection) >= m_partitions.size())
        return;
    m_partition = m_partitions[static_cast<size_t>(selection)];
    if (m_list)
        m_list->Populate(m_command, m_partition);
    UpdateUI();
}

} // namespace Quarn::FileManager::Feature
