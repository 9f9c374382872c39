/*
 * Lets the user pick the files, the target bank and add or replace, and offers Download only while
 * the selection fits. SetFiles converts and checks the offered files, and OnChange then filters
 * them against the chosen bank and refreshes the controls through Populate. A change of bank or
 * mode goes through OnChange again. GetFit may switch the dialog into or out of the all-banks
 * mode, which restarts that pass from inside. Boxes and conversion run nested event loops, after
 * which the connection may be lost; m_gone records this and stops further reading of the
 * partition.
 */
#include "lib/filemanager/bank/DlgBankDownload.h"

#include "app/core/DialogService.h"
#include "converter/ProgramConverter.h"
#include "lib/filemanager/base/Partition.h"
#include "lib/foundation/util/String.h"
#include "lib/product/Product.h"
#include "lib/widget/StaticText.h"
#include "lib/widget/art/ArtProvider.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include <cmath>

namespace Quarn::FileManager::Feature {

namespace {

constexpr int kBorder = 10;
const wxSize kBaseSize(450, 200);
// Internal marker for all banks, returned by SelectedBank. It stays inside this file:
// GetDestinationBank translates it to kAllBanks for callers.
constexpr uint32_t kAllBanksBank = 0xFFFFFFFE;

// Space a file takes on the partition, overhead included, in whole blocks. With blocks of 4096, an
// overhead of 100 and a size of 8100, 8200 bytes need 3 blocks, so the result is 12288. A block
// size of zero gives 0 instead of a division by zero.
uint32_t RoundedSize(uint32_t size, const CPartProps& props) {
    if (props.blockSize == 0)
        return 0;
    return props.blockSize *
           static_cast<uint32_t>(std::ceil((double(size) + props.fileOverhead) / double(props.blockSize)));
}

// The lookup result is dereferenced directly, so the partition must be one the current product
// describes.
const Product::SPartition& Description(uint32_t partition) {
    return *Product::Get()->GetPartition(partition);
}

} // namespace

// Both radio buttons are made with wxID_ANY, so one wildcard entry serves them. These events come
// from the user alone: SetValue and SetSelection in code send none, so code that changes a choice
// has to see to the refresh itself.
wxBEGIN_EVENT_TABLE(CDlgBankDownload, wxDialog) EVT_CLOSE(CDlgBankDownload::OnClose)
    EVT_BUTTON(CDlgBankDownload::kIdDownload, CDlgBankDownload::OnOk)
        EVT_BUTTON(CDlgBankDownload::kIdCancel, CDlgBankDownload::OnCancel)
            EVT_BUTTON(CDlgBankDownload::kIdDetails, CDlgBankDownload::OnDetails)
                EVT_BUTTON(CDlgBankDownload::kIdFolder, CDlgBankDownload::OnBrowseBank)
                    EVT_BUTTON(CDlgBankDownload::kIdFiles, CDlgBankDownload::OnBrowseFile)
                        EVT_CHOICE(CDlgBankDownload::kIdBankList, CDlgBankDownload::OnCombo)
                            EVT_RADIOBUTTON(wxID_ANY, CDlgBankDownload::OnRadio) wxEND_EVENT_TABLE()

