#pragma once

#include "lib/product/ProductBase.h"

namespace Quarn::Product {

// The Vesk Zenta synthesizer: a sample library that also takes its own instrument
// samples, a read-only wave partition and a hidden RAM file system. Backups of older
// OS versions are brought to the current folder and file names on restore.
class CZenta : public CProductBase {
public:
    static constexpr uint32_t kId = 5;

    explicit CZenta(const SCaps& caps);

    void AddExtraCategories(SoundLibrary::CategoryID category,
                            std::vector<SoundLibrary::CategoryID>& categories) const override {
        categories.push_back(0xFFFFFFFF);
    }
    bool IsSampleEditor3Supported() const override { return true; }

protected:
    int OnArchivePostUnZip(EArchive kind, const FileSystem::CFolder& folder,
                           uint32_t contentVersion) override;
};

} // namespace Quarn::Product
