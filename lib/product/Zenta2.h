#pragma once

#include "lib/codec/Category.h"
#include "lib/foundation/filestream/VeskFileInput.h"
#include "lib/product/PartitionKinds.h"
#include "lib/product/Product.h"

namespace Quarn::Product {

// How the Zenta 2 sample library is laid out: layout 0 has a transient partition and no
// reserved banks; layouts 1 (24 banks) and 2 (26 banks) reserve each bank for one sample
// category.
enum ESampLibLayout : uint32_t { kSampLibLayout0 = 0, kSampLibLayout1 = 1, kSampLibLayout2 = 2 };

// The layout of a unit of the OS version and build.
ESampLibLayout S_GetSampLibLayout(uint32_t osVersion, uint32_t build);

// The bank of a sample category in the layout: the first bank of the main category whose
// sub-category matches (-1 takes the first bank of the main category), else the first bank
// of the undefined main category.
uint32_t S_GetBank(Dufa::VeskSmp::EMainCat main, int sub, ESampLibLayout layout);

// The layout of an unzipped backup from the product version and build in its "meta.xml";
// 3, with the reason in the text, when the file is missing or not a backup description.
uint32_t S_GetArchiveSampLibLayout(const FileSystem::CFolder& folder, wxString& text);

// Programs shown as bank and program, five to a bank ("1:1" .. "1:5", "2:1").
struct CPartitionProgramVZ2 : SPartitionUserE2P {
    CPartitionProgramVZ2();
    wxString FormatEntry(uint32_t entry) const override;
};

// The Vesk Zenta 2 synthesizer. Samples coming to a sample library with reserved banks go
// to the bank of their category, and a backup of another bank layout is refused.
class CZenta2 : public CProductBase, public FileStream::IConvert {
public:
    static constexpr uint32_t kId = 44;

    explicit CZenta2(const SCaps& caps);

    ESampLibLayout GetSampLibLayout() const { return m_layout; }

    int BankToCategories(ECategoryIntrumentType type, uint32_t bank,
                         std::vector<SoundLibrary::CategoryID>& categories) const override;
    bool IsOrganizeUniqueNamesEnabled() const override { return true; }
    bool IsFileCacheSupported() const override { return true; }
    bool IsSampleEditor3Supported() const override { return true; }
    bool IsTranscode(const FileSystem::CFile& localFile) const override;
    const FileStream::IConvert* GetLocationConverter() const override { return this; }

    int ConvertLocation(const FileSystem::CFileType& type, FileStream::EStreamType streamType,
                        unsigned int category, unsigned int bank, unsigned int entry, unsigned int* newBank,
                        unsigned int* newEntry) const override;

protected:
    int OnArchivePostUnZip(EArchive kind, const FileSystem::CFolder& folder,
                           uint32_t contentVersion) override;

private:
    SPartitionSampLibV3* m_sampLib = nullptr;
    ESampLibLayout m_layout;
};

} // namespace Quarn::Product
