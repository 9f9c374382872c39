#include "lib/product/Fenwy4.h"

#include "lib/product/BankedPrograms.h"
#include "lib/product/PianoBanks.h"
#include "lib/product/SampLibGeneration.h"

#include <array>

namespace Quarn::Product {

using FileSystem::CFileExtension;
using FileSystem::CFileType;

namespace {

constexpr uint32_t kFenwy4ProgramsPerBank = 4;
constexpr uint32_t kSubModel4D = 1;

} // namespace

CPartitionProgramF4::CPartitionProgramF4()
    : SPartitionUserE2P(kPartitionProgram, "Program", "program", CFileSpec(CFileType("vf4p"))) {}

wxString CPartitionProgramF4::S_FormatEntry(uint32_t entry) {
    return S_FormatBankAndProgram("%02d:%d", entry, kFenwy4ProgramsPerBank);
}

CFenwy4::CFenwy4(const SCaps& caps) : CProductBase("Vesk Fenwy 4", caps) {
    versionMin = 100;
    versionRecommended = 120;
    versionMax = kVersionOpen;
    if (caps.model == kSubModel4D) {
        backupExt = CFileExtension("vf4db");
        backupDesc = "Vesk Fenwy 4D Backup";
    } else {
        backupExt = CFileExtension("vf4b");
        backupDesc = "Vesk Fenwy 4SW/HP Backup";
    }

    Add(std::make_unique<SPartitionNative>("Zezud (Native)"));
    Add(std::make_unique<SPartitionNative>("Samp Lib (Native)"));
    auto piano = std::make_unique<SPartitionPianoV5>();
    auto samples = S_NewSampLibV1OrV2(caps, 119, 204);
    auto program = std::make_unique<CPartitionProgramF4>();
    program->Add(CBundleInfo("Program Bundle", CFileExtension("vf4pb")),
                 SPartition::SDepInfo{piano.get(), samples.get(), 1, 1, "Slot", SPartition::kSlotLetters});
    S_AddProgramCategories(*program);
    Add(std::move(piano));
    Add(std::move(samples));
    Add(std::move(program));
    Add(std::make_unique<SPartitionLive>(CFileSpec(CFileType("vf4l"))));
    Add(std::make_unique<SPartitionSettings>("Settings", CFileSpec(CFileType("vf4s"))));
}

EResult CFenwy4::New(const SCaps& caps, std::unique_ptr<CProductBase>& model) {
    if (caps.model < 1 || caps.model > 3)
        return kResultProductNotSupported;
    model = std::make_unique<CFenwy4>(caps);
    return kResultOk;
}

int CFenwy4::SetModel(uint16_t model) {
    switch (model) {
    case 1:
        keyboardLoKey = 36;
        keyboardHiKey = 96;
        return 0;
    case 2:
    case 3:
        keyboardLoKey = 29;
        keyboardHiKey = 101;
        return 0;
    default:
        return 5;
    }
}

int CFenwy4::S_ConvertPianoLocation(const CFileType& type, FileStream::EStreamType streamType,
                                    unsigned int bank, unsigned int entry, unsigned int* newBank,
                                    unsigned int* newEntry) {
    if (type != SPartitionPianoV5::S_GetType())
        return 1;
    static constexpr std::array<unsigned int, 7> kBankOfPianoType = {0, 2, 3, 4, 0, 1, 4};
    return S_PlaceByPianoType(streamType, bank, entry, kBankOfPianoType, 3, newBank, newEntry);
}

int CFenwy4::S_BankToCategories(ECategoryIntrumentType type, uint32_t bank,
                                std::vector<SoundLibrary::CategoryID>& categories) {
    static const std::array<std::vector<SoundLibrary::CategoryID>, 5> kCategoriesOfBank = {{
        {5, 1, 16, 8, 0},
        {6},
        {3, 2},
        {14, 15},
        {4, 7},
    }};
    return S_PianoBankToCategories(type, bank, kCategoriesOfBank, categories);
}

void CFenwy4::S_AddProgramCategories(SPartition& program) {
    for (const int32_t category : {18, 19, 20, 21, 22})
        program.Category_Add(category, SPartition::S_Category_GetName(category));
    program.Category_Add(23, "EPiano1");
    program.Category_Add(24, "EPiano2");
    for (const int32_t category : {25, 14, 17})
        program.Category_Add(category, SPartition::S_Category_GetName(category));
}

} // namespace Quarn::Product