                                CTreeCtrlBank::CTreeCtrlBank(wxWindow* parent, const wxSize& size)
    : wxTreeCtrl(parent, wxID_ANY, wxDefaultPosition, size,
                 wxTR_HAS_BUTTONS | wxTR_NO_LINES | wxTR_TWIST_BUTTONS | wxTR_MULTIPLE | wxTR_HIDE_ROOT |
                     wxTR_FULL_ROW_HIGHLIGHT) {
    SetImageList(Art::CArtProvider::S_Get()->GetImageList16());
}

// The controls are built first, then the radio choice and bank list are set, and SetFiles comes
// last because it reads and writes all of them. SetFiles can open boxes and run a conversion, so
// nested event loops may run before the constructor returns. m_files is initialised with
// m_dialogs, which therefore has to be declared ahead of it in the class.
CDlgBankDownload::CDlgBankDownload(const CLocalFileCollection& files, const wxString& entity,
                                   const ICommandEx& command, uint32_t partition, uint32_t bank,
                                   EAction action, FDialogs dialogs)
    : wxDialog(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, wxID_ANY,
               Quarn::Util::String::ToMixCase(entity) + " Download", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      CDlgTranscodeBase(command, partition), m_command(command), m_partition(partition), m_initialBank(bank),
      m_entity(entity), m_dialogs(std::move(dialogs)), m_files(command, partition, m_dialogs(nullptr)) {
    m_bankCnt = m_command.GetPartitionConst(m_partition)->GetProps().bankCount;
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    BuildHeader(sizer);
    BuildSource(sizer);
    BuildDestination(sizer);
    BuildWarning(sizer);
    BuildButtons(sizer);
    BuildDetails(sizer);
    sizer->SetMinSize(kBaseSize);
    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(sizer, 1, wxEXPAND | wxALL, 5);
    SetSizerAndFit(outer);
    SetMinSize(GetSize());
    (action == kActionReplace ? m_replace : m_add)->SetValue(true);
    ComboBox_Populate();
    // Escape acts as a press of Cancel and so passes the transcoding check in OnCancel.
    SetEscapeId(kIdCancel);
    SetAffirmativeId(kIdDownload);
    Centre(wxBOTH);
    // Recorded while the details are still hidden; OnDetails goes back to this size.
    m_collapsedSize = GetSize();
    SetFiles(files);
    Layout();
    Raise();
}

void CDlgBankDownload::BuildHeader(wxBoxSizer* sizer) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    const wxBitmap* icon =
        Art::CArtProvider::S_Get()->GetBitmap48(static_cast<Art::EIcon>(GetPartitionIcon()));
    row->Add(new wxStaticBitmap(this, wxID_ANY, icon ? *icon : wxNullBitmap), 0, wxALL, kBorder);
    auto* column = new wxBoxSizer(wxVERTICAL);
    m_title = new Widget::CStaticText(this, wxID_ANY, GetTitle());
    m_title->SetBold(true);
    column->Add(m_title, 0, wxTOP | wxRIGHT, kBorder);
    // Left empty here; Populate sets and wraps the text.
    m_header = new wxStaticText(this, wxID_ANY, wxString());
    column->Add(m_header, 0, wxEXPAND | wxTOP | wxRIGHT, kBorder / 2);
    row->Add(column, 1, wxEXPAND);
    sizer->Add(row, 0, wxEXPAND);
}

void CDlgBankDownload::BuildSource(wxBoxSizer* sizer) {
    // The controls inside are children of the static box itself, not of the dialog, as wxWidgets
    // advises for box sizers.
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, "Source");
    m_source = new Widget::CStaticText(box->GetStaticBox(), wxID_ANY,
                                       "Please browse for " + m_entity + "s to download.");
    box->Add(m_source, 0, wxEXPAND | wxALL, kBorder);
    // Populate shows this row only while no files are offered.
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->AddStretchSpacer();
    m_browseLabel = new wxStaticText(box->GetStaticBox(), wxID_ANY, "Browse for");
    row->Add(m_browseLabel, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, kBorder);
    m_browseFiles = new wxButton(box->GetStaticBox(), kIdFiles, "Files...");
    row->Add(m_browseFiles, 0, wxRIGHT, kBorder);
    m_browseFolder = new wxButton(box->GetStaticBox(), kIdFolder, "Folder...");
    row->Add(m_browseFolder, 0);
    box->Add(row, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, kBorder);
    sizer->Add(box, 0, wxEXPAND | wxALL, kBorder);
}

void CDlgBankDownload::BuildDestination(wxBoxSizer* sizer) {
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, "Destination");
    // wxRB_GROUP starts the group and the next radio button joins it, so setting one clears the
    // other. SetReplaceBank relies on this and only ever sets a button to true.
    m_add = new wxRadioButton(box->GetStaticBox(), wxID_ANY, "Add to bank", wxDefaultPosition, wxDefaultSize,
                              wxRB_GROUP);
    box->Add(m_add, 0, wxLEFT | wxRIGHT | wxTOP, kBorder);
    m_replace = new wxRadioButton(box->GetStaticBox(), wxID_ANY, "Replace the entire contents of bank");
    box->Add(m_replace, 0, wxLEFT | wxRIGHT | wxTOP, kBorder);
    m_banks = new wxChoice(box->GetStaticBox(), kIdBankList, wxDefaultPosition, wxSize(200, -1));
    box->Add(m_banks, 0, wxALL, kBorder);
    sizer->Add(box, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, kBorder);
}

