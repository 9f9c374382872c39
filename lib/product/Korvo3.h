#pragma once

#include "lib/filemanager/base/Partition.h"
#include "lib/foundation/filestream/VeskFileInput.h"
#include "lib/product/PartitionKinds.h"
#include "lib/product/Product.h"

#include <vector>

namespace Quarn::Product {

// The Vesk Korvo 3. Its program memory comes in content versions 3, 4 and 5; backups of
// versions 4 and 5 are restored to each other by moving the programs between banks of
// 50 and banks of 25. On sub-models 3 to 5 two piano banks get names of their own.
class CKorvo3 : public CProductBase, public FileStream::IConvert, public FileManager::IPostInfoHook {
public:
    static constexpr uint32_t kId = 38;

    explicit CKorvo3(const SCaps& caps);

    int BankToCategories(ECategoryIntrumentType type, uint32_t bank,
                         std::vector<SoundLibrary::CategoryID>& categories) const override {
        return BankToCategoriesImpl(type, bank, categories);
    }
    void AddExtraCategories(SoundLibrary::CategoryID category,
                            std::vector<SoundLibrary::CategoryID>& categories) const override {
        MergeWoodWindAndBrass(category, categories);
    }
    bool Bundle_IsMultiBankDownloadOk(uint32_t bundleContentVersion) const override;
    bool IsOrganizeUniqueNamesEnabled() const override { return true; }
    bool IsFileCacheSupported() const override { return true; }
    bool IsSampleEditor3Supported() const override;
    bool IsTranscode(const FileSystem::CFile& localFile) const override;
    int SetModel(uint16_t model) override;
    const FileStream::IConvert* GetLocationConverter() const override { return this; }
    bool ContentVersion_IsSupported(uint32_t version) const override { return version >= 3 && version <= 5; }
    using CProductBase::OnConnect;
    // Installs the bank names of the piano partition on the sub-models that have them.
    void OnConnect(FileManager::ICommandEx& connection) override;
    const SSetListInfo& GetSetListInfo() const override;

    int ConvertLocation(const FileSystem::CFileType& type, FileStream::EStreamType streamType,
                        unsigned int category, unsigned int bank, unsigned int entry, unsigned int* newBank,
                        unsigned int* newEntry) const override;
    void OnPartInfo(FileManager::CPartInfo& info) override;

    // Moves the programs of an unpacked backup from banks of 50 into banks of 25 (target
    // content version 5) or back (4). The new program folder is built beside the old one
    // and takes its place only once every file was moved, so a failure leaves the backup
    // as it was. 0, or 2 with the reason as the archive result.
    int Backup_ConvertProgramBanks(const FileSystem::CFolder& folder, uint32_t targetContentVersion);

    static bool S_IsModelSupported(uint16_t model) { return true; }
    // The categories of a piano or sample-library bank, appended; 1 for other lists.
    static int BankToCategoriesImpl(ECategoryIntrumentType type, uint32_t bank,
                                    std::vector<SoundLibrary::CategoryID>& categories);
    // Brass and wind of the same sub-category (solo, ensemble) are listed together.
    static void MergeWoodWindAndBrass(SoundLibrary::CategoryID category,
                                      std::vector<SoundLibrary::CategoryID>& categories);
    static bool Backup_EnsureUniqueNames(const FileSystem::CFolder& folder);
    // The program categories of the later Korvo models, with their own names for the two
    // electric pianos.
    static void S_AddProgramCategories(SPartition& partition);

protected:
    int OnArchivePostUnZip(EArchive kind, const FileSystem::CFolder& folder, uint32_t version) override;

private:
    SPartitionSampLibV3* m_sampLib;
    bool m_pianoRename;
};

} // namespace Quarn::Product
