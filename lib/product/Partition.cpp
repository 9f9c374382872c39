#include "lib/product/Partition.h"

#include "lib/filemanager/base/PartitionFlags.h"

#include <algorithm>

namespace Quarn::Product {

using FileSystem::CFileExtension;
using FileSystem::CFileType;

namespace {

// The program categories by number, from 0 to 53.
const char* const s_kCategoryNames[] = {
    "Acoustic",
    "Bass",
    "Wind",
    "Drum/Perc",
    "Fantasy",
    "FX",
    "Lead",
    "Organ",
    "Pad",
    "Zezud",
    "Guitar/Plucked",
    "String",
    "Synth",
    "Vocal",
    "User",
    "User 2",
    "User 3",
    "None",
    "B3",
    "Farf",
    "Vx",
    "Grand",
    "Upright",
    "EPiano",
    "Wurl",
    "Clav/Hps",
    "Pipe",
    "Dazuzezo",
    "Harpsichord",
    "EGrand",
    "Arpeggio",
    "Pedal",
    "Split",
    "ClkSync",
    "Brass",
    "Sequence",
    "Accordion/Harm",
    "Wind",
    "Orchestral",
    "Keys",
    "Misc",
    "Combi",
    "Guitar",
    "User",
    "Synth Bass",
    "Synth Classic",
    "Synth Pad",
    "Undefined",
    "Undefined",
    "Undefined",
    "Undefined",
    "Undefined",
    "Undefined",
    "Soft B3",
};
constexpr int32_t kCategoryCnt = static_cast<int32_t>(std::size(s_kCategoryNames));
static_assert(kCategoryCnt == 54);

const int s_kIcons[] = {6, 7, 10, 11, 12, 0, 0, 13, 0, 5, 0, 14, 0, 0};

// Appends a noun to a "/"-joined list unless the list already holds it.
void AppendNoun(wxString& names, wxString& plural, const wxString& noun) {
    if (names.Contains(noun))
        return;
    if (!names.empty()) {
        names += "/";
        plural += "/";
    }
    names += noun;
    plural += noun + "s";
}

size_t IndexOrAppend(std::vector<wxString>& texts, const wxString& text) {
    const auto found = std::find(texts.begin(), texts.end(), text);
    if (found != texts.end())
        return static_cast<size_t>(found - texts.begin());
    texts.push_back(text);
    return texts.size() - 1;
}

} // namespace

ESupport TranslateResult(uint32_t fileSpecListAnswer) {
    switch (fileSpecListAnswer) {
    case CFileSpecList::kSupported:
        return kSupportOk;
    case CFileSpecList::kExtensionNotSupported:
    case CFileSpecList::kTypeNotSupported:
        return kSupportNotAccepted;
    case CFileSpecList::kVersionNotSupported:
        return kSupportVersionNotAccepted;
    default:
        return kSupportInternalError;
    }
}

void CDepInfo::Add(const wxString& partitionName, const wxString& slotName,
                   const std::vector<wxString>& alternatives) {
    if (count >= kMaxEntries)
        return;
    if (!slotName.empty())
        hasSlotNames = true;
    SEntry& entry = entries[count++];
    entry.partitionIndex = static_cast<int32_t>(IndexOrAppend(partitionNames, partitionName));
    entry.slotIndex = static_cast<int32_t>(IndexOrAppend(slotNames, slotName));
    entry.alternatives = alternatives;
}

bool CDepInfo::GetIndex(const wxString& partitionName, const wxString& slotName, uint32_t& index) const {
    for (uint32_t i = 0; i < count; ++i) {
        const SEntry& entry = entries[i];
        if (partitionNames[static_cast<size_t>(entry.partitionIndex)] != partitionName)
            continue;
        if (hasSlotNames && slotNames[static_cast<size_t>(entry.slotIndex)] != slotName)
            continue;
        index = i;
        return true;
    }
    return false;
}

const SPartition::SDepInfo SPartition::SDepInfo::s_noDep;

SPartition::SPartition(EPartitionType type, const wxString& name, const wxString& entityName)
    : m_type(type), m_name(name), m_desc(name), m_entityName(entityName) {}

wxString SPartition::FormatEntry(uint32_t entry) const {
    return wxString::Format("%d", static_cast<int>(entry + 1));
}

wxString SPartition::FormatVersion(uint32_t version) const {
    if (version == kUnknownVersion)
        return wxString();
    if (version < 100)
        return wxString::Format("%d", static_cast<int>(version));
    wxString text =
        wxString::Format("%d.%02d", static_cast<int>(version / 100), static_cast<int>(version % 100));
    if (text.EndsWith("0"))
        text.RemoveLast();
    return text;
}

wxString SPartition::FormatSize(uint32_t size) const {
    if (size < 4096)
        return wxString::Format("%d B", static_cast<int>(size));
    if (size < 1000000)
        return wxString::Format("%.0f KB", size / 1024.0);
    return wxString::Format("%.1f MB", size / 1048576.0);
}

bool SPartition::IsSetCategorySupported() const {
    return !categoryLocked && !m_categories.empty() && showColCategory;
}

void SPartition::Category_Sort() {
    const uint32_t none = kCategoryNone;
    std::stable_sort(m_categories.begin(), m_categories.end(),
                     [none](const FileManager::SCat& a, const FileManager::SCat& b) {
                         if ((a.number == none) != (b.number == none))
                             return b.number == none;
                         if (a.name != b.name)
                             return a.name < b.name;
                         return a.number < b.number;
                     });
}

int SPartition::GetIcon() const {
    return m_type >= 0 && m_type < static_cast<int32_t>(std::size(s_kIcons)) ? s_kIcons[m_type] : 0;
}

ESupport SPartition::GetFileTypeSupported(const CFileType& type) const {
    return TranslateResult(fileSpecs.GetSupported(type));
}

ESupport SPartition::GetFileTypeSupported(const CFileType& type, uint32_t version) const {
    return TranslateResult(fileSpecs.GetSupported(type, version));
}

ESupport SPartition::GetFileExtensionSupported(const CFileExtension& ext) const {
    return TranslateResult(fileSpecs.GetSupported(ext));
}

CFileExtension SPartition::GetCreateFileExtension(const FileStream::CMetaData& meta) const {
    return fileSpecs.GetCreateFileExtension(meta.GetFileType(), meta.GetVersion());
}

wxString SPartition::GetFileExtWildcard() const {
    wxString text;
    for (const CFileSpecList* list : {&fileSpecs, &transcodeSpecs})
        for (const auto& spec : *list)
            text += (text.empty() ? "*." : ";*.") + spec->GetExt().GetString();
    return text;
}

Widget::CWildcard SPartition::GetDialogWildcard() const {
    Widget::CWildcard wildcard;
    wildcard.SetDescription(m_desc + " files");
    for (const CFileSpecList* list : {&fileSpecs, &transcodeSpecs})
        for (const auto& spec : *list)
            wildcard.AddExt(spec->GetExt().GetString());
    return wildcard;
}

Widget::CWildcard SPartition::GetDialogWildcard_Bundle() const {
    return Widget::CWildcard(bundle.desc + " files", bundle.ext.GetString());
}

void SPartition::EnableBankTranslation(const std::array<uint32_t, 6>& banks) {
    bankTranslation = true;
    bankTable = banks;
}

uint32_t SPartition::Index2Bank(uint32_t index) const {
    // Beyond the table an index stands for itself.
    if (!bankTranslation || index >= bankTable.size())
        return index;
    return bankTable[index];
}

uint32_t SPartition::Bank2Index(uint32_t bank) const {
    if (!bankTranslation)
        return bank;
    const auto found = std::find(bankTable.begin(), bankTable.end(), bank);
    return found == bankTable.end() ? bank : static_cast<uint32_t>(found - bankTable.begin());
}

void SPartition::AddReference(const SPartition& user) {
    isReferenced = true;
    AppendNoun(m_referenceNames, m_referenceNamesPlural, user.GetEntityName());
}

void SPartition::AddDependencyName(const SPartition& used) {
    AppendNoun(m_dependencyNames, m_dependencyNamesPlural, used.GetEntityName());
}

void SPartition::AddAsym(const CBundleInfo& bundleInfo) {
    bundle = bundleInfo;
    m_dependencyNames.clear();
    m_dependencyNamesPlural.clear();
}

void SPartition::AddDepAsym(SPartition& used, const wxString& slotName) {
    depInfo.slotLabel.clear();
    depInfo.Add(used.GetName(), slotName);
    used.AddReference(*this);
    AddDependencyName(used);
}

void SPartition::Add(const CBundleInfo& bundleInfo, const SDepInfo& deps) {
    bundle = bundleInfo;
    std::vector<SPartition*> used;
    for (SPartition* partition : {deps.first, deps.second})
        if (partition)
            used.push_back(partition);

    if (used.size() == 2 && deps.filesPerSlot == 1 && deps.slotCount == 1) {
        depInfo.Add(used[0]->GetName() + "/" + used[1]->GetName(), wxString(),
                    {used[0]->GetName(), used[1]->GetName()});
    } else if (deps.slotCount < 2) {
        for (const SPartition* partition : used)
            depInfo.Add(partition->GetName(), wxString());
    } else {
        depInfo.slotLabel = deps.slotLabel;
        for (uint32_t slot = 0; slot < deps.slotCount && !used.empty(); ++slot) {
            const wxString slotName = deps.slotFmt == kSlotLetters
                                          ? wxString::Format("%c", static_cast<char>('A' + slot))
                                          : wxString::Format("%d", static_cast<int>(slot + 1));
            for (const SPartition* partition : used)
                depInfo.Add(partition->GetName(), slotName);
        }
    }

    m_dependencyNames.clear();
    m_dependencyNamesPlural.clear();
    for (SPartition* partition : used) {
        partition->AddReference(*this);
        AddDependencyName(*partition);
    }
}

void SPartition::GetConfig(const Protocol::FileTransfer::CPartInfo& info, uint32_t protocolVersion,
                           FileManager::View::SConfig& config) const {
    const bool hasDeps = info.props.depsSupported;
    config.m_formatter = this;
    config.m_showColDate = showColDate;
    config.m_showColExtra = showColExtra;
    config.m_showColCategory = showColCategory;
    config.m_showColVersion = showColVersion;
    config.m_setCategory = protocolVersion >= 4 && IsSetCategorySupported();
    config.m_setFocus = protocolVersion >= 4;
    config.m_hasDeps = hasDeps;
    config.m_ftAbove4 = protocolVersion >= 5;
    config.m_anyBankDownload = hasDedicatedBanks;
    config.m_dazuzezoHack = dazuzezoHack;
    config.m_secondPane = hasSecondPane;
    config.m_references = protocolVersion >= 6 && !hasDeps && isDependencyTarget;
    config.m_entityName = m_entityName;
    config.m_relatedName = isDependencyTarget ? m_referenceNames : m_dependencyNames;
    config.m_relatedNamePlural = isDependencyTarget ? m_referenceNamesPlural : m_dependencyNamesPlural;
    config.m_sampLibBankList = m_type == kPartitionSampLib;
    config.m_pianoBankList = m_type == kPartitionPiano;
    config.m_subDeps = m_type == kPartitionSong;
    config.m_duplicate = FileManager::IsCopySupported(info.props);
    config.m_duplicateNames = FileManager::IsNamesNotUnique(info.props);
    config.m_transfer = m_type != kPartitionSong;
}

void SPartition::Category_Add(uint32_t number, const wxString& name) {
    m_categories.push_back({number, name});
    m_categoryNames.emplace(number, name);
    Category_Sort();
}

wxString SPartition::Category_GetName(uint32_t number) const {
    const auto found = m_categoryNames.find(number);
    return found == m_categoryNames.end() ? wxString("Undefined") : found->second;
}

wxString SPartition::S_Category_GetName(int32_t category) {
    if (category == -1)
        return wxString();
    if (category < -1 || category >= kCategoryCnt)
        return "Undefined";
    return s_kCategoryNames[category];
}

} // namespace Quarn::Product
