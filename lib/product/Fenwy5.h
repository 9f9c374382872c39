#pragma once

#include "lib/foundation/filestream/VeskFileInput.h"
#include "lib/product/PartitionKinds.h"
#include "lib/product/Product.h"

namespace Quarn::Product {

// Samples numbered 1 to 99, then by a letter and a digit (A0 .. Z9).
struct SPartitionSampLibFenwy5_V2 : SPartitionSampLibV2 {
    wxString FormatEntry(uint32_t entry) const override;
};

// The Vesk Fenwy 5: pianos, a second-generation sample library, programs on both, and
// set lists of four programs once the instrument's protocol can bundle them.
class CFenwy5 : public CProductBase, public FileStream::IConvert {
public:
    static constexpr uint32_t kId = 39;

    explicit CFenwy5(const SCaps& caps);

    int BankToCategories(ECategoryIntrumentType type, uint32_t bank,
                         std::vector<SoundLibrary::CategoryID>& categories) const override;
    void AddExtraCategories(SoundLibrary::CategoryID category,
                            std::vector<SoundLibrary::CategoryID>& categories) const override;
    bool IsOrganizeUniqueNamesEnabled() const override { return true; }
    bool IsSampleEditor3Supported() const override { return true; }
    int SetModel(uint16_t model) override;
    const FileStream::IConvert* GetLocationConverter() const override { return this; }
    bool ContentVersion_IsSupported(uint32_t contentVersion) const override { return contentVersion < 2; }
    const SSetListInfo& GetSetListInfo() const override;

    int ConvertLocation(const FileSystem::CFileType& type, FileStream::EStreamType streamType,
                        unsigned int category, unsigned int bank, unsigned int entry, unsigned int* newBank,
                        unsigned int* newEntry) const override {
        return S_ConvertPianoLocation(type, streamType, bank, entry, newBank, newEntry);
    }

    // A piano file in a container goes to the piano bank of its piano type (passed as the
    // bank); nothing else is moved.
    static int S_ConvertPianoLocation(const FileSystem::CFileType& type, FileStream::EStreamType streamType,
                                      unsigned int bank, unsigned int entry, unsigned int* newBank,
                                      unsigned int* newEntry);

protected:
    // A backup's set-list folders take the names the instrument expects; the content
    // version of neither backups nor bundles is examined.
    int OnArchivePostUnZip(EArchive kind, const FileSystem::CFolder& folder,
                           uint32_t contentVersion) override;
};

} // namespace Quarn::Product
