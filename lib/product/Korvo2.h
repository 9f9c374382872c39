#pragma once

#include "lib/foundation/filestream/VeskFileInput.h"
#include "lib/product/PartitionKinds.h"
#include "lib/product/Product.h"

namespace Quarn::Product {

// Piano sounds shown as one character: 1 to 9, then letters from A.
struct CPartitionPnoV5 : SPartitionPianoV5 {
    wxString FormatEntry(uint32_t entry) const override;
};

struct CPartitionPnoV6 : SPartitionPianoV6 {
    wxString FormatEntry(uint32_t entry) const override;
};

// Programs shown as page and number, five to a page ("01:1" .. "01:5", "02:1").
struct CPartitionProgramVK2 : SPartitionUserE2P {
    CPartitionProgramVK2();
    wxString FormatEntry(uint32_t entry) const override;
};

// The Vesk Korvo 2 and its EX sub-models. The piano and sample-library kinds follow the
// OS version and build; bundles, dependencies and the program-version check come with
// file-transfer protocol 7. Wurlitzer pianos live in bank 3 with content version 0 and in
// bank 2 from content version 1 on.
class CKorvo2 : public CProductBase, public FileStream::IConvert {
public:
    static constexpr uint32_t kId = 33;

    explicit CKorvo2(const SCaps& caps);

    static bool IsModelEX(uint16_t model) { return model >= 4 && model <= 6; }

    int BankToCategories(ECategoryIntrumentType type, uint32_t bank,
                         std::vector<SoundLibrary::CategoryID>& categories) const override;
    void AddExtraCategories(SoundLibrary::CategoryID category,
                            std::vector<SoundLibrary::CategoryID>& categories) const override;
    bool IsSampleEditor3Supported() const override { return true; }
    int SetModel(uint16_t model) override;
    const FileStream::IConvert* GetLocationConverter() const override { return this; }
    void ContentVersion_Set(uint32_t contentVersion) override;
    bool ContentVersion_IsSupported(uint32_t contentVersion) const override;

    int ConvertLocation(const FileSystem::CFileType& type, FileStream::EStreamType streamType,
                        unsigned int category, unsigned int bank, unsigned int entry, unsigned int* newBank,
                        unsigned int* newEntry) const override;

    // Gives the Wurlitzer pianos among the second electric pianos of an unpacked backup of
    // content version 0 the lowest locations of bank 2 that the first electric pianos leave
    // free. False, with the reason as the archive result, at the first file that cannot be
    // moved; the files before it keep their new locations.
    bool Backup_FixWurlitzerLocations(const FileSystem::CFolder& folder);

protected:
    int OnArchivePostUnZip(EArchive kind, const FileSystem::CFolder& folder,
                           uint32_t contentVersion) override;

private:
    uint32_t m_wurlitzerBank = 2;
};

} // namespace Quarn::Product
