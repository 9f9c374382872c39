/*
 * Lists the probed instruments and passes the chosen device id to the listener. Add stores a copy
 * of each entry in m_entries and ties the row to it by pointer; the selection methods read those
 * copies back through the row's item data. Selection changes only switch the OK button, while OK
 * and row activation both report through ReportChoice. Rows must therefore go before the copies
 * they point at.
 */
#include "lib/protocolmanager/gui/ProbeListDialog.h"

#include "lib/protocolmanager/PortMode.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>

#include <algorithm>

namespace Quarn::ProtocolManager {

wxIMPLEMENT_ABSTRACT_CLASS(CProbeListDialog, wxDialog);

namespace {

constexpr int kListWidth = 300;
constexpr int kBorder = 5;
constexpr int kColumnMargin = 5;
const wxColour kIncompatibleColour(192, 192, 192);

} // namespace

CProbeListDialog::CProbeListDialog()
    : wxDialog(nullptr, wxID_ANY, "Connect Instrument", wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxSTAY_ON_TOP) {
    Create();
}

CProbeListDialog::~CProbeListDialog() {
    // The rows point at the copies: they go first.
    m_list->DeleteAllItems();
}

// The order matters: Clear ends in UpdateOkButton, so both the list and the OK button must exist
// before it is called. The handlers are bound last, when everything they touch is in place.
void CProbeListDialog::Create() {
    auto* box = new wxBoxSizer(wxVERTICAL);
    m_list = new wxListCtrl(this, wxID_ANY, wxDefaultPosition, wxSize(kListWidth, -1),
                            wxLC_REPORT | wxLC_NO_HEADER);
    // Proportion 1 gives the list the extra height when the dialog is resized; the button row
    // keeps its own.
    box->Add(m_list, 1, wxEXPAND);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->AddStretchSpacer();
    m_ok = new wxButton(this, wxID_OK, "OK");
    m_ok->Disable();
    row->Add(m_ok, 0, wxALL, kBorder);
    m_cancel = new wxButton(this, wxID_CANCEL, "Cancel");
    row->Add(m_cancel, 0, wxALL, kBorder);
    box->Add(row, 0, wxEXPAND | wxALL, kBorder);
    SetSizerAndFit(box);
    Centre(wxBOTH);
    Clear();

    m_list->Bind(wxEVT_LIST_ITEM_SELECTED, &CProbeListDialog::OnSelectionChanged, this);
    m_list->Bind(wxEVT_LIST_ITEM_DESELECTED, &CProbeListDialog::OnSelectionChanged, this);
    m_list->Bind(wxEVT_LIST_ITEM_ACTIVATED, &CProbeListDialog::OnActivated, this);
    m_list->Bind(wxEVT_SIZE, &CProbeListDialog::OnSize, this);
    Bind(wxEVT_BUTTON, &CProbeListDialog::OnOK, this, wxID_OK);
    Bind(wxEVT_BUTTON, &CProbeListDialog::OnCancel, this, wxID_CANCEL);
}

void CProbeListDialog::Clear() {
    // ClearAll drops the columns as well as the rows, which is why the column is inserted again
    // below. The rows go before the copies, so no row is left with a dangling pointer.
    m_list->ClearAll();
    m_entries.clear();
    m_list->InsertColumn(0, "Device");
    UpdateColumnWidth();
    UpdateOkButton();
}

void CProbeListDialog::UpdateColumnWidth() {
    // Does nothing while the list has no column. A client width of 300 gives a column of 295.
    if (m_list->GetColumnCount() > 0)
        m_list->SetColumnWidth(0, m_list->GetClientSize().GetWidth() - kColumnMargin);
}

// With two rows present, id 5 is placed at position 2, the end, and a negative id at 0. A later id
// 1 goes in at position 1 and pushes the rows from there down.
void CProbeListDialog::Add(const SListEntry& entry) {
    // Rows stand at their device number, as far as the rows before them reach.
    const long position = std::clamp<long>(entry.id, 0, m_list->GetItemCount());
    // Held through unique_ptr so that the copy's address stays the same when the vector grows; the
    // row keeps that address.
    m_entries.push_back(std::make_unique<SListEntry>(entry));
    const long item = m_list->InsertItem(position, entry.text);
    m_list->SetItemPtrData(item, reinterpret_cast<wxUIntPtr>(m_entries.back().get()));
    if (!entry.compatible)
        m_list->SetItemTextColour(item, kIncompatibleColour);
    if (entry.selected) {
        wxFont bold = *wxNORMAL_FONT;
        bold.SetNumericWeight(wxFONTWEIGHT_BOLD);
        m_list->SetItemFont(item, bold);
        m_list->SetItemState(item, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                             wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
        m_list->SetFocus();
    }
    UpdateOkButton();
}

int CProbeListDialog::GetSelectionCnt() const {
    int count = 0;
    // The search starts after the item it is given, so -1 begins at the first row.
    for (long item = m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); item != -1;
         item = m_list->GetNextItem(item, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        if (reinterpret_cast<const SListEntry*>(m_list->GetItemData(item))->compatible)
            ++count;
    return count;
}

const IProbeListDialog::SListEntry* CProbeListDialog::GetFirstSelected() const {
    const long item = m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    return item == -1 ? nullptr : reinterpret_cast<const SListEntry*>(m_list->GetItemData(item));
}

void CProbeListDialog::UpdateOkButton() {
    m_ok->Enable(GetSelectionCnt() == 1);
}

void CProbeListDialog::ReportChoice() {
    const SListEntry* chosen = GetFirstSelected();
    if (chosen && chosen->compatible && m_listener)
        m_listener->OnOK(chosen->id);
}

void CProbeListDialog::OnSelectionChanged(wxListEvent& event) {
    UpdateOkButton();
    event.Skip();
}

void CProbeListDialog::OnActivated(wxListEvent&) {
    if (GetSelectionCnt() != 1)
        return;
    // The dialog is hidden first, so the listener runs with it already off the screen.
    Hide();
    ReportChoice();
}

void CProbeListDialog::OnOK(wxCommandEvent& event) {
    ReportChoice();
    // Skipping lets wxDialog's own button handling run afterwards and close the dialog; the same
    // holds for Cancel.
    event.Skip();
}

void CProbeListDialog::OnCancel(wxCommandEvent& event) {
    if (m_listener)
        m_listener->OnCancel();
    event.Skip();
}

void CProbeListDialog::OnSize(wxSizeEvent& event) {
    UpdateColumnWidth();
    event.Skip();
}

std::unique_ptr<IProbeListDialog> MakeProbeListDialog() {
    return std::make_unique<CProbeListDialog>();
}

void InstallProbeListDialog() {
    SetProbeListDialogMaker(MakeProbeListDialog);
}

} // namespace Quarn::ProtocolManager
