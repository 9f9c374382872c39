#include "lib/product/Zenta2.h"

#include "lib/filemanager/base/BackupMeta.h"
#include "lib/product/BankedPrograms.h"
#include "lib/product/DedicatedBanks.h"

#include <wx/filename.h>

#include <array>
#include <initializer_list>
#include <span>
#include <utility>

namespace Quarn::Product {

using FileSystem::CFileExtension;
using FileSystem::CFileType;

namespace {

constexpr uint32_t kZenta2ProgramsPerBank = 5;
constexpr uint32_t kLayoutUnknown = 3;
constexpr int kAnySub = -1;

// A bank's sample category; a sub-category of -1 takes every sub-category.
struct SBankKey {
    uint32_t main;
    int sub;
};

constexpr std::array<SBankKey, 24> kBanksLayout1 = {{
    {3, kAnySub}, {1, kAnySub}, {12, 2},       {12, 1},       {11, kAnySub}, {2, kAnySub},
    {4, kAnySub}, {5, kAnySub}, {16, kAnySub}, {14, kAnySub}, {13, kAnySub}, {6, kAnySub},
    {7, kAnySub}, {8, kAnySub}, {17, kAnySub}, {9, 3},        {9, 2},        {9, 1},
    {10, 3},      {10, 4},      {10, 7},       {10, 1},       {15, kAnySub}, {0, kAnySub},
}};

constexpr std::array<SBankKey, 26> kBanksLayout2 = {{
    {3, kAnySub},  {1, kAnySub},  {12, 2},       {12, 1},       {11, kAnySub}, {2, kAnySub}, {4, kAnySub},
    {5, kAnySub},  {16, kAnySub}, {14, kAnySub}, {13, kAnySub}, {6, kAnySub},  {7, kAnySub}, {8, kAnySub},
    {17, kAnySub}, {9, 3},        {9, 2},        {9, 1},        {10, 3},       {10, 4},      {10, 7},
    {10, 1},       {18, 2},       {18, 1},       {15, kAnySub}, {0, kAnySub},
}};

std::span<const SBankKey> BanksOf(ESampLibLayout layout) {
    if (layout == kSampLibLayout1)
        return kBanksLayout1;
    return kBanksLayout2;
}

} // namespace

ESampLibLayout S_GetSampLibLayout(uint32_t osVersion, uint32_t build) {
    if (osVersion > 84)
        return kSampLibLayout2;
    if (build < 375)
        return kSampLibLayout0;
    if (build < 444)
        return kSampLibLayout1;
    return kSampLibLayout2;
}

uint32_t S_GetBank(Dufa::VeskSmp::EMainCat main, int sub, ESampLibLayout layout) {
    const std::span<const SBankKey> banks = BanksOf(layout);
    uint32_t wanted = main;
    if (sub != kAnySub) {
        for (uint32_t bank = 0; bank < banks.size(); ++bank)
            if (banks[bank].main == wanted && (banks[bank].sub == kAnySub || banks[bank].sub == sub))
                return bank;
        wanted = Dufa::VeskSmp::kCatUndefined;
    }
    for (const uint32_t candidate : {wanted, static_cast<uint32_t>(Dufa::VeskSmp::kCatUndefined)})
        for (uint32_t bank = 0; bank < banks.size(); ++bank)
            if (banks[bank].main == candidate)
                return bank;
    return static_cast<uint32_t>(banks.size() - 1);
}

uint32_t S_GetArchiveSampLibLayout(const FileSystem::CFolder& folder, wxString& text) {
    using namespace FileManager::Feature;
    Backup::CMetaIn meta(wxFileName(folder.GetFullPath(), s_kMetaName).GetFullPath());
    if (wxString why; !meta.Load(&why)) {
        text = "The backup archive you have selected is corrupt.\n\n\"" + s_kMetaName +
               "\" did not load: " + why + ".";
        return kLayoutUnknown;
    }
    return S_GetSampLibLayout(meta.Get(Backup::kFieldProductVersion), meta.Get(Backup::kFieldProductBuild));
}

CPartitionProgramVZ2::CPartitionProgramVZ2()
    : SPartitionUserE2P(kPartitionProgramEx, "Program", "program", CFileSpec(CFileType("vz2p"))) {}

wxString CPartitionProgramVZ2::FormatEntry(uint32_t entry) const {
    return S_FormatBankAndProgram("%d:%d", entry, kZenta2ProgramsPerBank);
}

CZenta2::CZenta2(const SCaps& caps)
    : CProductBase("Vesk Zenta 2", caps), m_layout(S_GetSampLibLayout(caps.osVersion, caps.build)) {
    versionMin = 80;
    versionRecommended = 100;
    versionMax = kVersionOpen;
    backupExt = CFileExtension("vz2b");
    backupDesc = "Vesk Zenta 2 Backup";
    keyboardLoKey = 36;
    keyboardHiKey = 96;

    Add(std::make_unique<SPartitionNative>("Samp Lib (Native)"));

    auto samples = std::make_unique<SPartitionSampLibV3>();
    if (m_layout != kSampLibLayout0) {
        samples->hasDedicatedBanks = true;
        samples->showColCategory = false;
    }
    samples->EnableTranscode_VSMP2();
    m_sampLib = samples.get();
    Add(std::move(samples));

    if (m_layout == kSampLibLayout0) {
        auto transient = std::make_unique<SPartitionROMFlash>(
            kPartitionNative, "Transient", "file",
            CFileSpec(FileSystem::FileExtension_kVSMP3, CFileType::s_kVSMP));
        transient->acceptsAnyFile = false;
        transient->isBackedUp = false;
        transient->isHidden = true;
        transient->bankTranslation = false;
        transient->hasSecondPane = false;
        transient->hasDedicatedBanks = false;
        transient->showColDate = false;
        transient->showColCategory = false;
        transient->showColVersion = true;
        transient->isDateComparable = false;
        transient->checks.Clear();
        Add(std::move(transient));
    }

    auto program = std::make_unique<CPartitionProgramVZ2>();
    program->Add(CBundleInfo("Program Bundle", CFileExtension("vz2pbundle")),
                 SPartition::SDepInfo{m_sampLib, nullptr, 4, 1, "Slot", SPartition::kSlotLetters});
    for (const auto& [category, name] :
         std::initializer_list<std::pair<uint32_t, const char*>>{{30, "Arpeggio"},
                                                                 {36, "Accordion/Harm"},
                                                                 {1, "Bass"},
                                                                 {34, "Brass"},
                                                                 {4, "Fantasy"},
                                                                 {5, "FX"},
                                                                 {10, "Guitar/Plucked"},
                                                                 {6, "Lead"},
                                                                 {7, "Organ"},
                                                                 {8, "Pad"},
                                                                 {3, "Drum/Perc"},
                                                                 {9, "Zezud"},
                                                                 {35, "Sequence"},
                                                                 {11, "String"},
                                                                 {12, "Synth"},
                                                                 {13, "Vocal"},
                                                                 {37, "Wind"},
                                                                 {14, "User"},
                                                                 {17, "None"}})
        program->Category_Add(category, name);
    Add(std::move(program));

    Add(std::make_unique<SPartitionLive>(CFileSpec(CFileType("vz2l"))));
    Add(std::make_unique<SPartitionSettings>("Settings", CFileSpec(CFileType("vz2s"))));
    Add(std::make_unique<SPartitionNative>("E2P FFS"));
}

int CZenta2::BankToCategories(ECategoryIntrumentType type, uint32_t bank,
                              std::vector<SoundLibrary::CategoryID>& categories) const {
    if (type != kCategoryInstrumentSampLib)
        return 1;
    return SampleBankToCategories(bank, categories);
}

bool CZenta2::IsTranscode(const FileSystem::CFile& localFile) const {
    return m_sampLib->IsTranscodeSupported(localFile.GetExtension());
}

int CZenta2::ConvertLocation(const CFileType& type, FileStream::EStreamType streamType, unsigned int category,
                             unsigned int bank, unsigned int entry, unsigned int* newBank,
                             unsigned int* newEntry) const {
    if (streamType != FileStream::EStreamType_TBIN || type != CFileType::s_kVSMP ||
        m_layout == kSampLibLayout0)
        return 1;
    uint32_t main = 0;
    uint32_t sub = 0;
    Dufa::VeskSmp::DecodeCategory(category, main, sub);
    *newBank = S_GetBank(static_cast<Dufa::VeskSmp::EMainCat>(main), static_cast<int>(sub), m_layout);
    *newEntry = *newBank == bank ? entry : kNoEntry;
    return 0;
}

int CZenta2::OnArchivePostUnZip(EArchive kind, const FileSystem::CFolder& folder, uint32_t) {
    if (kind != kArchiveBackup)
        return 0;
    wxString corrupt;
    if (S_GetArchiveSampLibLayout(folder, corrupt) == m_layout)
        return 0;
    archiveResult = "The backup archive you have selected does not match the Samp Lib bank configuration of "
                    "the connected instrument.\n\nA converter is coming...";
    return 1;
}

} // namespace Quarn::Product
