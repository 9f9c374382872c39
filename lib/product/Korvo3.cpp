/*
 * Builds the product's partitions from the OS version and sub-model, and fits unpacked archives to
 * the connected instrument's content version. The constructor adds the piano and sample partitions
 * first, because the program, song and synth bundles point at partitions that must already exist.
 * OnConnect hooks in the piano bank names on some sub-models. After an archive is unpacked,
 * OnArchivePostUnZip compares its version with contentVersion and accepts it, refuses it or has
 * the unpacked folder rewritten; refusals and failed bank conversions leave their text in
 * archiveResult.
 */
#include "lib/product/Korvo3.h"

#include "lib/codec/Category.h"
#include "lib/foundation/filestream/FileLocation.h"
#include "lib/foundation/filesystem/FileCopy.h"
#include "lib/foundation/filesystem/FileSystemFix.h"
#include "lib/product/BackupFolder.h"
#include "lib/product/DedicatedBanks.h"
#include "lib/product/PianoBanks.h"

#include <wx/filename.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace Quarn::Product {

using FileSystem::CFileExtension;
using FileSystem::CFileType;

namespace {

constexpr uint32_t kKorvo3ProgramsPerPage = 5;

// Programs numbered in pages of five ("11" .. "15", "21"), or with two digits ("01") on
// the OS versions before paging.
class CPartitionPagedVK3 : public SPartitionUserE2P {
public:
    explicit CPartitionPagedVK3(bool legacyNumbering)
        : SPartitionUserE2P(kPartitionProgramEx, "Program", "program", CFileSpec(CFileType("vk3f"))),
          m_legacyNumbering(legacyNumbering ? 1 : 0) {}

    wxString FormatEntry(uint32_t entry) const override {
        if (m_legacyNumbering)
            return wxString::Format("%02d", static_cast<int>(entry + 1));
        // Entries count from 0, both printed numbers from 1: entry 7 gives 7 / 5 + 1 = 2 and 7 % 5
        // + 1 = 3, shown as "23", where the older numbering shows "08". From entry 45 on the page
        // takes two digits, so entry 49 reads "105".
        return wxString::Format("%d%d", static_cast<int>(entry / kKorvo3ProgramsPerPage + 1),
                                static_cast<int>(entry % kKorvo3ProgramsPerPage + 1));
    }

private:
    uint32_t m_legacyNumbering;
};

// Synth presets, whose categories are the sample categories in the codec's own order,
// with the undefined pair (0) as "none".
class CSynthPresetVK3 : public SPartitionUserE2P {
public:
    // The listed codes and m_noneCode come from the same EncodeCategory, so they can be compared
    // directly.
    CSynthPresetVK3()
        : SPartitionUserE2P(kPartitionSynth, "Synth", "synth preset", CFileSpec(CFileType("vk3y"))),
          m_noneCode(Dufa::VeskSmp::EncodeCategory(m_none.m_main, m_none.m_sub)) {
        for (auto it = Dufa::VeskSmp::CCatIterator::Begin(); it != Dufa::VeskSmp::CCatIterator::End(); ++it) {
            const Dufa::VeskSmp::SCatPair& pair = *it;
            Category_Add(
                Dufa::VeskSmp::EncodeCategory(pair.m_main, pair.m_sub),
                wxString::FromUTF8(Dufa::VeskSmp::GetCategoryNameLong(pair.m_main, pair.m_sub, false)));
        }
    }

    uint32_t Category_GetNone() const override { return m_noneCode; }
    // The codec's order is kept.
    void Category_Sort() override {}

private:
    // Must stay declared before m_noneCode: members are initialised in declaration order, and the
    // constructor computes the code from this pair.
    Dufa::VeskSmp::SCatPair m_none;
    uint32_t m_noneCode;
};

// Differs from a plain ROM-flash partition only in its checks and the hidden category column.
class SPartitionSWave : public SPartitionROMFlash {
public:
    SPartitionSWave()
        : SPartitionROMFlash(kPartitionNative, "SWave", "file",
                             CFileSpec(FileSystem::FileExtension_kVSMP3, CFileType::s_kVSMP)) {
        checks.Add(CCheckFileCnt("SWave file", 8));
        checks.Add(CCheckFileStatus("SWave file"));
        showColCategory = false;
    }
};

// Version 160 still gets the V5 partition; 161 is the first with V6.
std::unique_ptr<SPartition> NewKorvo3Piano(const SCaps& caps) {
    if (caps.osVersion < 161)
        return std::make_unique<SPartitionPianoV5>();
    return std::make_unique<SPartitionPianoV6>();
}

wxString Join(const wxString& folder, const wxString& name) {
    return folder + wxFileName::GetPathSeparator() + name;
}

// A folder moved with the operating system's rename; on failure the system's reason.
bool RenameFolder(const wxString& from, const wxString& to, wxString* reason) {
    // The reason is written only on failure, right after the failed call, since later library
    // calls may overwrite errno.
    if (std::rename(from.fn_str(), to.fn_str()) == 0)
        return true;
    *reason = wxString::FromUTF8(std::strerror(errno));
    return false;
}

} // namespace

