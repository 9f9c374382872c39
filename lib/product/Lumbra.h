#pragma once

#include "lib/foundation/filestream/VeskFileInput.h"
#include "lib/product/PartitionKinds.h"
#include "lib/product/Product.h"

namespace Quarn::Product {

// Programs shown as bank and program, five programs to a bank.
struct CPartitionProgramVL2 : SPartitionUserE2P {
    CPartitionProgramVL2();
    wxString FormatEntry(uint32_t entry) const override;
};

// The first Vesk Lumbra: pianos and programs, no sample library and no bundles.
class CLumbra : public CProductBase, public FileStream::IConvert {
public:
    static constexpr uint32_t kId = 32;

    explicit CLumbra(const SCaps& caps);

    int BankToCategories(ECategoryIntrumentType type, uint32_t bank,
                         std::vector<SoundLibrary::CategoryID>& categories) const override;
    const FileStream::IConvert* GetLocationConverter() const override { return this; }
    int ConvertLocation(const FileSystem::CFileType& type, FileStream::EStreamType streamType,
                        unsigned int category, unsigned int bank, unsigned int entry, unsigned int* newBank,
                        unsigned int* newEntry) const override;
};

// The Vesk Lumbra 2: adds pedal noises, the sample library and program bundles.
class CLumbra2 : public CProductBase, public FileStream::IConvert {
public:
    static constexpr uint32_t kId = 34;

    explicit CLumbra2(const SCaps& caps);

    // 0 with the model when the unit's OS version reaches its minimum, else 2.
    static EResult New(const SCaps& caps, std::unique_ptr<CProductBase>& model);

    int BankToCategories(ECategoryIntrumentType type, uint32_t bank,
                         std::vector<SoundLibrary::CategoryID>& categories) const override;
    bool IsSampleEditor3Supported() const override { return true; }
    int SetModel(uint16_t model) override;
    const FileStream::IConvert* GetLocationConverter() const override { return this; }
    int ConvertLocation(const FileSystem::CFileType& type, FileStream::EStreamType streamType,
                        unsigned int category, unsigned int bank, unsigned int entry, unsigned int* newBank,
                        unsigned int* newEntry) const override;
};

} // namespace Quarn::Product
