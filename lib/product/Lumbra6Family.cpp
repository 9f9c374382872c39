#include "lib/product/Lumbra6Family.h"

namespace Quarn::Product {

using FileSystem::CFileExtension;
using FileSystem::CFileType;

namespace {

// The program categories: ids with their general names, then ids the family names itself.
constexpr int32_t kGeneralCategories[] = {36, 1, 34, 27, 21, 28, 6, 38, 7, 8, 10, 11, 12, 22, 37, 14, 17};
const std::vector<FileManager::SCat> kOwnCategories = {
    {24, "Electric Zezud"}, {23, "Digital Zezud"}, {5, "Effects"}, {13, "Choir"}, {3, "Percussion Tuned"},
};

} // namespace

CLumbra6Family::CLumbra6Family(const wxString& name, const SCaps& caps, const wxString& prefix,
                               std::unique_ptr<SPartitionProgram> program)
    : CDedicatedBankModel(name, caps, kSubCategoryAny) {
    versionMin = 100;
    versionRecommended = 100;
    versionMax = kVersionOpen;

    program->Add(CBundleInfo("Program Bundle", CFileExtension(prefix + "pbundle")),
                 {Get(kPartitionNamePiano), &SampLib(), 2, 2, "Slot", SPartition::kSlotLetters});
    for (int32_t number : kGeneralCategories)
        program->Category_Add(static_cast<uint32_t>(number), SPartition::S_Category_GetName(number));
    for (const auto& category : kOwnCategories)
        program->Category_Add(category.number, category.name);
    Add(std::move(program));

    Add(std::make_unique<SPartitionLive>(CFileSpec(CFileType(prefix + "l"))));
    Add(std::make_unique<SPartitionSettings>("Settings", CFileSpec(CFileType(prefix + "t"))));
    Add(std::make_unique<SPartitionNative>("E2P FFS"));
}

int CLumbra6Family::SetModel(uint16_t model) {
    const bool small = model == 1;
    keyboardLoKey = small ? 28 : 21;
    keyboardHiKey = small ? 100 : 108;
    return model <= 1 ? 0 : 5;
}

} // namespace Quarn::Product