void CDlgBankDownload::BuildWarning(wxBoxSizer* sizer) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    const wxBitmap* icon = Art::CArtProvider::S_Get()->GetBitmap16(Art::kWarning);
    // The icon and text start without content; DoWarning fills them from the result of the fit,
    // and DlgTranscodeBase_EnableUI borrows them during a conversion.
    m_warningIcon = new wxStaticBitmap(this, wxID_ANY, icon ? *icon : wxNullBitmap);
    m_warningIcon->Hide();
    row->Add(m_warningIcon, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, kBorder / 2);
    m_warning = new wxStaticText(this, wxID_ANY, wxString());
    row->Add(m_warning, 1, wxALIGN_CENTER_VERTICAL);
    sizer->Add(row, 0, wxEXPAND | wxLEFT | wxRIGHT, kBorder);
}

void CDlgBankDownload::BuildButtons(wxBoxSizer* sizer) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    m_details = new wxButton(this, kIdDetails, "Show Details >>");
    row->Add(m_details, 0, wxALL, kBorder);
    row->AddStretchSpacer();
    m_cancel = new wxButton(this, kIdCancel, "Cancel");
    row->Add(m_cancel, 0, wxTOP | wxBOTTOM, kBorder);
    m_download = new wxButton(this, kIdDownload, "Download");
    row->Add(m_download, 0, wxALL, kBorder);
    sizer->Add(row, 0, wxEXPAND);
}

void CDlgBankDownload::BuildDetails(wxBoxSizer* sizer) {
    m_line = new wxStaticLine(this);
    sizer->Add(m_line, 0, wxEXPAND | wxLEFT | wxRIGHT, kBorder);
    m_summary = new wxStaticText(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(350, -1));
    sizer->Add(m_summary, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, kBorder);
    m_tree = new CTreeCtrlBank(this, wxSize(350, 175));
    sizer->Add(m_tree, 1, wxEXPAND | wxALL, kBorder);
    // Hidden before the constructor fits the dialog, so that the first size leaves the details
    // out.
    m_line->Hide();
    m_summary->Hide();
    m_tree->Hide();
}

// Results

int CDlgBankDownload::GetDestinationBank() const {
    const uint32_t bank = SelectedBank();
    return bank == kAllBanksBank ? kAllBanks : static_cast<int>(bank);
}

bool CDlgBankDownload::IsReplaceBank() const {
    // The flag wins over the radio button, so a replacement that the file check ruled out is not
    // reported even if the button is set.
    return !m_replaceUnavailable && m_replace->GetValue();
}

void CDlgBankDownload::SetReplaceBank(bool replace) {
    (replace && !m_replaceUnavailable ? m_replace : m_add)->SetValue(true);
}

// Turns the row of the list into a bank. In all-banks mode the extra row follows the banks: with 4
// banks, rows 0 to 3 are banks and row 4 gives kAllBanksBank. Without a selection the answer is 0.
uint32_t CDlgBankDownload::SelectedBank() const {
    const int selection = m_banks->GetSelection();
    if (selection == wxNOT_FOUND)
        return 0;
    if (m_allBanks && static_cast<uint32_t>(selection) == m_bankCnt)
        return kAllBanksBank;
    return Description(m_partition).Bank2Index(static_cast<uint32_t>(selection));
}

bool CDlgBankDownload::IsReplaceChosen() const {
    return !m_replaceUnavailable && m_replace->GetValue();
}

wxString CDlgBankDownload::GetWarningText() const {
    return m_warning->GetLabel();
}

wxString CDlgBankDownload::GetSourceText() const {
    return m_source->GetLabel();
}

wxString CDlgBankDownload::GetHeaderText() const {
    return m_header->GetLabel();
}

wxString CDlgBankDownload::GetSummaryText() const {
    return m_summary->GetLabel();
}

bool CDlgBankDownload::IsDownloadEnabled() const {
    return m_download->IsEnabled();
}

// The bank list

void CDlgBankDownload::ComboBox_Populate() {
    const CPartProps& props = m_command.GetPartitionConst(m_partition)->GetProps();
    const Product::SPartition& description = Description(m_partition);
    // Bounded by both the bank count and the bank array, since the two come from separate fields.
    for (uint32_t i = 0; i < m_bankCnt && i < props.banks.size(); ++i) {
        const uint32_t bank = description.Index2Bank(i);
        // The number shown is what the partition holds now, not what is about to be downloaded.
        const int count = static_cast<int>(GetFileCnt(bank));
        const wxString name = bank < props.banks.size() ? props.banks[bank].GetBankName_UI() : wxString();
        m_banks->Append(wxString::Format("%s (%d %s%s)", name, count, m_entity, Plural(count)));
    }
    if (m_banks->GetCount() > 0)
        m_banks->SetSelection(m_initialBank < m_banks->GetCount() ? static_cast<int>(m_initialBank) : 0);
}

