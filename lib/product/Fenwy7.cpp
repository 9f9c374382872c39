#include "lib/product/Fenwy7.h"

#include "lib/product/Keyboard.h"

namespace Quarn::Product {

using FileSystem::CFileExtension;
using FileSystem::CFileType;

namespace {

const std::vector<FileManager::SCat> kFenwy7ProgramCategories = {
    {9, "Zezud Acoustic"},
    {23, "Zezud Electric"},
    {7, "Organ/Acc"},
    {2, "Wind/Brass"},
    {47, "Wind/Brass Solo"},
    {11, "Strings"},
    {48, "Strings Solo"},
    {42, "Guitar/Plucked"},
    {3, "Tuned Perc"},
    {13, "Choir/Vocal"},
    {1, "Bass"},
    {44, "Synth Bass"},
    {52, "Synth Brass"},
    {6, "Synth Lead"},
    {45, "Synth Classic"},
    {46, "Synth Pad"},
    {51, "Synth Zezud"},
    {49, "Synth Strings"},
    {50, "Mellotron"},
    {41, "Combi"},
    {40, "Misc"},
    {14, "User"},
    {17, "<None>"},
};

constexpr SKeyboard kFenwy7Keyboards[] = {{36, 96}, {28, 100}, {21, 108}};

void HideDateCategoryAndVersion(SPartition& partition) {
    partition.showColDate = false;
    partition.showColCategory = false;
    partition.showColVersion = false;
}

} // namespace

wxString SPartitionProgramVF7::FormatEntry(uint32_t entry) const {
    return wxString::Format("%d%d", static_cast<int>(entry / 5 + 1), static_cast<int>(entry % 5 + 1));
}

CFenwy7::CFenwy7(const SCaps& caps) : CDedicatedBankModel("Vesk Fenwy 7", caps, kSubCategoryAny) {
    versionMin = 100;
    versionRecommended = 100;
    versionMax = kVersionOpen;
    backupExt = CFileExtension("vf7b");
    backupDesc = "Vesk Fenwy 7 Backup";

    auto program = std::make_unique<SPartitionProgramVF7>(CFileSpec(CFileType("vf7p")));
    program->Add(CBundleInfo("Program Bundle", CFileExtension("vf7pbundle")),
                 {Get(kPartitionNamePiano), &SampLib(), 2, 2, "Slot", SPartition::kSlotLetters});
    for (const auto& category : kFenwy7ProgramCategories)
        program->Category_Add(category.number, category.name);
    SPartition& programs = *program;
    Add(std::move(program));

    Add(std::make_unique<SPartitionLive>(CFileSpec(CFileType("vf7l"))));

    auto song =
        std::make_unique<SPartitionUserE2P>(kPartitionSong, "Song", "song", CFileSpec(CFileType("vf7s")));
    song->Add(CBundleInfo("Song Bundle", CFileExtension("vf7sbundle")),
              {&programs, nullptr, 5, 1, "Program", SPartition::kSlotNumbers});
    song->showColCategory = false;
    Add(std::move(song));

    Add(std::make_unique<SPartitionSettings>("Settings", CFileSpec(CFileType("vf7t"))));
    Add(std::make_unique<SPartitionNative>("E2P FFS"));

    auto songMode = std::make_unique<SPartitionNative>("Song Mode");
    HideDateCategoryAndVersion(*songMode);
    Add(std::move(songMode));

    auto synth = std::make_unique<SPartitionUserE2P>(kPartitionNative, "Synth Preset", "synth preset",
                                                     CFileSpec(CFileType("vf7r")));
    synth->Add(CBundleInfo("Synth Preset Bundle", CFileExtension("vf7rbundle")),
               SPartition::SDepInfo::s_noDep);
    HideDateCategoryAndVersion(*synth);
    synth->isBackedUp = false;
    Add(std::move(synth));
}

int CFenwy7::SetModel(uint16_t model) {
    const bool known = model < std::size(kFenwy7Keyboards);
    const SKeyboard& keyboard = known ? kFenwy7Keyboards[model] : kFenwy7Keyboards[2];
    keyboardLoKey = keyboard.loKey;
    keyboardHiKey = keyboard.hiKey;
    return known ? 0 : 5;
}

const SSetListInfo& CFenwy7::GetSetListInfo() const {
    static SSetListInfo s_info;
    s_info.isSupported = true;
    s_info.setListMode = ContentVersion_Get() < 4 ? 1 : 0;
    return s_info;
}

} // namespace Quarn::Product
