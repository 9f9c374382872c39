#pragma once

#include "lib/foundation/filestream/VeskFileInput.h"
#include "lib/product/PartitionKinds.h"
#include "lib/product/Product.h"

namespace Quarn::Product {

// Programs shown as bank and program, five programs to a bank, the bank counted from 0
// ("01" .. "05", "11").
struct CPartitionProgramVL3 : SPartitionUserE2P {
    CPartitionProgramVL3();
    wxString FormatEntry(uint32_t entry) const override;
};

// The Vesk Lumbra 3: pianos with pedal noises, a second-generation sample library whose
// categories may be set, and programs on both.
class CLumbra3 : public CProductBase, public FileStream::IConvert {
public:
    static constexpr uint32_t kId = 40;

    explicit CLumbra3(const SCaps& caps);

    int BankToCategories(ECategoryIntrumentType type, uint32_t bank,
                         std::vector<SoundLibrary::CategoryID>& categories) const override;
    void AddExtraCategories(SoundLibrary::CategoryID category,
                            std::vector<SoundLibrary::CategoryID>& categories) const override;
    bool IsSampleEditor3Supported() const override { return true; }
    bool ContentVersion_IsSupported(uint32_t contentVersion) const override { return contentVersion < 2; }
    const FileStream::IConvert* GetLocationConverter() const override { return this; }
    int ConvertLocation(const FileSystem::CFileType& type, FileStream::EStreamType streamType,
                        unsigned int category, unsigned int bank, unsigned int entry, unsigned int* newBank,
                        unsigned int* newEntry) const override;
};

} // namespace Quarn::Product
