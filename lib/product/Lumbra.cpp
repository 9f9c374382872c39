#include "lib/product/Lumbra.h"

#include "lib/product/ModelVariant.h"
#include "lib/product/PianoBanks.h"
#include "lib/product/SampLibGeneration.h"

#include <array>

namespace Quarn::Product {

using FileSystem::CFileExtension;
using FileSystem::CFileType;

namespace {

constexpr uint32_t kLumbraProgramsPerBank = 5;

} // namespace

CPartitionProgramVL2::CPartitionProgramVL2()
    : SPartitionUserE2P(kPartitionProgram, "Program", "program", CFileSpec(CFileType("vl2p"))) {}

wxString CPartitionProgramVL2::FormatEntry(uint32_t entry) const {
    return wxString::Format("%02d:%d", static_cast<int>(entry / kLumbraProgramsPerBank + 1),
                            static_cast<int>(entry % kLumbraProgramsPerBank + 1));
}

CLumbra::CLumbra(const SCaps& caps) : CProductBase("Vesk Lumbra", caps) {
    versionMin = 100;
    versionRecommended = 148;
    versionMax = kVersionOpen;
    backupExt = CFileExtension("vlb");
    backupDesc = "Vesk Lumbra Backup";

    Add(std::make_unique<SPartitionNative>("Zezud (Native)"));
    Add(std::make_unique<SPartitionPianoV5>());
    Add(std::make_unique<SPartitionNative>("Pedal (Native)"));
    Add(std::make_unique<SPartitionProgram>(CFileSpec(CFileType("vlpg"))));
    Add(std::make_unique<SPartitionLive>(CFileSpec(CFileType("vlli"))));
    Add(std::make_unique<SPartitionSettings>("System", CFileSpec(CFileType("vlsy"))));
}

int CLumbra::BankToCategories(ECategoryIntrumentType type, uint32_t bank,
                              std::vector<SoundLibrary::CategoryID>& categories) const {
    static const std::array<std::vector<SoundLibrary::CategoryID>, 6> kCategoriesOfBank = {{
        {5, 16, 8, 0},
        {6},
        {3, 2, 14, 15},
        {1},
        {4},
        {7},
    }};
    return S_PianoBankToCategories(type, bank, kCategoriesOfBank, categories);
}

int CLumbra::ConvertLocation(const CFileType& type, FileStream::EStreamType streamType, unsigned int,
                             unsigned int bank, unsigned int entry, unsigned int* newBank,
                             unsigned int* newEntry) const {
    if (type != SPartitionPianoV5::S_GetType())
        return 1;
    static constexpr std::array<unsigned int, 7> kBankOfPianoType = {3, 2, 2, 4, 0, 1, 5};
    return S_PlaceByPianoType(streamType, bank, entry, kBankOfPianoType, 3, newBank, newEntry);
}

CLumbra2::CLumbra2(const SCaps& caps) : CProductBase("Vesk Lumbra 2", caps) {
    versionMin = 100;
    versionRecommended = 120;
    versionMax = kVersionOpen;
    backupExt = CFileExtension("vl2b");
    backupDesc = "Vesk Lumbra 2 Backup";

    Add(std::make_unique<SPartitionNative>("Zezud (Native)"));
    auto piano = std::make_unique<SPartitionPianoV5>();
    SPartition& pianoRef = *piano;
    Add(std::move(piano));
    Add(std::make_unique<SPartitionNative>("Zezud Pedal (Native)"));
    Add(std::make_unique<SPartitionPedal>());
    Add(std::make_unique<SPartitionNative>("Samp Lib (Native)"));
    std::unique_ptr<SPartitionSampLib> samples = S_NewSampLibV1OrV2(caps, 117, 222);
    SPartition& samplesRef = *samples;
    Add(std::move(samples));

    auto program = std::make_unique<CPartitionProgramVL2>();
    program->categoryLocked = true;
    program->Add(CBundleInfo("Program Bundle", CFileExtension("vl2pb")),
                 SPartition::SDepInfo{&pianoRef, &samplesRef, 1, 2, "Slot", SPartition::kSlotLetters});
    Add(std::move(program));
    Add(std::make_unique<SPartitionLive>(CFileSpec(CFileType("vl2l"))));
    Add(std::make_unique<SPartitionSettings>("Settings", CFileSpec(CFileType("vl2s"))));
}

EResult CLumbra2::New(const SCaps& caps, std::unique_ptr<CProductBase>& model) {
    return S_NewByOsVersion(caps, {S_Variant<CLumbra2>()}, model);
}

int CLumbra2::BankToCategories(ECategoryIntrumentType type, uint32_t bank,
                               std::vector<SoundLibrary::CategoryID>& categories) const {
    return S_SixPianoBanksToCategories(type, bank, categories);
}

int CLumbra2::SetModel(uint16_t model) {
    switch (model) {
    case 0:
    case 1:
        keyboardLoKey = 28;
        keyboardHiKey = 100;
        return 0;
    case 3:
        keyboardLoKey = 21;
        keyboardHiKey = 108;
        return 0;
    default:
        return 5;
    }
}

int CLumbra2::ConvertLocation(const CFileType& type, FileStream::EStreamType streamType, unsigned int,
                              unsigned int bank, unsigned int entry, unsigned int* newBank,
                              unsigned int* newEntry) const {
    if (type != SPartitionPianoV5::S_GetType())
        return 1;
    static constexpr std::array<unsigned int, 7> kBankOfPianoType = {0, 2, 3, 4, 0, 1, 5};
    return S_PlaceByPianoType(streamType, bank, entry, kBankOfPianoType, 3, newBank, newEntry);
}

} // namespace Quarn::Product
