#include "lib/product/Lumbra3.h"

#include "lib/product/Fenwy5.h"
#include "lib/product/Korvo3.h"
#include "lib/product/PianoBanks.h"
#include "lib/product/PianoGeneration.h"
#include "lib/product/SynthCategories.h"

namespace Quarn::Product {

using FileSystem::CFileExtension;
using FileSystem::CFileType;

namespace {

constexpr uint32_t kLumbra3ProgramsPerBank = 5;
constexpr uint32_t kLumbra3PianoV6Os = 123;

} // namespace

CPartitionProgramVL3::CPartitionProgramVL3()
    : SPartitionUserE2P(kPartitionProgram, "Program", "program", CFileSpec(CFileType("vl3p"))) {}

wxString CPartitionProgramVL3::FormatEntry(uint32_t entry) const {
    return wxString::Format("%1d%d", static_cast<int>(entry / kLumbra3ProgramsPerBank),
                            static_cast<int>(entry % kLumbra3ProgramsPerBank + 1));
}

CLumbra3::CLumbra3(const SCaps& caps) : CProductBase("Vesk Lumbra 3", caps) {
    versionMin = 100;
    versionRecommended = 122;
    versionMax = kVersionOpen;
    backupExt = CFileExtension("vl3b");
    backupDesc = "Vesk Lumbra 3 Backup";

    Add(std::make_unique<SPartitionNative>("Zezud (Native)"));
    std::unique_ptr<SPartitionPianoV5> piano = S_NewPianoV5OrV6(caps, kLumbra3PianoV6Os);
    SPartition& pianoRef = *piano;
    Add(std::move(piano));
    Add(std::make_unique<SPartitionNative>("Zezud Pedal (Native)"));
    Add(std::make_unique<SPartitionPedal>());
    Add(std::make_unique<SPartitionNative>("Samp Lib (Native)"));
    auto samples = std::make_unique<SPartitionSampLibV2>();
    SPartition& samplesRef = *samples;
    Add(std::move(samples));

    auto program = std::make_unique<CPartitionProgramVL3>();
    program->categoryLocked = true;
    program->Add(CBundleInfo("Program Bundle", CFileExtension("vl3pbundle")),
                 {&pianoRef, &samplesRef, 1, 2, "Slot", SPartition::kSlotLetters});
    for (const int32_t number : {21, 22})
        program->Category_Add(static_cast<uint32_t>(number), SPartition::S_Category_GetName(number));
    program->Category_Add(23, "EPiano1");
    program->Category_Add(24, "EPiano2");
    for (const int32_t number : {25, 14, 17})
        program->Category_Add(static_cast<uint32_t>(number), SPartition::S_Category_GetName(number));
    Add(std::move(program));

    Add(std::make_unique<SPartitionLive>(CFileSpec(CFileType("vl3l"))));
    Add(std::make_unique<SPartitionSettings>("Settings", CFileSpec(CFileType("vl3s"))));
}

int CLumbra3::BankToCategories(ECategoryIntrumentType type, uint32_t bank,
                               std::vector<SoundLibrary::CategoryID>& categories) const {
    return S_SixPianoBanksToCategories(type, bank, categories);
}

void CLumbra3::AddExtraCategories(SoundLibrary::CategoryID category,
                                  std::vector<SoundLibrary::CategoryID>& categories) const {
    CKorvo3::MergeWoodWindAndBrass(category, categories);
    MergeSynthCategories(category, categories);
}

int CLumbra3::ConvertLocation(const CFileType& type, FileStream::EStreamType streamType, unsigned int,
                              unsigned int bank, unsigned int entry, unsigned int* newBank,
                              unsigned int* newEntry) const {
    return CFenwy5::S_ConvertPianoLocation(type, streamType, bank, entry, newBank, newEntry);
}

} // namespace Quarn::Product