// The all-banks row must sit at position m_bankCnt, where SelectedBank and the removal below look
// for it. Enabling appends without checking for an existing row, so the caller has to call this on
// a real change of mode only.
void CDlgBankDownload::ComboBox_EnableAllBanks(bool enable) {
    if (enable) {
        const int count = static_cast<int>(GetFileCnt(kAllBanksBank));
        m_banks->Append(wxString::Format("All Banks (%d %s%s)", count, m_entity, Plural(count)));
    } else if (m_bankCnt < m_banks->GetCount()) {
        m_banks->Delete(m_bankCnt);
    }
}

void CDlgBankDownload::ComboBox_Lock(uint32_t bank) {
    if (bank != kAllBanksBank && bank > m_bankCnt)
        return;
    // Selecting from code raises no OnCombo; SetFiles calls OnChange afterwards, so the filter
    // sees the locked bank.
    ComboBox_SetDestinationBank(bank);
    m_banks->Disable();
}

void CDlgBankDownload::ComboBox_SetDestinationBank(uint32_t bank) {
    uint32_t item = bank;
    if (bank == kAllBanksBank)
        item = m_bankCnt;
    else if (bank < m_bankCnt)
        item = Description(m_partition).Index2Bank(bank);
    // A row beyond the list leaves the selection as it was.
    if (item < m_banks->GetCount())
        m_banks->SetSelection(static_cast<int>(item));
}

// Switches the all-banks mode on when the files outnumber one bank or name different banks, and
// off otherwise. 200 files against a bank of 128 turn it on. True means that the mode and
// selection changed, so the filtered list is out of date and the caller must start over. The count
// passed in is that of the offered files, not the filtered ones, so the repeated pass finds the
// mode already right and gets false.
bool CDlgBankDownload::HandleAllBanksEnable(uint32_t fileCnt, uint32_t bankSize) {
    const bool wanted = fileCnt > bankSize || m_mixedBanks;
    if (m_allBanks == wanted)
        return false;
    m_allBanks = wanted;
    if (wanted) {
        SetReplaceBank(true);
        ComboBox_EnableAllBanks(true);
        m_banks->SetSelection(static_cast<int>(m_bankCnt));
        // With the files spread over the whole partition there is no single bank to choose, so the
        // list is locked until the mode ends.
        m_banks->Disable();
    } else {
        ComboBox_EnableAllBanks(false);
        if (m_banks->GetCount() > 0)
            m_banks->SetSelection(0);
        m_banks->Enable();
    }
    return true;
}

// The files

void CDlgBankDownload::SetFiles(const CLocalFileCollection& files) {
    if (m_gone)
        return;
    const uint32_t productId = Product::Get()->GetCaps().id;
    programConverter::CProgramConverter& converter = programConverter::CProgramConverter::S_Get();
    // Files that need no conversion go straight to keep. The others go to ConvertFiles, which is
    // handed keep as well.
    CLocalFileCollection keep, convert;
    for (uint32_t i = 0; i < files.GetCnt(); ++i) {
        const CLocalFilePtr& file = files.Get(i);
        const bool needed = converter.ProgramRequiresConversion(
            static_cast<Dufa::EInstrumentId>(productId), file->GetExtension().GetString().utf8_string());
        (needed ? convert : keep).Add(file);
    }
    // The conversion runs nested loops of its own; the partition is read only if the
    // connection is still there after it.
    if (convert.GetCnt() > 0 && !m_dialogs(this).Run([&] {
            converter.ConvertFiles(m_entity, static_cast<Dufa::EInstrumentId>(productId), convert, keep);
        })) {
        m_gone = true;
        return;
    }
    // The check can show boxes too, so the gone state is read back before anything else touches
    // the partition.
    CFileList::SCheck check;
    int result = m_files.SetFileList(keep, check);
    m_gone = m_files.IsGone();
    if (m_gone)
        return;
    // Both flags describe the previous set of files and must be cleared before the new result is
    // applied.
    m_mixedBanks = false;
    m_replaceUnavailable = false;
    // Result 2 marks files for different banks, which forces the all-banks mode in GetFit and may
    // rule out replacing. Results 1 and 3 discard the list, which brings the browse buttons back.
    // Otherwise, files tied to one common bank lock the bank list to it.
    if (result == 2) {
        m_mixedBanks = true;
        m_replaceUnavailable = !check.allBanksPermitted;
    } else if (result == 1 || result == 3) {
        m_files.Clear();
    } else if (check.dedicatedBanks) {
        ComboBox_Lock(static_cast<uint32_t>(check.commonBank));
    }
    OnChange();
    // Has to follow OnChange, because Populate writes the same label. The test looks at the files
    // handed in, so a list emptied by the check keeps Populate's text.
    if (files.GetCnt() == 0)
        m_source->SetLabel("No valid source files found!");
}

