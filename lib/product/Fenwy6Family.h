#pragma once

#include "lib/foundation/filestream/VeskFileInput.h"
#include "lib/product/PartitionKinds.h"
#include "lib/product/Product.h"

namespace Quarn::Product {

// The layout the Fenwy 6 and the Lumbra 4 share: pianos with pedal noises, a
// third-generation sample library that takes older samples for transcoding, programs
// on both, live data, settings and the instrument's own file system, with the category
// lists and piano banks of the Korvo 3.
class CFenwy6Family : public CProductBase, public FileStream::IConvert {
public:
    int BankToCategories(ECategoryIntrumentType type, uint32_t bank,
                         std::vector<SoundLibrary::CategoryID>& categories) const override;
    void AddExtraCategories(SoundLibrary::CategoryID category,
                            std::vector<SoundLibrary::CategoryID>& categories) const override;
    bool IsOrganizeUniqueNamesEnabled() const override { return true; }
    bool IsFileCacheSupported() const override { return true; }
    bool IsSampleEditor3Supported() const override;
    // Decided by the extension alone; the file is not read.
    bool IsTranscode(const FileSystem::CFile& localFile) const override;
    const FileStream::IConvert* GetLocationConverter() const override { return this; }

    // Only piano files are moved.
    int ConvertLocation(const FileSystem::CFileType& type, FileStream::EStreamType streamType,
                        unsigned int category, unsigned int bank, unsigned int entry, unsigned int* newBank,
                        unsigned int* newEntry) const override;

protected:
    // The file types of programs, live data and settings are the prefix followed by "p",
    // "l" and "t"; the program bundle's extension is the prefix followed by "pbundle".
    // The piano partition takes sixth-generation files from the given OS version on; the
    // third sample editor needs the given build.
    CFenwy6Family(const wxString& name, const SCaps& caps, const wxString& prefix, uint32_t pianoV6Os,
                  uint32_t sampleEditor3Build, std::unique_ptr<SPartitionProgram> program);

private:
    const SPartitionSampLibV3* m_sampLib;
    uint32_t m_sampleEditor3Build;
};

} // namespace Quarn::Product
