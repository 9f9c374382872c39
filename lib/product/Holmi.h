#pragma once

#include "lib/product/DedicatedBanks.h"

namespace Quarn::Product {

// The Vesk Holmi: pianos, a third-generation sample library where samples may go to any
// bank, and programs that use pianos and samples without slots.
class CHolmi : public CProductBase, public FileStream::IConvert {
public:
    explicit CHolmi(const SCaps& caps);

    bool IsOrganizeUniqueNamesEnabled() const override { return true; }
    bool IsFileCacheSupported() const override { return true; }
    bool IsSampleEditor3Supported() const override;
    // Decided by the extension alone; the file is not read.
    bool IsTranscode(const FileSystem::CFile& localFile) const override;
    int SetModel(uint16_t model) override;
    const FileStream::IConvert* GetLocationConverter() const override { return this; }

    // Only piano files are moved.
    int ConvertLocation(const FileSystem::CFileType& type, FileStream::EStreamType streamType,
                        unsigned int category, unsigned int bank, unsigned int entry, unsigned int* newBank,
                        unsigned int* newEntry) const override;

private:
    const SPartitionSampLibV3* m_sampLib;
};

} // namespace Quarn::Product