// Filtering must come before Populate, which reads the filtered list for the fit, the texts and
// the tree. The call can nest through GetFit; Freeze and Thaw are counted, so the window is
// redrawn only after the outermost pass.
void CDlgBankDownload::OnChange() {
    if (m_gone)
        return;
    Freeze();
    FilterFiles();
    // Marks the tree as stale; it is rebuilt only if the details are visible, otherwise when they
    // are next opened.
    m_treeFilled = false;
    Populate();
    Thaw();
}

void CDlgBankDownload::FilterFiles() {
    m_files.Filter(m_allBanks, IsReplaceChosen(), SelectedBank());
}

void CDlgBankDownload::Populate() {
    const uint32_t offered = m_files.GetOriginal().GetCnt();
    ShowBrowseButtons(offered == 0);
    m_details->Enable(offered > 0);
    // If GetFit changes the mode, its nested OnChange has already filled the dialog with newer
    // values. Comparing with this copy detects that and keeps the outdated fit from overwriting
    // them.
    const uint32_t allBanks = m_allBanks;
    const SFit fit = GetFit();
    if (m_gone || allBanks != m_allBanks)
        return;
    // An empty list fits trivially, so the count is tested as well.
    m_download->Enable(m_files.GetFiltered().GetCnt() > 0 && fit.fits);
    DoWarning(fit);
    m_header->SetLabel(
        wxString::Format("This will download %ss to the destination bank in instrument.", m_entity));
    // SetLabel replaces the earlier wrapped text, so the line breaks have to be made again.
    m_header->Wrap(kBaseSize.GetWidth());
    m_source->SetLabel(GetText_Source());
    PopulateTreeCtrl();
    MagicLayout();
}

// Measures the filtered files against free places and, for partitions not limited by slot count
// alone, against free bytes. The text explains the shortage and matters only when the files do not
// fit. After a change of mode the returned value is a placeholder that Populate discards.
CDlgBankDownload::SFit CDlgBankDownload::GetFit() {
    SFit fit;
    const CPartition& partition = *m_command.GetPartitionConst(m_partition);
    const CPartProps& props = partition.GetProps();
    // A partition without banks has no first bank to measure: it holds nothing.
    const uint32_t bankSize = props.bankCount == 0 ? 0 : props.banks[0].GetEntryCnt();
    if (HandleAllBanksEnable(m_files.GetOriginal().GetCnt(), bankSize)) {
        OnChange();
        return fit;
    }
    // Files were offered but the filter removed them all. The text is complete here, so the return
    // skips the full stop added at the end.
    if (m_files.GetFiltered().GetCnt() == 0 && !m_files.IsEmpty()) {
        fit.fits = false;
        fit.text = "All " + m_entity + "s are already downloaded.";
        return fit;
    }
    const bool replace = IsReplaceChosen();
    const uint32_t bank = SelectedBank();
    const uint32_t free = Fit_GetFreeCnt(bank, replace);
    const wxString label = bank == kAllBanksBank ? "Partition" : "Bank";
    const uint32_t banks = bank == kAllBanksBank ? m_bankCnt : 1;
    const uint32_t need = m_files.GetFiltered().GetCnt();
    fit.fits = need <= free;
    // Replacing reports the capacity: 130 files for a bank of 128 give "Bank can only contain 128
    // ...". Adding reports the shortage: 10 files with 4 free places give "Bank requires 6
    // additional free locations". If the shortage exceeds the whole target, the wording says that
    // the places do not exist. The size of bank 0 stands for each bank in that comparison.
    if (need > free) {
        if (replace) {
            fit.text =
                wxString::Format("%s can only contain %d %ss", label, static_cast<int>(free), m_entity);
        } else {
            const uint32_t missing = need - free;
            const wxString plural = missing >= 2 ? "s" : "";
            fit.text =
                wxString::Format(missing > banks * bankSize ? "%s does not have %d location%s"
                                                            : "%s requires %d additional free location%s",
                                 label, static_cast<int>(missing), plural);
        }
    }
    if (!IsSlotCountMode(props)) {
        uint32_t needed = 0;
        for (uint32_t i = 0; i < need; ++i) {
            const CLocalFilePtr& file = m_files.GetFiltered().Get(i);
            FileStream::EResult result = FileStream::EResult_Success;
            const uint32_t size = file->GetMetaData(&result).GetSize();
            // An unreadable file blocks the download and ends the summing, so the box appears once
            // and not for each bad file.
            if (result != FileStream::EResult_Success) {
                fit.fits = false;
                m_gone = !m_dialogs(this).MessageBox(file->GetErrorStringLong(), "File Error",
                                                     wxOK | wxICON_ERROR);
                // The partition reference must not be used once the connection is lost, so the
                // function leaves before the free space is read.
                if (m_gone)
                    return fit;
                break;
            }
            needed += RoundedSize(size, props);
        }
        // Deleted blocks count as available together with the free ones.
        uint32_t available = (partition.GetFreeBlocks() + partition.GetDeletedBlocks()) * props.blockSize;
        // A replacement gives back the space of the files it removes, so those in the target bank,
        // or in all banks, are added to what is available.
        if (replace)
            for (const CFile& file : partition)
                if (bank == kAllBanksBank || file.GetMetaData().GetBank() == bank)
                    available += RoundedSize(file.GetMetaData().GetSize(), props);
        if (needed > available) {
            const double mb = (needed - available) / 1024.0 / 1024.0;
            // The wording depends on whether a shortage of places is already in the text, so fits
            // may be cleared only after this choice. 5242880 bytes needed with 2621440 available
            // gives 2.5 MB.
            fit.text += fit.fits ? wxString::Format("%.1f MB additional free space required", mb)
                                 : wxString::Format("\nand %.1f MB additional free space", mb);
            fit.fits = false;
        }
    }
    // Added even when everything fits; GetText_Warning ignores the text in that case.
    fit.text += ".";
    return fit;
}