CKorvo3::CKorvo3(const SCaps& caps) : CProductBase("Vesk Korvo 3", caps) {
    versionMin = 250;
    versionRecommended = 254;
    versionMax = kVersionOpen;
    backupExt = CFileExtension("vk3b");
    backupDesc = "Vesk Korvo 3 Backup";
    // Fixed from the model given at construction. SetModel does not change it, so OnConnect
    // follows this value.
    m_pianoRename = caps.model >= 3 && caps.model <= 5;

    SPartition& piano = AddPianoAndPedalPartitions(*this, NewKorvo3Piano(caps));

    auto samples = std::make_unique<SPartitionSampLibV3>();
    samples->EnableTranscode_VSMP2();
    // Taken before the move empties the unique_ptr; the object itself keeps its address. Bundles
    // and IsTranscode use this pointer later, so the partition must live as long as the product.
    m_sampLib = samples.get();
    Add(std::move(samples));
    Add(std::make_unique<SPartitionSWave>());

    // Version 141 is the first with pages. This limit is separate from the one for pianos: version
    // 150 has paged programs but V5 pianos.
    auto program = std::make_unique<CPartitionPagedVK3>(caps.osVersion < 141);
    program->Add(CBundleInfo("Program Bundle", CFileExtension("vk3fb")),
                 {&piano, m_sampLib, 2, 2, "Slot", SPartition::kSlotLetters});
    S_AddProgramCategories(*program);
    // Bound before the move, after which program is null; the song bundle below needs the
    // partition.
    SPartition& programs = *program;
    Add(std::move(program));

    auto song =
        std::make_unique<SPartitionUserE2P>(kPartitionSong, "Song", "song", CFileSpec(CFileType("vk3s")));
    song->Add(CBundleInfo("Song Bundle", CFileExtension("vk3sbundle")),
              {&programs, nullptr, 5, 1, "Program", SPartition::kSlotNumbers});
    song->showColCategory = false;
    Add(std::move(song));

    auto synth = std::make_unique<CSynthPresetVK3>();
    synth->Add(CBundleInfo("Synth Bundle", CFileExtension("vk3synthpb")),
               {m_sampLib, nullptr, 1, 1, "Slot", SPartition::kSlotLetters});
    synth->showColCategory = true;
    Add(std::move(synth));

    Add(std::make_unique<SPartitionLive>(CFileSpec(CFileType("vk3l"))));
    Add(std::make_unique<SPartitionSettings>("Settings", CFileSpec(CFileType("vk3t"))));
    Add(std::make_unique<SPartitionNative>("E2P FFS"));
}

// Categories are added in list order, which is not numeric. Those in the loop get their general
// name, so 23 and 24 stay outside it to take other names.
void CKorvo3::S_AddProgramCategories(SPartition& partition) {
    for (const int32_t category : {0, 1, 27, 30, 4, 5, 21, 28, 6, 7, 8, 10, 11, 12, 22, 13, 2, 14, 17})
        partition.Category_Add(category, SPartition::S_Category_GetName(category));
    partition.Category_Add(23, "EPiano1");
    partition.Category_Add(24, "EPiano2");
}

// True in one direction only: a version 4 bundle on a version 5 instrument. Version 5 on 4 and
// equal versions give false, although OnArchivePostUnZip accepts those bundles.
bool CKorvo3::Bundle_IsMultiBankDownloadOk(uint32_t bundleContentVersion) const {
    return bundleContentVersion == 4 && contentVersion == 5;
}

bool CKorvo3::IsSampleEditor3Supported() const {
    return caps.osVersion > 225;
}

bool CKorvo3::IsTranscode(const FileSystem::CFile& localFile) const {
    return m_sampLib->IsTranscodeSupported(localFile.GetExtension());
}

// Models 2 and 5 have 88 keys (21 to 108), the other known ones 73 (29 to 101). An unknown model
// returns 5 but still gets the full range, so the key limits are set on either result.
int CKorvo3::SetModel(uint16_t model) {
    static constexpr std::array<std::pair<uint32_t, uint32_t>, 6> kKeysOfModel = {
        {{29, 101}, {29, 101}, {21, 108}, {29, 101}, {29, 101}, {21, 108}}};
    const bool known = model < kKeysOfModel.size();
    keyboardLoKey = known ? kKeysOfModel[model].first : 21;
    keyboardHiKey = known ? kKeysOfModel[model].second : 108;
    return known ? 0 : 5;
}

