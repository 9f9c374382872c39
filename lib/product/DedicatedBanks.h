#pragma once

// What the models with dedicated sample banks share: each bank of the sample library
// holds one sample category, piano files go to the bank of their piano type, and
// older sample files are transcoded on their way to the instrument.

#include "lib/foundation/filestream/VeskFileStream.h"
#include "lib/foundation/filesystem/File.h"
#include "lib/product/PartitionKinds.h"
#include "lib/product/ProductBase.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace Quarn::Product {

inline constexpr uint32_t kSampleBankCnt = 26;
// The bank of samples whose category has no bank of its own.
inline constexpr uint32_t kSampleBankUndefined = 25;

// Entry i is the sample category (main << 16 | sub) whose samples live in bank i.
extern const std::array<uint32_t, kSampleBankCnt> s_kSampleBankCategories;

// How a sample's sub-category is matched against the bank table.
enum ESubCategoryMatch {
    // Only the exact pair matches.
    kSubCategoryExact,
    // A row with sub-category 0, and the percussion row, take every sub-category of its main category.
    kSubCategoryAny,
};

// The bank a sample of the packed category belongs in.
uint32_t SampleBankOf(uint32_t category, ESubCategoryMatch match);

// The new entry of a file that the location rules move to another bank: not set.
inline constexpr uint32_t kNoEntry = 0xFFFFFFFF;

// Piano files in a container go to the bank of their piano type (passed as the bank). 0
// when the outputs were written, 1 when there is no rule for the file.
int ConvertPianoLocation(const FileSystem::CFileType& type, FileStream::EStreamType streamType, uint32_t bank,
                         uint32_t entry, uint32_t* newBank, uint32_t* newEntry);

// The location rules: piano files in a container go to the bank of their piano type
// (passed as the bank), samples in a TBIN container to the bank of their category. 0 when
// the outputs were written, 1 when there is no rule for the file.
int ConvertDedicatedLocation(const FileSystem::CFileType& type, FileStream::EStreamType streamType,
                             uint32_t category, uint32_t bank, uint32_t entry, uint32_t* newBank,
                             uint32_t* newEntry, ESubCategoryMatch match);

// The sound-library category of a sample-library bank (the bank table's category with its
// halves exchanged), appended to the list: 0, or 1 for a bank beyond the table.
int SampleBankToCategories(uint32_t bank, std::vector<SoundLibrary::CategoryID>& categories);

// The sound-library categories of a piano or sample-library bank, appended to the list.
int DedicatedBankToCategories(ECategoryIntrumentType type, uint32_t bank,
                              std::vector<SoundLibrary::CategoryID>& categories);

// Whether a local sample file is transcoded before it goes to the sample library.
bool IsTranscodeByCodec(const SPartitionSampLibV4& samples, const FileSystem::CFile& localFile);

// Adds the piano and pedal partitions, each after its native partition, and the native
// partition of the sample library; the pedal partition is left out when not wanted.
// Answers the piano partition.
SPartition&
AddPianoAndPedalPartitions(CProductBase& model,
                           std::unique_ptr<SPartition> piano = std::make_unique<SPartitionPianoV6>(),
                           bool withPedal = true);

// Adds the piano and pedal partitions and the sample library with a bank per category,
// and answers the sample library.
SPartitionSampLibV4& AddDedicatedSoundPartitions(CProductBase& model);

// A model whose sample library has a bank per category: the location converter, the bank
// categories, transcoding by codec and the capabilities these models share.
class CDedicatedBankModel : public CProductBase, public FileStream::IConvert {
public:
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
    // Adds the sound partitions (AddDedicatedSoundPartitions).
    CDedicatedBankModel(const wxString& name, const SCaps& caps, ESubCategoryMatch match);

    SPartitionSampLibV4& SampLib() const { return *m_sampLib; }

private:
    SPartitionSampLibV4* m_sampLib;
    ESubCategoryMatch m_match;
};

} // namespace Quarn::Product