// Places open to the download. A bank of 128 entries with 100 files offers 28 when adding and all
// 128 when replacing. An overfull bank gives 0, since the unsigned subtraction would otherwise
// wrap to a huge number. A bank outside the list also gives 0.
uint32_t CDlgBankDownload::Fit_GetFreeCnt(uint32_t bank, bool replace) const {
    const CPartProps& props = m_command.GetPartitionConst(m_partition)->GetProps();
    const uint32_t banks = std::min<uint32_t>(props.bankCount, props.banks.size());
    if (banks == 0)
        return 0;
    const auto freeIn = [&](uint32_t i) {
        const uint32_t entries = props.banks[i].GetEntryCnt();
        if (replace)
            return entries;
        const uint32_t used = GetFileCnt(i);
        return entries > used ? entries - used : 0;
    };
    if (bank == kAllBanksBank) {
        uint32_t total = 0;
        for (uint32_t i = 0; i < banks; ++i)
            total += freeIn(i);
        return total;
    }
    return bank < banks ? freeIn(bank) : 0;
}

// Walks the whole partition on each call, adding the comparison as 0 or 1; filling the bank list
// therefore costs one walk per bank.
uint32_t CDlgBankDownload::GetFileCnt(uint32_t bank) const {
    uint32_t count = 0;
    for (const CFile& file : *m_command.GetPartitionConst(m_partition))
        count += bank == kAllBanksBank || file.GetMetaData().GetBank() == bank;
    return count;
}

// A fitting selection still gets a notice when it would replace every bank, because the all-banks
// mode can be switched on without the user asking for it.
wxString CDlgBankDownload::GetText_Warning(const SFit& fit) const {
    if (m_allBanks && IsReplaceChosen() && fit.fits)
        return "This will replace all banks.";
    return fit.fits ? wxString() : fit.text;
}

void CDlgBankDownload::DoWarning(const SFit& fit) {
    const wxString warning = GetText_Warning(fit);
    m_warningIcon->Show(!warning.empty());
    m_warning->SetLabel(warning);
    m_warning->Show(!warning.empty());
}

wxString CDlgBankDownload::GetText_Source() const {
    const int offered = static_cast<int>(m_files.GetOriginal().GetCnt());
    const int filtered = static_cast<int>(m_files.GetFiltered().GetCnt());
    if (offered == 0)
        return "Please browse for " + m_entity + "s to download.";
    if (offered == filtered)
        return wxString::Format("%d %s%s", offered, m_entity, Plural(offered));
    // Example: 12 offered and 9 left after the filter read as 12 with "(3 already downloaded)".
    return wxString::Format("%d %s%s (%d already downloaded)", offered, m_entity, Plural(offered),
                            offered - filtered);
}

