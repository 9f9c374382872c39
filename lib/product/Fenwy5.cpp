#include "lib/product/Fenwy5.h"

#include "lib/product/BackupFolders.h"
#include "lib/product/Fenwy4.h"
#include "lib/product/Keyboard.h"
#include "lib/product/PianoBanks.h"
#include "lib/product/PianoGeneration.h"
#include "lib/product/SynthCategories.h"

#include <array>

namespace Quarn::Product {

using FileSystem::CFileExtension;
using FileSystem::CFileType;

namespace {

constexpr uint32_t kNumberedSamples = 99;
constexpr uint32_t kFenwy5PianoV6Os = 145;
constexpr uint32_t kCategoryColumnOs = 101;
constexpr uint32_t kCategoryColumnBuild = 379;
// Set lists are bundled with their programs from this file-transfer protocol version on.
constexpr uint32_t kSetListBundleProtocol = 9;
constexpr uint32_t kSetListFolders = 4;

constexpr SKeyboard kFenwy5Keyboards[] = {{36, 96}, {29, 101}, {29, 101}};

} // namespace

wxString SPartitionSampLibFenwy5_V2::FormatEntry(uint32_t entry) const {
    if (entry < kNumberedSamples)
        return wxString::Format("%d", static_cast<int>(entry + 1));
    const uint32_t past = entry - kNumberedSamples;
    return wxString::Format("%c%d", static_cast<int>('A' + past / 10), static_cast<int>(past % 10));
}

CFenwy5::CFenwy5(const SCaps& caps) : CProductBase("Vesk Fenwy 5", caps) {
    versionMin = 100;
    versionRecommended = 140;
    versionMax = kVersionOpen;
    backupExt = CFileExtension("vf5b");
    backupDesc = "Vesk Fenwy 5 Backup";

    Add(std::make_unique<SPartitionNative>("Zezud (Native)"));
    std::unique_ptr<SPartitionPianoV5> piano = S_NewPianoV5OrV6(caps, kFenwy5PianoV6Os);
    SPartition& pianoRef = *piano;
    Add(std::move(piano));

    Add(std::make_unique<SPartitionNative>("Samp Lib (Native)"));
    auto samples = std::make_unique<SPartitionSampLibFenwy5_V2>();
    samples->showColCategory = caps.osVersion >= kCategoryColumnOs && caps.build >= kCategoryColumnBuild;
    SPartition& samplesRef = *samples;
    Add(std::move(samples));

    auto program = std::make_unique<SPartitionProgram>(CFileSpec(CFileType("vf5p")));
    program->showColCategory = false;
    program->Add(CBundleInfo("Program Bundle", CFileExtension("vf5pbundle")),
                 {&pianoRef, &samplesRef, 1, 2, "Slot", SPartition::kSlotLetters});
    CFenwy4::S_AddProgramCategories(*program);
    SPartition& programRef = *program;
    Add(std::move(program));

    auto setList =
        std::make_unique<SPartitionUserE2P>(kPartitionSong, "Set List", "song", CFileSpec(CFileType("vf5t")));
    setList->showColCategory = false;
    if (caps.protocolVersion >= kSetListBundleProtocol)
        setList->Add(CBundleInfo("Song Bundle", CFileExtension("vf5tbundle")),
                     {&programRef, nullptr, kSetListFolders, 1, "Program", SPartition::kSlotLetters});
    else
        setList->isHidden = true;
    Add(std::move(setList));

    Add(std::make_unique<SPartitionLive>(CFileSpec(CFileType("vf5l"))));
    Add(std::make_unique<SPartitionSettings>("Settings", CFileSpec(CFileType("vf5s"))));
}

int CFenwy5::BankToCategories(ECategoryIntrumentType type, uint32_t bank,
                              std::vector<SoundLibrary::CategoryID>& categories) const {
    return S_SixPianoBanksToCategories(type, bank, categories);
}

void CFenwy5::AddExtraCategories(SoundLibrary::CategoryID category,
                                 std::vector<SoundLibrary::CategoryID>& categories) const {
    MergeSynthCategories(category, categories);
}

int CFenwy5::SetModel(uint16_t model) {
    if (model >= std::size(kFenwy5Keyboards))
        return 5;
    keyboardLoKey = kFenwy5Keyboards[model].loKey;
    keyboardHiKey = kFenwy5Keyboards[model].hiKey;
    return 0;
}

const SSetListInfo& CFenwy5::GetSetListInfo() const {
    static const SSetListInfo s_info{true, 1};
    return s_info;
}

int CFenwy5::S_ConvertPianoLocation(const CFileType& type, FileStream::EStreamType streamType,
                                    unsigned int bank, unsigned int entry, unsigned int* newBank,
                                    unsigned int* newEntry) {
    if (type != SPartitionPianoV5::S_GetType())
        return 1;
    static constexpr std::array<unsigned int, 14> kBankOfPianoType = {0, 2, 2, 4, 0, 1, 5,
                                                                      3, 3, 3, 3, 3, 3, 3};
    return S_PlaceByPianoType(streamType, bank, entry, kBankOfPianoType, 3, newBank, newEntry);
}

int CFenwy5::OnArchivePostUnZip(EArchive kind, const FileSystem::CFolder& folder, uint32_t) {
    if (kind != kArchiveBackup)
        return 0;
    bool allRenamed = true;
    for (uint32_t n = 1; n <= kSetListFolders; ++n)
        allRenamed &= S_RenameBackupFolder(folder, wxString::Format("Set List/Bank %d", static_cast<int>(n)),
                                           wxString::Format("Set List/Set List %d", static_cast<int>(n)));
    return allRenamed ? 0 : 2;
}

} // namespace Quarn::Product
