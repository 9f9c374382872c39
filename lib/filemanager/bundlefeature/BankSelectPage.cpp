#include "lib/filemanager/bundlefeature/BankSelectPage.h"

#include "lib/filemanager/bundle/BundleUtil.h"
#include "lib/filemanager/repair/AutoDeleteReport.h"
#include "lib/filemanager/repair/Restore.h"
#include "lib/product/Product.h"
#include "lib/widget/StaticText.h"
#include "lib/widget/art/ArtProvider.h"

#include <wx/choice.h>
#include <wx/filename.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/wupdlock.h>

namespace Quarn::FileManager::Feature::BundleDialog {

namespace {

constexpr uint32_t kNone = 0xFFFFFFFF;
constexpr size_t kLongWord = 31;
constexpr size_t kWordCut = 30;

wxBitmap Icon(const wxBitmap* bitmap) {
    return bitmap ? *bitmap : wxNullBitmap;
}

Widget::CStaticText* Text(wxWindow* parent, const wxString& label, bool bold = false) {
    auto* text = new Widget::CStaticText(parent, wxID_ANY, label);
    if (bold)
        text->SetBold(true);
    return text;
}

bool BasePartition(const CFileTree& tree, const ICommandEx& command, unsigned* partition) {
    std::vector<CFile*> bases;
    tree.Traverse(CFileTree::kTraverse_BaseFiles, bases);
    return !bases.empty() && CBundleUtil::ParseDirName(command, bases.front()->GetRelPath(), partition);
}

uint32_t FilesInBank(const CPartition& partition, uint32_t bank) {
    uint32_t count = 0;
    for (const Protocol::FileTransfer::CFile& file : partition)
        if (file.GetMetaData().GetBank() == bank)
            ++count;
    return count;
}

} // namespace

wxString WrapBundleName(const wxString& name) {
    wxArrayString words;
    wxString word;
    for (size_t i = 0; i < name.length(); ++i) {
        if (name[i] == '\\' && i + 1 < name.length() && name[i + 1] == ' ') {
            word += ' ';
            ++i;
        } else if (name[i] == ' ') {
            words.Add(word);
            word.clear();
        } else {
            word += name[i];
        }
    }
    words.Add(word);
    wxString text;
    for (wxString rest : words) {
        while (rest.length() >= kLongWord) {
            text += rest.Left(kWordCut) + "-\n";
            rest = rest.Mid(kWordCut);
        }
        text += rest + " ";
    }
    return text.BeforeLast(' ');
}

void S_GramaticFormat(wxString& text, wxString sentence) {
    if (sentence.empty())
        return;
    if (!text.empty())
        text += ". ";
    text += sentence;
}

std::set<const Protocol::FileTransfer::CFile*> S_GetFilesInBank(const CFileTree& tree,
                                                                const ICommandEx& command, unsigned bank) {
    std::set<const Protocol::FileTransfer::CFile*> files;
    unsigned partition = 0;
    if (!BasePartition(tree, command, &partition))
        return files;
    for (const Protocol::FileTransfer::CFile& file : *command.GetPartitionConst(partition))
        if (file.GetMetaData().GetBank() == bank)
            files.insert(&file);
    return files;
}

CBankSelectionPage::CBankSelectionPage(IBankSelection* callback, wxWindow* parent, Util::CRestore* restore,
                                       const FileSystem::CFile& bundleFile, const wxString& bundleDesc,
                                       const wxString& entityName, const wxString& dependencyPlural,
                                       const CFileTree& tree, unsigned contentVersion,
                                       const ICommandEx& command, const SFileSpec& destination,
                                       EAction action, ESampleSupport sampleSupport, EDepMode depMode,
                                       Widget::CCoord border, wxSize size)
    : wxPanel(parent), m_callback(callback), m_restore(restore), m_destination(destination), m_border(border),
      m_size(size), m_bundleFile(bundleFile), m_bundleDesc(Util::CapitalizeEntities(bundleDesc)),
      m_entityName(Util::CapitalizeEntities(entityName)),
      m_dependencyPlural(Util::CapitalizeEntities(dependencyPlural)), m_sampleSupport(sampleSupport),
      m_depMode(depMode), m_contentVersion(contentVersion), m_tree(&tree), m_command(&command) {
    BuildImportantDependencies();
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    Create_Header(sizer);
    Create_SourceDestination(destination.bank, sizer);
    Create_Mode(sizer);
    SetSizer(sizer);
    SetSize(m_size);
    SetMinSize(m_size);
    Fit();
    (action == kActionAdd ? m_add : m_replace)->SetValue(true);
    Bind(wxEVT_RADIOBUTTON, &CBankSelectionPage::OnBankChange, this);
    Bind(wxEVT_CHOICE, &CBankSelectionPage::OnBankChange, this);
    CalculateSuggestedDeletes();
    OnBankChange();
}

void CBankSelectionPage::BuildImportantDependencies() {
    std::vector<CFile*> deps;
    m_tree->Traverse(CFileTree::kTraverse_DepsOnlyLeavesFirst, deps);
    for (const CFile* dep : deps)
        m_importantDependencies.insert(wxFileName(dep->GetRelPath()).GetName());
}

void CBankSelectionPage::Create_Header(wxBoxSizer* sizer) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    m_headerIcon =
        new wxStaticBitmap(this, wxID_ANY, Icon(Art::CArtProvider::S_Get()->GetBitmap48(Art::kBundle)),
                           wxDefaultPosition, wxSize(85, -1));
    row->Add(m_headerIcon, 0, wxTOP, m_border);
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* title = new wxBoxSizer(wxHORIZONTAL);
    title->Add(Text(this, m_bundleDesc + " Download", true));
    title->AddStretchSpacer();
    m_pageLabel = Text(this, "Page 1 of 2", true);
    title->Add(m_pageLabel);
    column->Add(title, 0, wxEXPAND | wxTOP | wxBOTTOM, m_border);
    column->Add(Text(this, wxString::Format("Select the destination Bank for the %ss included in the Bundle",
                                            m_entityName)),
                0, wxEXPAND | wxBOTTOM, m_border);
    row->Add(column, 1, wxEXPAND);
    sizer->Add(row, 1, wxEXPAND | wxLEFT | wxRIGHT, m_border);
}