// Rebuilds the tree only while the details are visible and its content is stale. Folders are shown
// relative to the folder common to all offered files, and each is created when the first file
// below it turns up. Files left out by the filter stay listed in grey.
void CDlgBankDownload::PopulateTreeCtrl() {
    if (!m_detailsShown || m_treeFilled)
        return;
    m_treeFilled = true;
    m_tree->DeleteAllItems();
    const wxTreeItemId root = m_tree->AddRoot("Backup Root", Art::kFolder, Art::kFolder);
    // Maps each folder path to its tree item. The root has the empty path, so files lying directly
    // in the common folder end up below it.
    std::vector<SNode> nodes = {{root, wxString()}};
    int folders = 0;
    const int fileIcon = GetPartitionIcon();
    const wxString common = m_files.GetOriginal().GetCommonFolder().GetPath();
    const auto find = [&](const wxString& path) -> const SNode* {
        for (auto node = nodes.rbegin(); node != nodes.rend(); ++node)
            if (node->path == path)
                return &*node;
        return nullptr;
    };
    // Compares full paths, so files of the same name in different folders stay distinct.
    const auto contains = [](const CLocalFileCollection& files, const CLocalFilePtr& file) {
        for (uint32_t i = 0; i < files.GetCnt(); ++i)
            if (files.Get(i)->GetFullPath() == file->GetFullPath())
                return true;
        return false;
    };
    const CLocalFileCollection& offered = m_files.GetOriginal();
    for (uint32_t i = 0; i < offered.GetCnt(); ++i) {
        const CLocalFilePtr& file = offered.Get(i);
        wxFileName name(file->GetFullPath());
        name.MakeRelativeTo(common);
        const wxString rel = name.GetPath();
        const SNode* parent = find(rel);
        if (!parent) {
            // Climbs to the nearest folder already in the tree. For "A/B" with "A" present, the
            // search stops at "A", depth becomes 1 and only "B" is created.
            wxString found = rel;
            while (!parent && found.Find(wxFILE_SEP_PATH) != wxNOT_FOUND) {
                found = found.BeforeLast(wxFILE_SEP_PATH);
                parent = find(found);
            }
            // The escape character '\0' switches off wxSplit's default backslash escaping, which
            // would clash with the backslash as path separator on Windows.
            const size_t depth = parent ? wxSplit(parent->path, wxFILE_SEP_PATH, '\0').size() : 0;
            // Copied before the loop, because push_back may move the vector and leave the parent
            // pointer dangling.
            wxTreeItemId item = parent ? parent->item : root;
            const wxArrayString parts = wxSplit(rel, wxFILE_SEP_PATH, '\0');
            wxString path;
            for (size_t c = 0; c < parts.size(); ++c) {
                path = c == 0 ? parts[c] : path + wxFILE_SEP_PATH + parts[c];
                if (c < depth)
                    continue;
                item = m_tree->AppendItem(item, parts[c], Art::kFolder, Art::kFolder);
                nodes.push_back({item, path});
                ++folders;
            }
            // The full path was not found, so the loop added at least its last part; the newest
            // node is the folder of this file.
            parent = &nodes.back();
        }
        wxString label = file->GetName();
        bool grey = false;
        // Grey marks files the filter removed. Those still to be downloaded whose stored content
        // differs get only a note.
        if (m_files.IsFiltered() && !contains(m_files.GetFiltered(), file)) {
            label += " (already downloaded)";
            grey = true;
        } else if (contains(m_files.GetDiffs(), file)) {
            label += " (already downloaded, but content differs)";
        }
        const wxTreeItemId item = m_tree->AppendItem(parent->item, label, fileIcon, fileIcon);
        if (grey)
            m_tree->SetItemTextColour(item, wxColour(128, 128, 128, 255));
    }
    const int filtered = static_cast<int>(m_files.GetFiltered().GetCnt());
    wxString summary = wxString::Format("%d %s%s", filtered, m_entity, Plural(filtered));
    // Counts the folders created in the tree, intermediate ones included: a single file in "A/B"
    // counts as 2.
    if (folders != 0)
        summary += wxString::Format(" in %d folder%s", folders, folders == 1 ? "" : "s");
    m_summary->SetLabel(summary + " to download:");
}

void CDlgBankDownload::ShowBrowseButtons(bool show) {
    m_browseLabel->Show(show);
    m_browseFiles->Show(show);
    m_browseFolder->Show(show);
}