void CKorvo3::OnConnect(FileManager::ICommandEx& connection) {
    // as_const makes the call resolve to a base overload that accepts a const connection.
    CProductBase::OnConnect(std::as_const(connection));
    if (!m_pianoRename)
        return;
    // Partition slots may be null and are skipped. The search ends at the first piano partition,
    // which receives a pointer to this object and calls back into OnPartInfo.
    for (uint32_t i = 0; i < connection.GetPartitionCnt(); ++i) {
        FileManager::CPartition* partition = connection.GetPartition(i);
        if (partition && partition->GetName() == kPartitionNamePiano) {
            partition->SetInfoPostHook(this);
            return;
        }
    }
}

void CKorvo3::OnPartInfo(FileManager::CPartInfo& info) {
    info.props.banks[3].SetBankName_UI("Clav");
    info.props.banks[5].SetBankName_UI("Misc");
}

const SSetListInfo& CKorvo3::GetSetListInfo() const {
    // One static record serves all instances and is refilled on each call, so what the reference
    // shows follows the latest call. Content version 3 gives mode 1, versions 4 and 5 give mode 0.
    static SSetListInfo s_info;
    s_info.isSupported = true;
    s_info.setListMode = contentVersion < 4 ? 1 : 0;
    return s_info;
}

int CKorvo3::ConvertLocation(const CFileType& type, FileStream::EStreamType streamType, unsigned int,
                             unsigned int bank, unsigned int entry, unsigned int* newBank,
                             unsigned int* newEntry) const {
    // Other file types are answered with 1 and leave newBank and newEntry unwritten.
    if (type != SPartitionPianoV5::S_GetType())
        return 1;
    // The old piano bank, counted from 1, picks the new one.
    static constexpr std::array<unsigned int, 16> kBankOfOldBank = {0, 2, 2, 3, 0, 1, 3, 4,
                                                                    4, 4, 4, 4, 4, 4, 5, 5};
    return S_PlaceByPianoType(streamType, bank, entry, kBankOfOldBank, 4, newBank, newEntry);
}

int CKorvo3::BankToCategoriesImpl(ECategoryIntrumentType type, uint32_t bank,
                                  std::vector<SoundLibrary::CategoryID>& categories) {
    // The row index is the piano bank. The table in ConvertLocation yields banks 0 to 5, so a
    // change to the bank layout has to be made in both.
    static const std::array<std::vector<SoundLibrary::CategoryID>, 6> kCategoriesOfBank = {{
        {5, 1},
        {6},
        {3, 2},
        {4, 7},
        {14},
        {15, 16, 8, 0},
    }};
    return S_PianoBankToCategories(type, bank, kCategoriesOfBank, categories);
}

void CKorvo3::MergeWoodWindAndBrass(SoundLibrary::CategoryID category,
                                    std::vector<SoundLibrary::CategoryID>& categories) {
    constexpr uint32_t kBrass = 12;
    constexpr uint32_t kWind = 18;
    const uint32_t main = category >> 16;
    // Worked through, 0x000C0001 (main 12, sub 1) appends 0x00010012, and 0x00120002 appends
    // 0x0002000C. Any other main or sub-category appends nothing.
    const uint32_t sub = category & 0xFFFF;
    if (sub != 1 && sub != 2)
        return;
    // The sound-library key holds the main category low and the sub-category high.
    if (main == kBrass)
        categories.push_back(kWind | sub << 16);
    else if (main == kWind)
        categories.push_back(kBrass | sub << 16);
}

bool CKorvo3::Backup_EnsureUniqueNames(const FileSystem::CFolder& folder) {
    bool ok = true;
    // The call stands before "&& ok" so that all three folders are processed even after one fails;
    // the other way round, the first failure would skip the rest. The qualifier is needed because
    // this member hides the namespace function of the same name.
    for (const char* partition : {"Program", "Synth", "Song"})
        ok = Product::Backup_EnsureUniqueNames(folder, partition) && ok;
    return ok;
}