void CBankSelectionPage::Create_SourceDestination(unsigned preferredBank, wxBoxSizer* sizer) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto* source = new wxStaticBoxSizer(wxVERTICAL, this, "Source: " + m_bundleDesc);
    m_bundleName =
        Text(source->GetStaticBox(), WrapBundleName(wxFileName(m_bundleFile.GetFullPath()).GetName()));
    source->Add(m_bundleName, 1, wxEXPAND | wxALL, m_border);
    auto* destination = new wxStaticBoxSizer(wxVERTICAL, this, "Destination Bank");
    m_bankList = new wxChoice(destination->GetStaticBox(), kIdBankList);
    destination->Add(m_bankList, 0, wxEXPAND | wxALL, m_border);
    row->Add(source, 1, wxEXPAND | wxRIGHT, m_border);
    row->Add(destination, 1, wxEXPAND);
    sizer->Add(row, 0, wxEXPAND | wxALL, m_border);

    unsigned partition = 0;
    if (!BasePartition(*m_tree, *m_command, &partition))
        return;
    const CPartition& cached = *m_command->GetPartitionConst(partition);
    const Product::SPartition& model = *Product::Get()->GetPartition(partition);
    const auto& props = cached.GetProps();
    uint32_t firstFree = kNone;
    for (unsigned bank = 0; bank < props.bankCount; ++bank) {
        const uint32_t count = FilesInBank(cached, bank);
        if (firstFree == kNone && count < props.banks[bank].GetEntryCnt())
            firstFree = bank;
        m_bankList->Append(wxString::Format("%s (%d %s%s)", props.banks[bank].GetBankName_UI(),
                                            static_cast<int>(count), model.GetEntityName(),
                                            count == 1 ? "" : "s"));
    }
    if (m_bankList->GetCount() == 0)
        return;
    if (preferredBank != kNone && preferredBank < props.bankCount)
        m_bankList->SetSelection(static_cast<int>(preferredBank));
    else
        m_bankList->SetSelection(firstFree != kNone ? static_cast<int>(firstFree) : 0);
}

