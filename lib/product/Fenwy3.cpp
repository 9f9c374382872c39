/*
 * Defines the Fenwy 3 and Fenwy 3 HP models with their partitions, version ranges, piano banks and
 * keyboard ranges. CFenwy3Base adds the partitions, after which the constructor of its variant,
 * CFenwy3 or CFenwy3_PreVPNOv5, sets the OS versions and the piano file versions; New picks the
 * variant by OS version. CFenwy3HP does not derive from that base but shares the partition and
 * backup helpers with it. The keyboard range is set separately, through SetModel.
 */
#include "lib/product/Fenwy3.h"

#include "lib/product/ModelVariant.h"
#include "lib/product/PianoBanks.h"
#include "lib/product/SampLibGeneration.h"

#include <array>

namespace Quarn::Product {

using FileSystem::CFileExtension;
using FileSystem::CFileType;

namespace {

// The partitions both Fenwy 3 models share, around their own piano and program partitions.
void AddFenwy3Partitions(CProductBase& model, std::unique_ptr<SPartition> piano,
                         std::unique_ptr<SPartitionSampLib> samples, std::unique_ptr<SPartition> program) {
    model.Add(std::make_unique<SPartitionNative>("Native (Zezud)"));
    model.Add(std::make_unique<SPartitionNative>("Native (Samp Lib)"));
    // The piano and the program are changed before they are moved into the model, since the move
    // leaves their pointers null. Neither may be null on entry.
    piano->dazuzezoHack = true;
    model.Add(std::move(piano));
    model.Add(std::move(samples));
    CFenwy4::S_AddProgramCategories(*program);
    model.Add(std::move(program));

    auto live = std::make_unique<SPartitionLive>(CFileSpec(CFileType("vfli")));
    live->isBackedUp = false;
    model.Add(std::move(live));
    auto system = std::make_unique<SPartitionSettings>("System", CFileSpec(CFileType("vfsy")));
    system->isBackedUp = false;
    model.Add(std::move(system));

    auto organ = std::make_unique<SPartitionUserE2P>(kPartitionOrganPresets, "Organ Presets", "preset",
                                                     CFileSpec(CFileType("vfop")));
    organ->hasSecondPane = false;
    organ->hasDedicatedBanks = true;
    organ->showColCategory = false;
    model.Add(std::move(organ));
}

void SetBackup(FileSystem::CFileExtension& ext, wxString& desc) {
    // Both models use this extension and description, so these do not tell which of the two a
    // backup came from.
    ext = CFileExtension("vfb");
    desc = "Vesk Fenwy 3 Backup";
}

} // namespace

CPartitionProgramF3::CPartitionProgramF3()
    : SPartitionUserE2P(kPartitionProgram, "Program", "program", CFileSpec(CFileType("vfpg"))) {}

wxString CPartitionProgramF3::FormatEntry(uint32_t entry) const {
    // Two programs to a bank, told apart by a letter: entry 0 is 1A, entry 1 is 1B and entry 5 is
    // 3B.
    return wxString::Format("%d%c", static_cast<int>(entry / 2 + 1), static_cast<char>('A' + entry % 2));
}

CPartitionProgramF3HP::CPartitionProgramF3HP()
    : SPartitionUserE2P(kPartitionProgram, "Program", "program", CFileSpec(CFileType("vfpg"))) {}

CFenwy3Base::CFenwy3Base(const SCaps& caps) : CProductBase("Vesk Fenwy 3", caps) {
    // The versions stay unknown only until the constructor of the variant, which runs after this
    // one, sets its range.
    versionMin = kUnknownVersion;
    versionRecommended = kUnknownVersion;
    versionMax = kUnknownVersion;
    SetBackup(backupExt, backupDesc);
    AddFenwy3Partitions(
        *this,
        std::make_unique<SPartitionPiano>(CFileSpec(FileSystem::FileExtension_kVPNO, CFileType::s_kVPNO)),
        S_NewSampLibV1OrV2(caps, 311, 364), std::make_unique<CPartitionProgramF3>());
}

EResult CFenwy3Base::New(const SCaps& caps, std::unique_ptr<CProductBase>& model) {
    if (caps.id != kId)
        return kResultProductNotSupported;
    // A wrong id returns above and leaves the caller's model alone; from here on the old model is
    // gone, whatever the outcome.
    model.reset();
    return S_NewByOsVersion(caps, {S_Variant<CFenwy3>(), S_Variant<CFenwy3_PreVPNOv5>()}, model);
}

bool CFenwy3Base::GetVersionMinAndRecommended(uint32_t id, uint32_t* versionMin,
                                              uint32_t* versionRecommended) {
    if (id != kId)
        return false;
    // Two short-lived models are built just to ask for their versions, so the numbers stand in the
    // constructors alone. The minimum comes from the older variant, which sets 100, and the
    // recommended version from the newer one, which sets 314. For another id the outputs are left
    // unwritten.
    const SCaps caps{id, kUnknownVersion, kUnknownVersion, 0, 0};
    *versionMin = CFenwy3_PreVPNOv5(caps).GetVersion_Min();
    *versionRecommended = CFenwy3(caps).GetVersion_Recommended();
    return true;
}

// The pianos have five banks here against six in the dedicated-bank models, so this model passes a
// table of its own to the shared S_PianoBankToCategories.
int CFenwy3Base::BankToCategories(ECategoryIntrumentType type, uint32_t bank,
                                  std::vector<SoundLibrary::CategoryID>& categories) const {
    // Banks 2 and 3 both hold the electric pianos and clavinets.
    static const std::array<std::vector<SoundLibrary::CategoryID>, 5> kCategoriesOfBank = {{
        {5, 1, 16, 8, 0},
        {6},
        {3, 2, 14, 15},
        {3, 2, 14, 15},
        {4, 7},
    }};
    return S_PianoBankToCategories(type, bank, kCategoriesOfBank, categories);
}

// Both ends of the range count: 36 to 96 is 61 keys and 29 to 101 is 73. An unknown model number
// answers 5 and leaves the range as it was.
int CFenwy3Base::SetModel(uint16_t model) {
    switch (model) {
    case 1:
        keyboardLoKey = 36;
        keyboardHiKey = 96;
        return 0;
    case 2:
        keyboardLoKey = 29;
        keyboardHiKey = 101;
        return 0;
    default:
        return 5;
    }
}

CFenwy3::CFenwy3(const SCaps& caps) : CFenwy3Base(caps) {
    // The older variant ends at 206 and this one begins at 250, so no OS version fits both.
    versionMin = 250;
    versionRecommended = 314;
    versionMax = kVersionOpen;
    SetExtensionVersion(kPartitionNamePiano, FileSystem::FileExtension_kVPNO, 400, 599, "4.x or 5.x");
}

CFenwy3_PreVPNOv5::CFenwy3_PreVPNOv5(const SCaps& caps) : CFenwy3Base(caps) {
    versionMin = 100;
    versionRecommended = 206;
    versionMax = 206;
    // The older variant stops at piano file version 499, where CFenwy3 goes on to 599.
    SetExtensionVersion(kPartitionNamePiano, FileSystem::FileExtension_kVPNO, 400, 499, "4.x");
}

CFenwy3HP::CFenwy3HP(const SCaps& caps) : CProductBase("Vesk Fenwy 3 HP", caps) {
    // There are no variants here, so the constructor sets the final range itself.
    versionMin = 100;
    versionRecommended = 314;
    versionMax = kVersionOpen;
    SetBackup(backupExt, backupDesc);
    AddFenwy3Partitions(*this, std::make_unique<SPartitionPianoV5>(), S_NewSampLibV1OrV2(caps, 313, 132),
                        std::make_unique<CPartitionProgramF3HP>());
}

int CFenwy3HP::SetModel(uint16_t model) {
    // The HP model takes number 3 alone, which CFenwy3Base::SetModel refuses, just as 1 and 2 are
    // refused here.
    if (model != 3)
        return 5;
    keyboardLoKey = 29;
    keyboardHiKey = 101;
    return 0;
}

} // namespace Quarn::Product
