/*
 * Maps sample categories and piano types to banks, and banks back to categories, for models whose
 * sample library keeps a category per bank. One table serves both directions for samples:
 * SampleBankOf searches it, SampleBankToCategories indexes it. CDedicatedBankModel adds its sound
 * partitions while it is constructed, keeps a pointer to the sample library among them, and its
 * overrides here pass their work to the free functions.
 */
#include "lib/product/DedicatedBanks.h"

#include "lib/codec/Category.h"
#include "lib/codec/util/DecodeBundle.h"
#include "lib/product/PianoBanks.h"

namespace Quarn::Product {

// The position of a row is its bank number, so moving a row sends samples to another bank.
// 0x000C0002 in bank 2 is main category 12, sub-category 2. The last row, category 0, is the bank
// for undefined samples.
const std::array<uint32_t, kSampleBankCnt> s_kSampleBankCategories = {
    0x00030000, 0x00010000, 0x000C0002, 0x000C0001, 0x000B0000, 0x00020000, 0x00040000,
    0x00050000, 0x00100000, 0x000E0000, 0x000D0000, 0x00060000, 0x00070001, 0x00080000,
    0x00110000, 0x00090003, 0x00090002, 0x00090001, 0x000A0003, 0x000A0004, 0x000A0007,
    0x000A0001, 0x00120002, 0x00120001, 0x000F0000, 0x00000000,
};

namespace {

// The row of this bank is 0x00070001. Its sub-category is 1, not 0, so the rule that lets a row
// take every sub-category would miss it without being told the bank.
constexpr uint32_t kPercussionBank = 12;

// Bank of the piano types 1 to 15; every other type goes to the last bank.
constexpr std::array<uint32_t, 15> kPianoBankOfType = {0, 2, 2, 3, 0, 1, 3, 5, 5, 5, 5, 5, 5, 4, 4};
constexpr uint32_t kPianoBankOther = 5;

// The piano categories of the banks 0 to 5.
const std::array<std::vector<SoundLibrary::CategoryID>, 6> kPianoBankCategories = {{
    {5, 1},
    {6},
    {3, 2},
    {4, 7},
    {14, 15},
    {16, 8, 0},
}};

bool RowMatches(uint32_t bank, uint32_t main, uint32_t sub, ESubCategoryMatch match) {
    uint32_t rowMain = 0;
    uint32_t rowSub = 0;
    Dufa::VeskSmp::DecodeCategory(s_kSampleBankCategories[bank], rowMain, rowSub);
    if (rowMain != main)
        return false;
    // With kSubCategoryAny, category 7/5 matches bank 12; with kSubCategoryExact only 7/1 does.
    // Category 9/5 matches no row either way, because banks 15 to 17 hold the sub-categories 3, 2
    // and 1.
    const bool anySub = match == kSubCategoryAny && (rowSub == 0 || bank == kPercussionBank);
    return anySub || rowSub == sub;
}

} // namespace

// Rows are tried from bank 0 upwards and the first match wins; a category that matches none goes
// to bank 25.
uint32_t SampleBankOf(uint32_t category, ESubCategoryMatch match) {
    uint32_t main = 0;
    uint32_t sub = 0;
    Dufa::VeskSmp::DecodeCategory(category, main, sub);
    for (uint32_t bank = 0; bank < kSampleBankCnt; ++bank)
        if (RowMatches(bank, main, sub, match))
            return bank;
    return kSampleBankUndefined;
}

// Piano types count from 1 and the table from 0, so type 6 reads element 5 and goes to bank 1,
// while type 0 and types from 16 up go to bank 5. The entry is kept. When the answer is 1 the
// outputs are untouched, so a caller must not read them without setting them first.
int ConvertPianoLocation(const FileSystem::CFileType& type, FileStream::EStreamType streamType, uint32_t bank,
                         uint32_t entry, uint32_t* newBank, uint32_t* newEntry) {
    if (type != SPartitionPianoV5::S_GetType())
        return 1;
    if (streamType != FileStream::EStreamType_TBIN && streamType != FileStream::EStreamType_TVSP)
        return 1;
    *newBank = bank >= 1 && bank <= kPianoBankOfType.size() ? kPianoBankOfType[bank - 1] : kPianoBankOther;
    *newEntry = entry;
    return 0;
}

int ConvertDedicatedLocation(const FileSystem::CFileType& type, FileStream::EStreamType streamType,
                             uint32_t category, uint32_t bank, uint32_t entry, uint32_t* newBank,
                             uint32_t* newEntry, ESubCategoryMatch match) {
    if (type == SPartitionPianoV5::S_GetType()) {
        if (streamType != FileStream::EStreamType_TBIN && streamType != FileStream::EStreamType_TVSP)
            return 1;
        *newBank =
            bank >= 1 && bank <= kPianoBankOfType.size() ? kPianoBankOfType[bank - 1] : kPianoBankOther;
        *newEntry = entry;
        return 0;
    }
    // Samples have a rule for TBIN alone, whereas piano files are also moved from a TVSP
    // container.
    if (type == FileSystem::CFileType::s_kVSMP && streamType == FileStream::EStreamType_TBIN) {
        // A sample already in the right bank keeps its entry; one that changes bank gets kNoEntry,
        // because its old number belongs to the old bank. Category 0x00010000 at bank 1, entry 7
        // stays there, but from bank 4 it goes to bank 1 without an entry.
        const uint32_t target = SampleBankOf(category, match);
        *newBank = target;
        *newEntry = target == bank ? entry : kNoEntry;
        return 0;
    }
    return 1;
}

int SampleBankToCategories(uint32_t bank, std::vector<SoundLibrary::CategoryID>& categories) {
    if (bank >= kSampleBankCnt)
        return 1;
    const uint32_t code = s_kSampleBankCategories[bank];
    // Bank 2 holds 0x000C0002, which becomes 0x0002000C: the sub-category moves to the upper half.
    categories.push_back((code >> 16) | (code << 16));
    return 0;
}

int DedicatedBankToCategories(ECategoryIntrumentType type, uint32_t bank,
                              std::vector<SoundLibrary::CategoryID>& categories) {
    return S_PianoBankToCategories(type, bank, kPianoBankCategories, categories);
}

bool IsTranscodeByCodec(const SPartitionSampLibV4& samples, const FileSystem::CFile& localFile) {
    if (!samples.IsTranscodeSupported(localFile.GetExtension()))
        return false;
    // The extension alone does not decide: a file that passes it is transcoded only if its codec
    // is one of the four formats below.
    const Codec::Util::CPeekBundle peek(localFile.GetFullPath());
    switch (peek.GetCodec().m_format) {
    case Dufa::VeskSmp::kFormat1:
    case Dufa::VeskSmp::kFormat2:
    case Dufa::VeskSmp::kFormat3:
    case Dufa::VeskSmp::kFormat4:
        return true;
    default:
        return false;
    }
}

SPartition& AddPianoAndPedalPartitions(CProductBase& model, std::unique_ptr<SPartition> piano,
                                       bool withPedal) {
    // The reference is taken before the move, which leaves the pointer empty while the partition
    // lives on in the model. The piano must not be null.
    SPartition& result = *piano;
    model.Add(std::make_unique<SPartitionNative>("Zezud (Native)"));
    model.Add(std::move(piano));
    model.Add(std::make_unique<SPartitionNative>("Pedal (Native)"));
    // The native pedal partition above is added even when the pedal partition itself is left out.
    if (withPedal) {
        auto pedal = std::make_unique<SPartitionPedal>();
        pedal->checks.AddFront(CCheckOldPedalSounds());
        model.Add(std::move(pedal));
    }
    // Added last, so that AddDedicatedSoundPartitions can follow it directly with the sample
    // library.
    model.Add(std::make_unique<SPartitionNative>("Samp Lib (Native)"));
    return result;
}

SPartitionSampLibV4& AddDedicatedSoundPartitions(CProductBase& model) {
    AddPianoAndPedalPartitions(model);
    auto samples = std::make_unique<SPartitionSampLibV4>();
    samples->EnableTranscode_VSMP2();
    samples->EnableTranscode_VSMP3();
    samples->hasDedicatedBanks = true;
    samples->showColCategory = false;
    SPartitionSampLibV4& result = *samples;
    model.Add(std::move(samples));
    return result;
}

// The base class is complete before the members are initialized, so partitions can already be
// added to it here. The model owns the sample library; m_sampLib merely points to it.
CDedicatedBankModel::CDedicatedBankModel(const wxString& name, const SCaps& caps, ESubCategoryMatch match)
    : CProductBase(name, caps), m_sampLib(&AddDedicatedSoundPartitions(*this)), m_match(match) {}

int CDedicatedBankModel::BankToCategories(ECategoryIntrumentType type, uint32_t bank,
                                          std::vector<SoundLibrary::CategoryID>& categories) const {
    return DedicatedBankToCategories(type, bank, categories);
}

bool CDedicatedBankModel::IsTranscode(const FileSystem::CFile& localFile) const {
    return IsTranscodeByCodec(*m_sampLib, localFile);
}

int CDedicatedBankModel::ConvertLocation(const FileSystem::CFileType& type,
                                         FileStream::EStreamType streamType, unsigned int category,
                                         unsigned int bank, unsigned int entry, unsigned int* newBank,
                                         unsigned int* newEntry) const {
    return ConvertDedicatedLocation(type, streamType, category, bank, entry, newBank, newEntry, m_match);
}

} // namespace Quarn::Product
