#include "lib/product/Korvo2.h"

#include "lib/foundation/filestream/FileLocation.h"
#include "lib/product/BackupFolder.h"
#include "lib/product/BankedPrograms.h"
#include "lib/product/DedicatedBanks.h"
#include "lib/product/Korvo3.h"
#include "lib/product/PianoBanks.h"
#include "lib/product/SampLibGeneration.h"
#include "lib/product/SynthCategories.h"

#include <wx/filename.h>

#include <algorithm>
#include <array>

namespace Quarn::Product {

using FileSystem::CFileExtension;
using FileSystem::CFileType;

namespace {

constexpr uint32_t kKorvo2ProgramsPerPage = 5;
// Bundles, dependencies and the program-version check come with this protocol version.
constexpr uint32_t kProtocolBundles = 7;
constexpr uint32_t kProgramConvertVersion = 6;
constexpr int32_t kPianoTypeWurlitzer = 3;
// The locations of the electric-piano bank a restored Wurlitzer piano may take.
constexpr size_t kWurlitzerLocationCnt = 15;

wxString PianoEntry(uint32_t entry) {
    return entry < 9 ? wxString::Format("%c", static_cast<int>('1' + entry))
                     : wxString::Format("%c", static_cast<int>('A' + (entry - 9)));
}

std::unique_ptr<SPartition> NewKorvo2Piano(const SCaps& caps) {
    if (caps.osVersion < 229)
        return std::make_unique<CPartitionPnoV5>();
    return std::make_unique<CPartitionPnoV6>();
}

// Programs older than the bundle-aware version are offered the instrument's conversion.
void AddProgramVersionCheck(SPartition& partition) {
    partition.checks.Add(CCheckFileVersion(
        kProgramConvertVersion,
        wxString::Format(
            "Tip: You have programs older than version %d in this instrument.\nTo enable the new "
            "features such as Bundles, Substitute, Relink and Info, please convert.",
            static_cast<int>(kProgramConvertVersion))));
    partition.programConvertVersion = kProgramConvertVersion;
}

} // namespace

wxString CPartitionPnoV5::FormatEntry(uint32_t entry) const {
    return PianoEntry(entry);
}

wxString CPartitionPnoV6::FormatEntry(uint32_t entry) const {
    return PianoEntry(entry);
}

CPartitionProgramVK2::CPartitionProgramVK2()
    : SPartitionUserE2P(kPartitionProgram, "Program", "program", CFileSpec(CFileType("vk2p"))) {}

wxString CPartitionProgramVK2::FormatEntry(uint32_t entry) const {
    return S_FormatBankAndProgram("%02d:%d", entry, kKorvo2ProgramsPerPage);
}

CKorvo2::CKorvo2(const SCaps& caps) : CProductBase("Vesk Korvo 2", caps) {
    versionMin = 100;
    versionRecommended = 300;
    versionMax = kVersionOpen;
    if (IsModelEX(static_cast<uint16_t>(caps.model))) {
        backupExt = CFileExtension("vk2exb");
        backupDesc = "Vesk Korvo 2 EX Backup";
    } else {
        backupExt = CFileExtension("vk2b");
        backupDesc = "Vesk Korvo 2 Backup";
    }
    const bool bundles = caps.protocolVersion >= kProtocolBundles;

    SPartition& piano = AddPianoAndPedalPartitions(*this, NewKorvo2Piano(caps), bundles);

    std::unique_ptr<SPartitionSampLib> samples = S_NewSampLibV1OrV2(caps, 173, 771);
    samples->showColCategory = caps.osVersion >= 172 && caps.build >= 768;
    SPartition& sampLib = *samples;
    Add(std::move(samples));

    auto program = std::make_unique<CPartitionProgramVK2>();
    auto synth = std::make_unique<SPartitionUserE2P>(kPartitionSynth, "Synth", "synth program",
                                                     CFileSpec(CFileType("vk2s")));
    synth->showColCategory = false;
    if (bundles) {
        AddProgramVersionCheck(*program);
        program->Add(CBundleInfo("Program Bundle", CFileExtension("vk2pb")),
                     SPartition::SDepInfo{&piano, &sampLib, 2, 2, "Slot", SPartition::kSlotLetters});
        AddProgramVersionCheck(*synth);
        synth->Add(CBundleInfo("Synth Program Bundle", CFileExtension("vk2synthpb")),
                   SPartition::SDepInfo{&sampLib, nullptr, 1, 1, "Slot", SPartition::kSlotLetters});
    }
    CKorvo3::S_AddProgramCategories(*program);
    CKorvo3::S_AddProgramCategories(*synth);
    Add(std::move(program));
    Add(std::move(synth));

    Add(std::make_unique<SPartitionLive>(CFileSpec(CFileType("vk2l"))));
    Add(std::make_unique<SPartitionSettings>("Settings", CFileSpec(CFileType("vk2y"))));
}

int CKorvo2::BankToCategories(ECategoryIntrumentType type, uint32_t bank,
                              std::vector<SoundLibrary::CategoryID>& categories) const {
    return S_SixPianoBanksToCategories(type, bank, categories);
}

void CKorvo2::AddExtraCategories(SoundLibrary::CategoryID category,
                                 std::vector<SoundLibrary::CategoryID>& categories) const {
    MergeSynthCategories(category, categories);
}

int CKorvo2::SetModel(uint16_t model) {
    struct SKeys {
        uint32_t lo, hi;
    };
    static constexpr std::array<SKeys, 6> kKeysOfModel = {
        {{29, 101}, {27, 103}, {21, 108}, {29, 101}, {29, 101}, {21, 108}}};
    if (model < 1 || model > kKeysOfModel.size())
        return 5;
    keyboardLoKey = kKeysOfModel[model - 1].lo;
    keyboardHiKey = kKeysOfModel[model - 1].hi;
    return 0;
}

void CKorvo2::ContentVersion_Set(uint32_t version) {
    CProductBase::ContentVersion_Set(version);
    m_wurlitzerBank = version == 0 ? 3 : 2;
}

bool CKorvo2::ContentVersion_IsSupported(uint32_t version) const {
    if (contentVersion == 1)
        return version <= 1;
    return version == 0 && contentVersion == 0;
}

int CKorvo2::ConvertLocation(const CFileType& type, FileStream::EStreamType streamType, unsigned int,
                             unsigned int bank, unsigned int entry, unsigned int* newBank,
                             unsigned int* newEntry) const {
    if (type != SPartitionPianoV5::S_GetType())
        return 1;
    // The piano file's main type, counted from 1, picks the bank.
    const std::array<unsigned int, 7> bankOfMainType = {0, 2, m_wurlitzerBank, 4, 0, 1, 5};
    return S_PlaceByPianoType(streamType, bank, entry, bankOfMainType, 3, newBank, newEntry);
}

int CKorvo2::OnArchivePostUnZip(EArchive kind, const FileSystem::CFolder& folder, uint32_t version) {
    if (kind != kArchiveBackup || version == contentVersion)
        return 0;
    if (version == 0 && contentVersion == 1)
        return Backup_FixWurlitzerLocations(folder) ? 0 : 2;
    archiveResult = S_NewerOsBackupText("Vesk Korvo 2");
    return 1;
}

bool CKorvo2::Backup_FixWurlitzerLocations(const FileSystem::CFolder& folder) {
    const wxString separator = wxFileName::GetPathSeparator();
    const wxString pianos = folder.GetFullPath() + separator + "Zezud" + separator;
    const wxString failed = "An error ocurred while converting backup archive: ";
    std::array<bool, kWurlitzerLocationCnt> used{};
    for (const wxString& path :
         S_GetBackupFiles(pianos + "EPiano1", FileSystem::CFileCollection::ESubFolderSearch_None)) {
        FileStream::CMetaData meta;
        S_ReadBackupMetaData(path, *this, meta);
        if (meta.GetEntry() < used.size())
            used[meta.GetEntry()] = true;
    }
    for (const wxString& path :
         S_GetBackupFiles(pianos + "EPiano2", FileSystem::CFileCollection::ESubFolderSearch_None)) {
        int32_t mainType = 0;
        if (!FileStream::S_GetMainType(path, &mainType)) {
            archiveResult = failed + "Unable to get main type for file.";
            return false;
        }
        if (mainType != kPianoTypeWurlitzer)
            continue;
        const auto freeLocation = std::find(used.begin(), used.end(), false);
        if (freeLocation == used.end()) {
            archiveResult = failed + "Unable to reassign Wurlitzer location, unable to get free location.";
            return false;
        }
        *freeLocation = true;
        const auto location = static_cast<uint32_t>(freeLocation - used.begin());
        if (FileStream::S_UpdateMetaDataLocation(path, 2, location, FileStream::EVerify_Deferred) !=
            FileStream::EResult_Success) {
            archiveResult = failed + "Unable to reassign Wurlitzer location, unable to update meta data.";
            return false;
        }
    }
    return true;
}

} // namespace Quarn::Product
