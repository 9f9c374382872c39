/*
 * Keeps the space texts and the Delete button in step with the rows selected in a sample list.
 * Selection events only restart a short timer; its tick runs Update, which adds up the blocks of
 * the selected files and sets them against the blocks needed. The constructor builds all controls
 * and fills the list before its first Update, because Update reads them. The button handlers only
 * end the modal loop with a standard result, so the selection can still be read while the dialog
 * object lives.
 */
#include "Src/Tab/Encode/DlgDelete.h"

#include "lib/filemanager/Space.h"
#include "lib/filemanager/base/Partition.h"
#include "lib/filemanager/gui/FileListSimple.h"
#include "lib/product/Product.h"

#include <wx/app.h>
#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include <algorithm>
#include <limits>

using Dufa::Protocol::FileTransfer::SFileSpec;
using Quarn::FileManager::View::CFileListSimple;

wxIMPLEMENT_ABSTRACT_CLASS(CDlgDelete, wxDialog);

wxBEGIN_EVENT_TABLE(CDlgDelete, wxDialog) EVT_CLOSE(CDlgDelete::OnClose)
    EVT_BUTTON(CDlgDelete::kDeleteId, CDlgDelete::OnOk)
        EVT_BUTTON(CDlgDelete::kCancelId, CDlgDelete::OnCancel)
            EVT_LIST_ITEM_SELECTED(wxID_ANY, CDlgDelete::OnListSelect)
                EVT_LIST_ITEM_DESELECTED(wxID_ANY, CDlgDelete::OnListDeselect)
                    EVT_LIST_ITEM_ACTIVATED(wxID_ANY, CDlgDelete::OnListDoubleClick)
                        EVT_TIMER(wxID_ANY, CDlgDelete::OnTimer) wxEND_EVENT_TABLE()

                            namespace {

    // Every selection change restarts this wait: changes at 0, 40 and 80 ms lead to one Update at
    // about 180 ms.
    constexpr int kUpdateDelayMs = 100;
    constexpr int kLabelWidth = 100;

} // namespace

CDlgDelete::CDlgDelete(Quarn::FileManager::ICommandEx& cmd, uint32_t partition, uint32_t blocksNeeded,
                       bool browse)
    : wxDialog(wxTheApp->GetTopWindow(), wxID_ANY, "Sample Memory Full", wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER),
      m_cmd(cmd), m_partition(partition), m_blocksNeeded(blocksNeeded), m_updateTimer(this),
      m_browse(browse) {
    if (m_browse)
        SetTitle("Browse Samples");

    auto* inner = new wxBoxSizer(wxVERTICAL);
    if (!m_browse) {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(new wxStaticBitmap(this, wxID_ANY,
                                    wxArtProvider::GetBitmap(wxART_INFORMATION, wxART_MESSAGE_BOX)),
                 0, wxALL, 20);
        m_message =
            new wxStaticText(this, wxID_ANY,
                             "The Sample memory is full. Please select which sample(s) to delete, to fit "
                             "your generated sample.");
        row->Add(m_message, 0, wxALL | wxALIGN_CENTER_VERTICAL, 20);
        inner->AddSpacer(10);
        inner->Add(row);
    }

    // The partition must be known to the command object: the pointer is used without a test here,
    // in SizeText and in Update.
    const Quarn::FileManager::CPartition& cached = *m_cmd.GetPartitionConst(m_partition);
    const unsigned banks = cached.GetInfo().props.bankCount;
    // Two or more banks add a bank column, so the list starts 700 by 350 instead of 600 by 300.
    const int width = banks >= 2 ? 700 : 600;
    CFileListSimple::SConfig config(CFileListSimple::kModeSingle);
    config.m_showBank = banks >= 2;
    config.m_showSize = true;
    const Quarn::Product::CProductBase* product = Quarn::Product::Get();
    const Quarn::Product::SPartition* sampLib = product ? product->GetPartitionByName("Samp Lib") : nullptr;
    // The category column needs a single bank and the product's own flag; with no product, or no
    // partition of that name, it stays hidden.
    config.m_showCategory = banks == 1 && sampLib && sampLib->showColCategory;
    config.m_showInfo = true;
    m_list = new CFileListSimple(this, wxID_ANY, wxSize(width, width / 2), config, *wxNORMAL_FONT);
    m_list->EnableMultiSelection(true);
    inner->Add(m_list, 1, wxEXPAND | wxALL, 20);

    // In browse mode this row is not made and m_requiredSpace stays null, so Update may write to
    // it only outside that mode.
    if (!m_browse)
        AddSpaceRow(*inner, "Required space", m_requiredSpace);
    AddSpaceRow(*inner, "Selected space", m_selectedSpace);

    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    bottom->AddSpacer(10);
    auto* tip =
        new wxStaticText(this, wxID_ANY, "Tip: Use Shift and Ctrl to select multiple samples in list.");
    tip->SetForegroundColour(wxColour(127, 127, 127));
    bottom->Add(tip, 0, wxALL, 20);
    bottom->AddStretchSpacer(1);
    m_cancel = new wxButton(this, kCancelId, "Cancel");
    bottom->Add(m_cancel, 0, wxALL, 20);
    m_delete = new wxButton(this, kDeleteId, "Delete", wxDefaultPosition, wxSize(150, -1));
    m_delete->Disable();
    bottom->Add(m_delete, 0, wxALL, 20);
    inner->Add(bottom, 0, wxEXPAND | wxALL, 0);

    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(inner, 1, wxEXPAND | wxALL, 5);
    SetSizerAndFit(outer);

    // The buttons carry their own ids instead of wxID_CANCEL and wxID_OK, so wxDialog has to be
    // told which one Escape stands for and which one accepts. OnOk and OnCancel turn them back
    // into the standard results.
    SetEscapeId(kCancelId);
    SetAffirmativeId(kDeleteId);

    m_list->Populate(m_cmd, m_partition);
    Update();
    Centre(wxBOTH);
}