int CDlgBankDownload::GetPartitionIcon() const {
    return Description(m_partition).GetIcon();
}

void CDlgBankDownload::MagicLayout() {
    Freeze();
    Layout();
    // Fits the dialog again and updates its minimum, since shown, hidden or rewritten controls
    // change the room needed.
    GetSizer()->SetSizeHints(this);
    Refresh();
    Thaw();
}

wxString CDlgBankDownload::Plural(int count) const {
    return count == 1 ? "" : "s";
}

// Events

void CDlgBankDownload::OnClose(wxCloseEvent&) {
    // Closing is ignored while samples are being converted, as are OK and Cancel.
    if (!IsTranscoding())
        EndModal(wxID_CANCEL);
}

void CDlgBankDownload::OnOk(wxCommandEvent&) {
    if (IsTranscoding())
        return;
    // Adding removes nothing and needs no question; only a replacement is confirmed.
    if (!IsReplaceChosen()) {
        EndModal(wxID_OK);
        return;
    }
    const wxString target = SelectedBank() == kAllBanksBank ? "all banks" : "the destination bank";
    const std::optional<int> answer = m_dialogs(this).MessageBox(
        "This will replace all " + m_entity + "s in " + target + ".\n\nDo you wish to continue?",
        "Bank Download", wxYES_NO | wxICON_QUESTION);
    // Declining closes the whole dialog as cancelled and does not return to it. An empty answer
    // differs from wxYES and so counts as a refusal too.
    EndModal(answer == wxYES ? wxID_OK : wxID_CANCEL);
}

void CDlgBankDownload::OnCancel(wxCommandEvent&) {
    if (!IsTranscoding())
        EndModal(wxID_CANCEL);
}

// Conversion of samples

void CDlgBankDownload::DlgTranscodeBase_OnText(const wxString& text) {
    // The source line doubles as the progress text of the conversion; the next Populate writes the
    // file count over it.
    m_source->SetLabel(text);
}

// Blocks browsing and Cancel during a conversion and uses the warning row for the notice. The
// Download button is not switched here; OnOk checks IsTranscoding itself. Enabling again clears
// the row, and a fit warning returns only with the next Populate.
void CDlgBankDownload::DlgTranscodeBase_EnableUI(bool enable) {
    Freeze();
    m_warningIcon->Show(!enable);
    m_warning->SetLabel(enable ? wxString() : wxString("Please wait for sample conversion to complete"));
    m_warning->Show(!enable);
    m_browseFiles->Enable(enable);
    m_browseFolder->Enable(enable);
    m_cancel->Enable(enable);
    Layout();
    GetSizer()->SetSizeHints(this);
    Refresh();
    Thaw();
}

void CDlgBankDownload::OnDetails(wxCommandEvent&) {
    m_detailsShown = !m_detailsShown;
    // Must follow the flip of the flag, since the tree is not filled while the details count as
    // hidden.
    PopulateTreeCtrl();
    m_details->SetLabel(m_detailsShown ? "Hide Details <<" : "Show Details >>");
    m_line->Show(m_detailsShown);
    m_summary->Show(m_detailsShown);
    m_tree->Show(m_detailsShown);
    const wxSize size =
        m_detailsShown ? wxSize(GetSize().GetWidth(), GetSize().GetHeight() + 200) : m_collapsedSize;
    // Lowered or raised before the size, as the old minimum would otherwise stop the dialog from
    // shrinking back to its collapsed size.
    SetMinSize(size);
    SetSize(size);
    Layout();
    Refresh();
}

void CDlgBankDownload::OnBrowseBank(wxCommandEvent&) {
    const std::optional<wxString> folder =
        m_dialogs(this).ChooseFolder("Please select the bank folder", m_command.GetWorkingDir());
    // A cancelled or empty choice leaves the current files untouched.
    if (!folder || folder->empty())
        return;
    CLocalFileCollection files;
    files.AddFolder(FileSystem::CFolder(*folder), kSubFoldersAll);
    OnFileList(files);
}

void CDlgBankDownload::OnBrowseFile(wxCommandEvent&) {
    ShowDownloadDialog(true);
}

void CDlgBankDownload::OnCombo(wxCommandEvent&) {
    // Which files count as already downloaded can depend on the bank, so a new choice needs the
    // full pass of filter, fit and texts.
    OnChange();
}

void CDlgBankDownload::OnRadio(wxCommandEvent&) {
    // Adding and replacing differ in the filter and in the free space, so the same full pass runs
    // here.
    OnChange();
}

} // namespace Quarn::FileManager::Feature