void CBankSelectionPage::Create_Mode(wxBoxSizer* sizer) {
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, "Mode");
    m_add = new wxRadioButton(box->GetStaticBox(), kIdAddToBank, "Add to Bank", wxDefaultPosition,
                              wxDefaultSize, wxRB_GROUP);
    m_replace = new wxRadioButton(box->GetStaticBox(), kIdReplaceBank, "Replace the Bank");
    box->Add(m_add, 0, wxALL, m_border / 2);
    box->Add(m_replace, 0, wxALL, m_border / 2);
    auto* status = new wxBoxSizer(wxHORIZONTAL);
    m_statusIcon = new wxStaticBitmap(box->GetStaticBox(), wxID_ANY,
                                      Icon(Art::CArtProvider::S_Get()->GetBitmap16(Art::kTip)));
    m_modeText = Text(box->GetStaticBox(), wxString());
    status->Add(m_statusIcon, 0, wxRIGHT, m_border);
    status->Add(m_modeText, 1, wxEXPAND);
    box->Add(status, 0, wxEXPAND | wxALL, m_border / 2);
    sizer->Add(box, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, m_border);
}

bool CBankSelectionPage::IsReplaceBank() const {
    return m_replace->GetValue();
}

int CBankSelectionPage::GetDestinationBank() const {
    return m_bankList->GetSelection();
}

wxString CBankSelectionPage::GetModeText() const {
    return m_modeText->GetLabel();
}

wxString CBankSelectionPage::GetBundleNameText() const {
    return m_bundleName->GetLabel();
}

bool CBankSelectionPage::IsPageLabelShown() const {
    return m_pageLabel->IsShown();
}

void CBankSelectionPage::CalculateSuggestedDeletes() {
    m_restore->ClearSuggestedDeleteList();
    PartitionAmounts amounts;
    wxString error;
    if (!CBundleUtil::GetDownloadSize(m_restore, *m_tree, *m_command, amounts, &error))
        return;
    for (const auto& [name, amount] : amounts) {
        const CPartition& partition = CBundleUtil::GetPartition(*m_command, name);
        if (CBundleUtil::CountsLocations(partition))
            continue;
        const unsigned free =
            (partition.GetFreeBlocks() + partition.GetDeletedBlocks()) * partition.GetProps().blockSize;
        if (amount > free)
            m_restore->BuildSuggestedDeleteList(
                *m_command->GetPartitionConst(static_cast<uint32_t>(partition.GetInfo().index)),
                m_importantDependencies);
    }
}