CDlgDelete::~CDlgDelete() {
    m_updateTimer.Stop();
}

// Hands the new value label back through the reference, so that Update can fill it later. With
// label texts 90 and 130 pixels wide both rows use 130; with 80 and 90 both use kLabelWidth, 100.
void CDlgDelete::AddSpaceRow(wxSizer& sizer, const wxString& label, wxStaticText*& value) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->AddSpacer(20);
    // The values stand in one column whatever the font: the labels take the wider one's width.
    const int width =
        std::max({kLabelWidth, GetTextExtent("Required space").x, GetTextExtent("Selected space").x});
    row->Add(new wxStaticText(this, wxID_ANY, label, wxDefaultPosition, wxSize(width, -1)), 0, wxALL, 5);
    value = new wxStaticText(this, wxID_ANY, wxString());
    row->Add(value, 0, wxALL, 5);
    sizer.Add(row);
}

void CDlgDelete::GetSelectedItems(std::vector<SFileSpec>& specs) const {
    m_list->GetSelectedItems(specs);
}

void CDlgDelete::RequestUpdate() {
    m_updateTimer.StartOnce(kUpdateDelayMs);
}

// Negative counts show as zero. The product is formed in 64 bits before it is capped: 100000
// blocks of 65536 bytes make 6553600000, shown as 4294967295. Without a product description the
// text is the plain number of bytes.
wxString CDlgDelete::SizeText(int64_t blocks) const {
    const Quarn::FileManager::CPartition& cached = *m_cmd.GetPartitionConst(m_partition);
    const Quarn::Product::CProductBase* product = Quarn::Product::Get();
    const Quarn::Product::SPartition* description = product ? product->GetPartition(m_partition) : nullptr;
    // Large memories pass 4 GB: the size text shows at most what its 32 bits hold.
    const uint64_t bytes = uint64_t(std::max<int64_t>(blocks, 0)) * cached.GetProps().blockSize;
    const auto shown = static_cast<uint32_t>(std::min<uint64_t>(bytes, std::numeric_limits<uint32_t>::max()));
    return description ? description->FormatSize(shown) : wxString::Format("%u B", shown);
}

void CDlgDelete::Update() {
    const Quarn::FileManager::CPartition& cached = *m_cmd.GetPartitionConst(m_partition);
    std::vector<SFileSpec> selected;
    if (m_list->IsItemSelected())
        m_list->GetSelectedItems(selected);
    int64_t selectedBlocks = 0;
    for (const SFileSpec& spec : selected) {
        Quarn::FileManager::CFile* file = nullptr;
        // A selected file that the partition does not find adds no blocks, though its row still
        // counts in the button's label.
        if (cached.GetFile(spec, &file) == 0 && file)
            selectedBlocks +=
                Quarn::FileManager::Space::BlockCnt(cached.GetProps(), file->GetMetaData().GetSize());
    }

    // Signed 64 bits let this go below zero. With 100 blocks needed and 60 selected it is 40, and
    // Delete stays off; with 130 selected it is -30, and Delete is enabled. In browse mode nothing
    // is needed, so it is never positive.
    int64_t remaining = 0 - selectedBlocks;
    if (!m_browse) {
        m_requiredSpace->SetLabel(SizeText(m_blocksNeeded));
        remaining += m_blocksNeeded;
    }

    if (selectedBlocks > 0) {
        const wxString remark = remaining > 0 ? wxString::Format("(%s left to select)", SizeText(remaining))
                                              : wxString("press delete to continue");
        m_selectedSpace->SetLabel(wxString::Format("%s (%s)", SizeText(selectedBlocks), remark));
    } else {
        m_selectedSpace->SetLabel("Please select the sample(s) you wish to delete.");
    }

    const size_t rows = static_cast<size_t>(m_list->GetSelectedItemCount());
    m_delete->SetLabel(rows == 0 ? wxString("Delete")
                                 : wxString::Format("Delete %zu Sample%s", rows, rows >= 2 ? "s" : ""));
    // A memory full by its count of files lacks no block, yet needs one file to go.
    m_delete->Enable(rows > 0 && (m_browse || remaining <= 0));
    // The new texts differ in length from the old ones, so the sizers must place the labels and
    // the button again.
    Layout();
}

// A modal dialog must leave its loop through EndModal, and closing it counts as a cancel. Shown
// without a modal loop, it leaves the event to the default handling.
void CDlgDelete::OnClose(wxCloseEvent& event) {
    if (!IsModal()) {
        event.Skip();
        return;
    }
    EndModal(wxID_CANCEL);
}

void CDlgDelete::OnOk(wxCommandEvent&) {
    EndModal(wxID_OK);
}

void CDlgDelete::OnCancel(wxCommandEvent&) {
    EndModal(wxID_CANCEL);
}

void CDlgDelete::OnListSelect(wxListEvent&) {
    RequestUpdate();
}

void CDlgDelete::OnListDeselect(wxListEvent&) {
    RequestUpdate();
}

// Activating a row has no effect here: it neither changes the selection's texts nor ends the
// dialog.
void CDlgDelete::OnListDoubleClick(wxListEvent&) {}

void CDlgDelete::OnTimer(wxTimerEvent&) {
    Update();
}
