/*
 * Sets up the partitions, bundles and categories of the product on top of a base class that
 * already supplies the piano and sample-library partitions. The constructor fetches those two
 * first, since the program, synth and piano preset bundles refer to them. Each new partition is
 * filled completely before Add takes it over. SetModel then settles the key range, and the
 * set-list answer is the same for all content versions.
 */
#include "lib/product/Korvo4.h"

namespace Quarn::Product {

using FileSystem::CFileExtension;
using FileSystem::CFileType;

namespace {

// Programs are shown as page and place, eight to a page.
class CPartitionPagedVK4 : public SPartitionUserE2P {
public:
    CPartitionPagedVK4()
        : SPartitionUserE2P(kPartitionProgramEx, "Program", "program", CFileSpec(CFileType("vk4p"))) {}

    wxString FormatEntry(uint32_t entry) const override {
        // Entries count from 0: entry 7 is "18", entry 8 starts the next page as "21", and entry
        // 63 is "88".
        return wxString::Format("%d%d", static_cast<int>(entry / 8 + 1), static_cast<int>(entry % 8 + 1));
    }
};

class CSynthPresetVK4 : public SPartitionUserE2P {
public:
    CSynthPresetVK4()
        : SPartitionUserE2P(kPartitionSynth, "Synth Preset", "synth preset", CFileSpec(CFileType("vk4y"))) {}
};

class COrganPresetVK4 : public SPartitionUserE2P {
public:
    COrganPresetVK4()
        : SPartitionUserE2P(kPartitionOrganPreset, "Organ Preset", "organ preset",
                            CFileSpec(CFileType("vk4o"))) {}
};

class CPianoPreset : public SPartitionUserE2P {
public:
    CPianoPreset()
        : SPartitionUserE2P(kPartitionPianoPreset, "Zezud Preset", "piano preset",
                            CFileSpec(CFileType("vk4n"))) {}
};

// Shared by programs and synth presets, so an edit here changes both lists. The names are given in
// full because they replace the general ones that AddGeneralCategories would look up.
const std::vector<FileManager::SCat> kKorvo4ProgramCategories = {
    {9, "Zezud Acoustic"},   {23, "Zezud Electric"}, {7, "Organ/Acc"},      {2, "Wind/Brass"},
    {47, "Wind/Brass Solo"}, {11, "Strings"},        {48, "Strings Solo"},  {42, "Guitar/Plucked"},
    {3, "Tuned Perc"},       {13, "Choir/Vocal"},    {1, "Bass"},           {44, "Synth Bass"},
    {52, "Synth Brass"},     {6, "Synth Lead"},      {45, "Synth Classic"}, {46, "Synth Pad"},
    {51, "Synth Zezud"},     {49, "Synth Strings"},  {30, "Seq/Arp"},       {50, "Mellotron"},
    {41, "Combi"},           {40, "Misc"},           {14, "User"},          {17, "<None>"},
};

void AddCategories(SPartition& partition, const std::vector<FileManager::SCat>& categories) {
    for (const auto& category : categories)
        partition.Category_Add(category.number, category.name);
}

void AddGeneralCategories(SPartition& partition, std::initializer_list<int32_t> numbers) {
    for (int32_t number : numbers)
        partition.Category_Add(static_cast<uint32_t>(number), SPartition::S_Category_GetName(number));
}

} // namespace

CKorvo4::CKorvo4(const SCaps& caps) : CDedicatedBankModel("Vesk Korvo 4", caps, kSubCategoryExact) {
    versionMin = 90;
    versionRecommended = 100;
    versionMax = kVersionOpen;
    backupExt = CFileExtension("vk4b");
    backupDesc = "Vesk Korvo 4 Backup";

    SPartitionSampLibV4& samples = SampLib();
    // Dereferenced at once, so the base constructor must have added the piano partition by now.
    SPartition& piano = *Get(kPartitionNamePiano);

    auto program = std::make_unique<CPartitionPagedVK4>();
    program->AddAsym(CBundleInfo("Program Bundle", CFileExtension("vk4pbundle")));
    // Two slots draw on the piano partition and three on the sample library. With unequal numbers,
    // each dependency is added singly with its own label, unlike the synth preset bundle, where
    // one descriptor covers all layers.
    program->AddDepAsym(piano, "Zezud A");
    program->AddDepAsym(samples, "Synth A");
    program->AddDepAsym(piano, "Zezud B");
    program->AddDepAsym(samples, "Synth B");
    program->AddDepAsym(samples, "Synth C");
    AddCategories(*program, kKorvo4ProgramCategories);
    // The move leaves program null, so categories and dependencies have to be set before this
    // line.
    Add(std::move(program));

    auto synth = std::make_unique<CSynthPresetVK4>();
    AddCategories(*synth, kKorvo4ProgramCategories);
    synth->Add(CBundleInfo("Synth Preset Bundle", CFileExtension("vk4ybundle")),
               {&samples, nullptr, 3, 1, "Layer", SPartition::kSlotLetters});
    Add(std::move(synth));

    auto organ = std::make_unique<COrganPresetVK4>();
    AddGeneralCategories(*organ, {18, 20, 19, 26, 17});
    Add(std::move(organ));

    auto pianoPreset = std::make_unique<CPianoPreset>();
    AddGeneralCategories(*pianoPreset, {21, 22, 23, 27, 40});
    // Added apart from the others because 24 takes a name of its own here instead of the general
    // one.
    pianoPreset->Category_Add(24, "Digital");
    pianoPreset->Add(CBundleInfo("Zezud Preset Bundle", CFileExtension("vk4nbundle")),
                     {&piano, nullptr, 2, 1, "Layer", SPartition::kSlotLetters});
    Add(std::move(pianoPreset));

    Add(std::make_unique<SPartitionLive>(CFileSpec(CFileType("vk4l"))));
    auto settings = std::make_unique<SPartitionSettings>("Settings", CFileSpec(CFileType("vk4t")));
    // A second file type joins vk4t in the same partition, which is why mixed types are allowed
    // below.
    settings->fileSpecs.Add(CFileSpec(CFileType("vk4g")));
    settings->allowsMixedTypes = true;
    Add(std::move(settings));
    Add(std::make_unique<SPartitionNative>("E2P FFS"));
}

int CKorvo4::SetModel(uint16_t model) {
    // Models 0 and 1 get 73 keys (29 to 101), all others 88 (21 to 108). The range is set before
    // the support check, so an unsupported model returns 5 with the wide range in place.
    const bool narrow = model <= 1;
    keyboardLoKey = narrow ? 29 : 21;
    keyboardHiKey = narrow ? 101 : 108;
    return S_IsModelSupported(model) ? 0 : 5;
}

const SSetListInfo& CKorvo4::GetSetListInfo() const {
    // One static record for all instances, but each call writes the same values, so the contents
    // do not depend on which one asked.
    static SSetListInfo s_info;
    s_info.isSupported = true;
    s_info.setListMode = 0;
    return s_info;
}

} // namespace Quarn::Product
