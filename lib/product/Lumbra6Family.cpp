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
    : CProductBase(name, caps) {
    versionMin = 100;
    versionRecommended = 100;
    versionMax = kVersionOpen;

    SPartitionSampLibV4& samples = AddDedicatedSoundPartitions(*this);
    m_sampLib = &samples;

    program->Add(CBundleInfo("Program Bundle", CFileExtension(prefix + "pbundle")),
                 {Get(kPartitionNamePiano), &samples, 2, 2, "Slot", SPartition::kSlotLetters});
    for (int32_t number : kGeneralCategories)
        program->Category_Add(static_cast<uint32_t>(number), SPartition::S_Category_GetName(number));
    for (const auto& category : kOwnCategories)
        program->Category_Add(category.number, category.name);
    Add(std::move(program));

    Add(std::make_unique<SPartitionLive>(CFileSpec(CFileType(prefix + "l"))));
    Add(std::make_unique<SPartitionSettings>("Settings", CFileSpec(CFileType(prefix + "t"))));
    Add(std::make_unique<SPartitionNative>("E2P FFS"));
}

int CLumbra6Family::BankToCategories(ECategoryIntrumentType type, uint32_t bank,
                                     std::vector<SoundLibrary::CategoryID>& categories) const {
    return DedicatedBankToCategories(type, bank, categories);
}

bool CLumbra6Family::IsTranscode(const FileSystem::CFile& localFile) const {
    return IsTranscodeByCodec(*m_sampLib, localFile);
}

int CLumbra6Family::SetModel(uint16_t model) {
    const bool small = model == 1;
    keyboardLoKey = small ? 28 : 21;
    keyboardHiKey = small ? 100 : 108;
    return model <= 1 ? 0 : 5;
}

int CLumbra6Family::ConvertLocation(const FileSystem::CFileType& type, FileStream::EStreamType streamType,
                                    unsigned int category, unsigned int bank, unsigned int entry,
                                    unsigned int* newBank, unsigned int* newEntry) const {
    return ConvertDedicatedLocation(type, streamType, category, bank, entry, newBank, newEntry,
                                    kSubCategoryAny);
}

} // namespace Quarn::Product
