#pragma once

#include "lib/product/DedicatedBanks.h"

namespace Quarn::Product {

// The Vesk Korvo 4: programs of two piano and three synth layers numbered in pages of
// eight, synth, organ and piano presets, and a sample library with a bank per category.
class CKorvo4 : public CProductBase, public FileStream::IConvert {
public:
    explicit CKorvo4(const SCaps& caps);

    int BankToCategories(ECategoryIntrumentType type, uint32_t bank,
                         std::vector<SoundLibrary::CategoryID>& categories) const override;
    bool IsOrganizeUniqueNamesEnabled() const override { return true; }
    bool IsFileCacheSupported() const override { return true; }
    bool IsSampleEditor3Supported() const override { return true; }
    bool IsTranscode(const FileSystem::CFile& localFile) const override;
    int SetModel(uint16_t model) override;
    const FileStream::IConvert* GetLocationConverter() const override { return this; }
    const SSetListInfo& GetSetListInfo() const override;

    int ConvertLocation(const FileSystem::CFileType& type, FileStream::EStreamType streamType,
                        unsigned int category, unsigned int bank, unsigned int entry, unsigned int* newBank,
                        unsigned int* newEntry) const override;

    static const uint32_t* SampleBankCategories() { return s_kSampleBankCategories.data(); }
    static bool S_IsModelSupported(uint16_t model) { return model <= 2; }

private:
    const SPartitionSampLibV4* m_sampLib;
};

} // namespace Quarn::Product
