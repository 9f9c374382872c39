#pragma once

#include "lib/foundation/filestream/VeskFileInput.h"
#include "lib/product/PartitionKinds.h"
#include "lib/product/Product.h"

namespace Quarn::Product {

// Programs shown as bank and program, four programs to a bank ("01:1" .. "01:4", "02:1").
struct CPartitionProgramF4 : SPartitionUserE2P {
    CPartitionProgramF4();
    wxString FormatEntry(uint32_t entry) const override { return S_FormatEntry(entry); }

    static wxString S_FormatEntry(uint32_t entry);
};

// The Vesk Fenwy 4 in its 4D (sub-model 1), 4SW and HP variants; the older Fenwy models
// share its piano banks and program categories.
class CFenwy4 : public CProductBase, public FileStream::IConvert {
public:
    static constexpr uint32_t kId = 35;

    explicit CFenwy4(const SCaps& caps);

    // Models only the three known sub-models.
    static EResult New(const SCaps& caps, std::unique_ptr<CProductBase>& model);

    int BankToCategories(ECategoryIntrumentType type, uint32_t bank,
                         std::vector<SoundLibrary::CategoryID>& categories) const override {
        return S_BankToCategories(type, bank, categories);
    }
    bool IsSampleEditor3Supported() const override { return true; }
    int SetModel(uint16_t model) override;
    const FileStream::IConvert* GetLocationConverter() const override { return this; }
    int ConvertLocation(const FileSystem::CFileType& type, FileStream::EStreamType streamType,
                        unsigned int category, unsigned int bank, unsigned int entry, unsigned int* newBank,
                        unsigned int* newEntry) const override {
        return S_ConvertPianoLocation(type, streamType, bank, entry, newBank, newEntry);
    }

    // A piano file in a container goes to the piano bank of its piano type (passed as the bank).
    static int S_ConvertPianoLocation(const FileSystem::CFileType& type, FileStream::EStreamType streamType,
                                      unsigned int bank, unsigned int entry, unsigned int* newBank,
                                      unsigned int* newEntry);
    static int S_BankToCategories(ECategoryIntrumentType type, uint32_t bank,
                                  std::vector<SoundLibrary::CategoryID>& categories);
    static void S_AddProgramCategories(SPartition& program);
};

} // namespace Quarn::Product