int CKorvo3::OnArchivePostUnZip(EArchive kind, const FileSystem::CFolder& folder, uint32_t version) {
    // A bundle that carries no content version counts as version 3. A backup without one keeps the
    // marker value.
    const uint32_t v = version == kNoContentVersion && kind == kArchiveBundle ? 3 : version;
    const uint32_t c = contentVersion;
    if (v == c)
        return 0;
    const bool between4And5 = (v == 4 && c == 5) || (v == 5 && c == 4);
    // Backups hold whole banks, so 4 to 5 and 5 to 4 need their programs moved, and 3 to 4 needs
    // unique names. Other pairs, such as 3 to 5 or 5 to 3, are refused with 1; a failed conversion
    // gives 2.
    if (kind == kArchiveBackup) {
        if (between4And5)
            return Backup_ConvertProgramBanks(folder, c);
        if (v == 3 && c == 4)
            return Backup_EnsureUniqueNames(folder) ? 0 : 2;
        archiveResult = S_ContentMismatchText("backup archive",
                                              wxString::Format(" (archive is v%d, instrument is v%d)",
                                                               static_cast<int>(v), static_cast<int>(c)));
        return 1;
    }
    // Bundles of versions 4 and 5 pass in both directions with their files untouched.
    if (between4And5)
        return 0;
    archiveResult =
        S_ContentMismatchText("bundle", wxString::Format(" (bundle is v%d, instrument is v%d)",
                                                         static_cast<int>(v), static_cast<int>(c)));
    return 1;
}

int CKorvo3::Backup_ConvertProgramBanks(const FileSystem::CFolder& folder, uint32_t target) {
    const wxString failed = "Backup_ConvertProgramBanks: ";
    const wxString programs = Join(folder.GetFullPath(), "Program");
    // The converted programs are gathered here and replace the old ones only at the end.
    const wxString converted = Join(folder.GetFullPath(), "Program_X");
    const wxString retired = Join(folder.GetFullPath(), "Program_Old");
    // Any target other than 5 is handled as 4, so callers must pass one of the two.
    const uint32_t oldBankSize = target == 5 ? 50 : 25;
    const uint32_t newBankSize = target == 5 ? 25 : 50;
    const uint32_t lastBank = target == 5 ? 16 : 8;

    // Each failure goes through here so that no half-built folder stays behind in the backup.
    const auto fail = [&](const wxString& text) {
        FileSystem::Fix_RemoveDirRecursive(converted);
        archiveResult = failed + text;
        return 2;
    };
    // A folder left by an interrupted run would mix its files into this one.
    if (FileSystem::Fix_DoesDirExist(converted))
        FileSystem::Fix_RemoveDirRecursive(converted);
    if (!FileSystem::Fix_CreateDir(converted))
        return fail("Unable to create dir " + converted);

    for (const wxString& path :
         S_GetBackupFiles(programs, FileSystem::CFileCollection::ESubFolderSearch_All)) {
        FileStream::CMetaData meta;
        if (S_ReadBackupMetaData(path, *this, meta) != FileStream::EResult_Success)
            return fail("Failed to get file meta data for " + path);
        // The location is flattened and split again. For target 5, bank 1 entry 30 is 30 + 1 * 50
        // = 80, which becomes bank 3 entry 5 in folder "Bank D"; for target 4, 5 + 3 * 25 = 80
        // leads back to bank 1 entry 30.
        const uint64_t linear = meta.GetEntry() + uint64_t{meta.GetBank()} * oldBankSize;
        const uint64_t newBank = linear / newBankSize;
        const auto newEntry = static_cast<uint32_t>(linear % newBankSize);
        // The limit is inclusive: for target 5, position 424 is bank 16 entry 24 and passes, while
        // 425 would be bank 17 and stops the conversion.
        if (newBank > lastBank)
            return fail("Failed to translate file meta data for " + path);
        const wxString bankFolder =
            Join(converted, wxString::Format("Bank %c", static_cast<int>('A' + newBank)));
        const wxString copy = Join(bankFolder, wxFileName(path).GetFullName());
        if (!FileSystem::Fix_DoesDirExist(bankFolder) && !FileSystem::Fix_CreateDir(bankFolder))
            return fail("Unable to create dir " + bankFolder);
        if (!FileSystem::CopyFileSafely(path, copy, false))
            return fail("Unable to copy file " + copy);
        // The new location is written into the copy, so the source file still holds its old one if
        // a later file fails.
        if (FileStream::S_UpdateMetaDataLocation(copy, static_cast<uint32_t>(newBank), newEntry,
                                                 FileStream::EVerify_Deferred) != FileStream::EResult_Success)
            return fail("Unable to update meta data for file " + copy);
    }

    // A rename onto a folder that still has files in it fails, so an old leftover must go first.
    if (FileSystem::Fix_DoesDirExist(retired))
        FileSystem::Fix_RemoveDirRecursive(retired);
    wxString reason;
    if (!RenameFolder(programs, retired, &reason))
        return fail("Failed to rename directory: " + reason);
    if (!RenameFolder(converted, programs, &reason)) {
        // A separate string takes the result of putting the old folder back, so the message below
        // still gives the reason of the first failure.
        wxString ignored;
        RenameFolder(retired, programs, &ignored);
        return fail("Failed to rename directory: " + reason);
    }
    FileSystem::Fix_RemoveDirRecursive(retired);
    return 0;
}

} // namespace Quarn::Product