SFit CBankSelectionPage::CalculateFit() {
    SFit fit;
    PartitionAmounts amounts;
    wxString error;
    if (!CBundleUtil::GetDownloadSize(m_restore, *m_tree, *m_command, amounts, &error)) {
        fit.m_fit = false;
        fit.m_bankFit = false;
        fit.m_text = "A file inside bundle could not be opened";
        m_callback->BankSelection_OnError("An error occured while processing files inside the bundle:\n\n" +
                                          error);
        return fit;
    }
    const int selection = m_bankList->GetSelection();
    const unsigned bank = static_cast<unsigned>(selection);
    const bool replace = m_replace->GetValue();
    const wxChar letter = static_cast<wxChar>('A' + selection);
    const std::set<const Protocol::FileTransfer::CFile*> inBank =
        replace ? S_GetFilesInBank(*m_tree, *m_command, bank)
                : std::set<const Protocol::FileTransfer::CFile*>();
    wxString bankMessages, partitionMessages;
    for (const auto& [name, amount] : amounts) {
        const CPartition& partition = CBundleUtil::GetPartition(*m_command, name);
        const auto& props = partition.GetProps();
        const uint32_t index = static_cast<uint32_t>(partition.GetInfo().index);
        if (CBundleUtil::CountsLocations(partition)) {
            const bool destination = index == m_destination.partition;
            int32_t free = 0;
            if (destination) {
                const int32_t entries =
                    bank < props.bankCount ? static_cast<int32_t>(props.banks[bank].GetEntryCnt()) : 0;
                free = replace ? entries : entries - static_cast<int32_t>(FilesInBank(partition, bank));
            } else {
                for (unsigned b = 0; b < props.bankCount; ++b)
                    free += static_cast<int32_t>(props.banks[b].GetEntryCnt()) -
                            static_cast<int32_t>(FilesInBank(partition, b));
            }
            const int32_t shortage = static_cast<int32_t>(amount) - free;
            bool& flag = destination ? fit.m_bankFit : fit.m_partitionsFit;
            flag = shortage <= 0;
            if (shortage > 0 && Product::Get()->Bundle_IsMultiBankDownloadOk(m_contentVersion)) {
                flag = true;
            } else if (shortage > 0) {
                const char* plural = shortage >= 2 ? "s" : "";
                if (destination && replace)
                    S_GramaticFormat(bankMessages,
                                     wxString::Format("%s contains %d %s, but Bank %c can only contain %d",
                                                      m_bundleDesc, static_cast<int>(amount), m_entityName,
                                                      letter, free));
                else if (destination)
                    S_GramaticFormat(bankMessages,
                                     wxString::Format("Bank %c requires %d additional free %s location%s",
                                                      letter, shortage, m_entityName, plural));
                else
                    S_GramaticFormat(partitionMessages,
                                     wxString::Format("%s partition requires %d additional free location%s",
                                                      name, shortage, plural));
            }
            fit.m_fit = fit.m_fit && flag;
            continue;
        }
        const unsigned free = (partition.GetFreeBlocks() + partition.GetDeletedBlocks()) * props.blockSize;
        if (amount <= free)
            continue;
        const unsigned capacity = free + partition.GetUsedBlocks() * props.blockSize;
        if (amount >= capacity)
            S_GramaticFormat(
                partitionMessages,
                wxString::Format("The Bundle does not fit in this product: %s partition is not big "
                                 "enough. The Bundle contains %.1f MB, but partition size is %.1f MB",
                                 name, amount / 1048576.0, capacity / 1048576.0));
        m_restore->PopulateSuggestedDeleteList(
            *m_command->GetPartitionConst(index),
            std::set<const Protocol::FileTransfer::CFile*>(inBank.begin(), inBank.end()),
            static_cast<int64_t>(amount));
    }
    if (fit.m_fit && fit.m_bankFit && fit.m_partitionsFit) {
        fit.m_text = m_replace->GetValue()
                         ? wxString::Format("Replace all %ss in Bank %c with the bundled %ss", m_entityName,
                                            letter, m_entityName)
                         : wxString::Format("Add the bundled %ss to Bank %c, keeping the existing %ss",
                                            m_entityName, letter, m_entityName);
    } else {
        fit.m_text = bankMessages;
        S_GramaticFormat(fit.m_text, partitionMessages);
    }
    return fit;
}

void CBankSelectionPage::OnBankChange(wxCommandEvent&) {
    OnBankChange();
}

void CBankSelectionPage::OnBankChange() {
    const SFit fit = CalculateFit();
    const bool ok = fit.m_fit && fit.m_bankFit && fit.m_partitionsFit;
    {
        wxWindowUpdateLocker lock(this);
        m_modeText->SetLabel(fit.m_text);
        m_modeText->Wrap(m_size.GetWidth() - 8 * m_border);
        m_pageLabel->Show(!m_restore->GetSuggestedDeleteList().empty());
        m_statusIcon->SetBitmap(
            Icon(Art::CArtProvider::S_Get()->GetBitmap16(ok ? Art::kTip : Art::kWarning)));
        Layout();
    }
    m_callback->BankSelection_Populate();
    m_callback->BankSelection_AllowNext(ok);
}

} // namespace Quarn::FileManager::Feature::BundleDialog
