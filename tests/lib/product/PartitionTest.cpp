/*
 * Checks how a partition turns raw numbers into list texts, support answers, bank numbers,
 * categories, dependency tables, dialog filters and view settings. The tests build partitions
 * locally, fill them through their registration calls and compare the state that results.
 * Registering a dependency works on two objects at once: the using partition gains table entries
 * and nouns, and the used one learns who refers to it. Several tests keep adding to the same
 * objects, so the order of their statements is part of what they check.
 */
#include "lib/product/Partition.h"
#include "lib/product/PartitionKinds.h"

#include <gtest/gtest.h>

using namespace Quarn::Product;
using Quarn::FileStream::CMetaData;
using Quarn::FileSystem::CFileExtension;
using Quarn::FileSystem::CFileType;

namespace {

// Drops the category numbers, so that the order of a whole list can be checked with one vector
// comparison.
std::vector<wxString> Names(const std::vector<Quarn::FileManager::SCat>& categories) {
    std::vector<wxString> names;
    for (const auto& category : categories)
        names.push_back(category.name);
    return names;
}

} // namespace

TEST(Partition, ColumnTexts) {
    const SPartition partition(kPartitionProgram, "Program", "program");
    struct Case {
        uint32_t value;
        const char* version;
    };
    // Versions from 100 up carry two decimals, so 155 reads 1.55. A zero in the last place is
    // dropped, as in 120 to 1.2, but one decimal stays, as in 1000 to 10.0. Below 100 the plain
    // number is shown, and an unknown version gives an empty text.
    for (const Case& c :
         {Case{kUnknownVersion, ""}, Case{0, "0"}, Case{99, "99"}, Case{100, "1.0"}, Case{101, "1.01"},
          Case{120, "1.2"}, Case{150, "1.5"}, Case{155, "1.55"}, Case{1000, "10.0"}})
        EXPECT_EQ(partition.FormatVersion(c.value), c.version) << c.value;
    struct SizeCase {
        uint32_t bytes;
        const char* text;
    };
    // The unit changes at 4096 and at 1000000, while the divisors are powers of 1024: 999999 /
    // 1024 is 976.6 and rounds to 977 KB, and 1000000 / 1048576 is 0.95 and rounds to 1.0 MB.
    for (const SizeCase& c :
         {SizeCase{0, "0 B"}, SizeCase{4095, "4095 B"}, SizeCase{4096, "4 KB"}, SizeCase{999999, "977 KB"},
          SizeCase{1000000, "1.0 MB"}, SizeCase{10000000, "9.5 MB"}})
        EXPECT_EQ(partition.FormatSize(c.bytes), c.text) << c.bytes;
    // Entries count from 0 internally and from 1 on display.
    EXPECT_EQ(partition.FormatEntry(0), "1");
    EXPECT_EQ(partition.FormatEntry(41), "42");
    EXPECT_EQ(partition.FormatName("Grand 5.3"), "Grand 5.3");
    EXPECT_EQ(partition.FormatExtra("A_B_C"), "");
    // No category has been added to this partition, so the number falls back to the text for
    // unknown ones.
    EXPECT_EQ(partition.FormatCategory(3), "Undefined");
}

TEST(Partition, TranslatesSpecAnswersToSupportCodes) {
    // Answers 1 and 2 share one code, so the difference between them is lost here. 99 checks that
    // a value beyond the listed answers ends as an internal error.
    for (auto [answer, code] : {std::pair<uint32_t, ESupport>{0, kSupportOk},
                                {1, kSupportNotAccepted},
                                {2, kSupportNotAccepted},
                                {3, kSupportVersionNotAccepted},
                                {4, kSupportInternalError},
                                {99, kSupportInternalError}})
        EXPECT_EQ(TranslateResult(answer), code) << answer;

    SPartitionSampLibV3 partition;
    EXPECT_EQ(partition.GetFileExtensionSupported(CFileExtension("vsmp3")), kSupportOk);
    EXPECT_EQ(partition.GetFileExtensionSupported(CFileExtension("vsmp4")), kSupportNotAccepted);
    // Without a version the type alone decides. With one, a known type can still fail, and it then
    // gets the version code instead of the general refusal.
    EXPECT_EQ(partition.GetFileTypeSupported(CFileType::s_kVSMP), kSupportOk);
    EXPECT_EQ(partition.GetFileTypeSupported(CFileType::s_kVPNO), kSupportNotAccepted);
    EXPECT_EQ(partition.GetFileTypeSupported(CFileType::s_kVSMP, 400), kSupportVersionNotAccepted);
    CMetaData meta;
    meta.SetFileType(CFileType::s_kVSMP);
    meta.SetVersion(300);
    // The extension for a new file is derived from the type and version in the metadata, so both
    // have to be set before the call.
    EXPECT_EQ(partition.GetCreateFileExtension(meta).GetString(), "vsmp3");
}

TEST(Partition, BankTranslation) {
    SPartition partition(kPartitionProgram, "Program", "program");
    // Until a table is enabled both directions return their input, including the two highest
    // values.
    for (uint32_t value : {0u, 5u, 6u, 0xFFFFFFFEu, 0xFFFFFFFFu}) {
        EXPECT_EQ(partition.Index2Bank(value), value);
        EXPECT_EQ(partition.Bank2Index(value), value);
    }
    // The position in the list is the index and the value is the bank. The banks form two runs
    // with a gap from 13 to 19, so index 3 gives bank 20.
    partition.EnableBankTranslation({10, 11, 12, 20, 21, 22});
    EXPECT_TRUE(partition.bankTranslation);
    struct Case {
        uint32_t index, bank;
    };
    for (const Case& c : {Case{0, 10}, Case{2, 12}, Case{3, 20}, Case{5, 22}}) {
        EXPECT_EQ(partition.Index2Bank(c.index), c.bank);
        EXPECT_EQ(partition.Bank2Index(c.bank), c.index);
    }
    // The no-bank markers, banks outside the table and indexes beyond it pass unchanged.
    EXPECT_EQ(partition.Index2Bank(0xFFFFFFFE), 0xFFFFFFFEu);
    EXPECT_EQ(partition.Index2Bank(0xFFFFFFFF), 0xFFFFFFFFu);
    // Six banks fill the indexes 0 to 5, which makes 6 the first one without an entry.
    EXPECT_EQ(partition.Index2Bank(6), 6u);
    EXPECT_EQ(partition.Bank2Index(13), 13u);
}

TEST(Partition, CategoriesSortNoneLast) {
    SPartition partition(kPartitionProgram, "Program", "program");
    // With no categories registered there is nothing to set, so the feature is reported as
    // unsupported.
    EXPECT_FALSE(partition.IsSetCategorySupported());
    // "None" goes in first to show that its last place in the list does not come from the order of
    // adding.
    partition.Category_Add(17, "None");
    partition.Category_Add(5, "FX");
    partition.Category_Add(0, "Acoustic");
    partition.Category_Add(36, "Accordion/Harm");
    partition.Category_Add(2, "Wind");
    partition.Category_Add(1, "Bass");
    // Number 5 is used a second time. Both names appear in the sorted list, but looking up the
    // number gives one name only.
    partition.Category_Add(5, "Effects");
    EXPECT_EQ(Names(partition.GetCategories()),
              (std::vector<wxString>{"Accordion/Harm", "Acoustic", "Bass", "Effects", "FX", "Wind", "None"}));
    // The first name of a number stays.
    EXPECT_EQ(partition.Category_GetName(5), "FX");
    EXPECT_EQ(partition.Category_GetName(99), "Undefined");
    EXPECT_EQ(partition.Category_GetNone(), 17u);

    EXPECT_TRUE(partition.IsSetCategorySupported());
    // Setting a category needs registered categories, a visible column and no lock. The column is
    // switched back on before the lock is tested, so that each refusal has a single cause.
    partition.showColCategory = false;
    EXPECT_FALSE(partition.IsSetCategorySupported());
    partition.showColCategory = true;
    partition.categoryLocked = true;
    EXPECT_FALSE(partition.IsSetCategorySupported());
}

TEST(Partition, ProgramCategoryNames) {
    struct Case {
        int32_t number;
        const char* name;
    };
    // The static table needs no partition object. -1 is a known number with an empty name, while
    // -2 and gaps such as 52 are undefined. 2 and 37 are both "Wind", so a name does not lead back
    // to a single number.
    const Case cases[] = {{-2, "Undefined"}, {-1, ""},        {0, "Acoustic"},   {2, "Wind"},
                          {9, "Zezud"},      {17, "None"},    {27, "Dazuzezo"},  {36, "Accordion/Harm"},
                          {37, "Wind"},      {43, "User"},    {46, "Synth Pad"}, {47, "Undefined"},
                          {52, "Undefined"}, {53, "Soft B3"}, {54, "Undefined"}};
    for (const Case& c : cases)
        EXPECT_EQ(SPartition::S_Category_GetName(c.number), c.name) << c.number;
}

TEST(Partition, IconsByType) {
    // The position in the array is the type value, so reordering the enum means reordering these
    // numbers. Several types share icon 0.
    const int expected[] = {6, 7, 10, 11, 12, 0, 0, 13, 0, 5, 0, 14, 0, 0};
    for (int32_t type = 0; type < 14; ++type)
        EXPECT_EQ(SPartition(static_cast<EPartitionType>(type), "P", "file").GetIcon(), expected[type])
            << type;
    // 14 and -1 lie just outside the range tested above and must get icon 0 as well.
    EXPECT_EQ(SPartition(static_cast<EPartitionType>(14), "P", "file").GetIcon(), 0);
    EXPECT_EQ(SPartition(static_cast<EPartitionType>(-1), "P", "file").GetIcon(), 0);
}

TEST(Partition, BundleWithTwoSlotsOfTwoPartitions) {
    // Both used partitions are declared before the program that receives their addresses, so they
    // are destroyed after it.
    SPartitionPianoV5 piano;
    SPartitionSampLibV4 samples;
    SPartitionProgram program(CFileSpec(CFileExtension("vsp"), CFileType::s_kVSP));
    SPartition::SDepInfo deps;
    deps.first = &piano;
    deps.second = &samples;
    deps.slotCount = 2;
    deps.filesPerSlot = 2;
    program.Add(CBundleInfo("Program Bundle", CFileExtension("vspb")), deps);

    const CDepInfo& info = program.GetDepInfo();
    // Two slots with two files each make four entries. The assertion stops the test before the
    // loop below reads entries that were not filled.
    ASSERT_EQ(info.count, 4u);
    EXPECT_EQ(info.slotLabel, "Slot");
    EXPECT_TRUE(info.hasSlotNames);
    // Each partition and slot name is stored once, and the entries refer to them by index.
    EXPECT_EQ(info.partitionNames, (std::vector<wxString>{"Zezud", "Samp Lib"}));
    EXPECT_EQ(info.slotNames, (std::vector<wxString>{"A", "B"}));
    // The pairs are partition index and slot index. The partition changes fastest, so slot A gets
    // its piano and sample before slot B starts.
    const std::pair<int, int> entries[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(info.entries[i].partitionIndex, entries[i].first) << i;
        EXPECT_EQ(info.entries[i].slotIndex, entries[i].second) << i;
    }
    EXPECT_EQ(program.GetEntityName_Dependency(), "piano/sample");
    EXPECT_EQ(program.GetEntityName_Dependency_Plural(), "pianos/samples");
    EXPECT_TRUE(program.IsBundleSupported());
    EXPECT_EQ(program.GetBundleDesc(), "Program Bundle");
    // Adding the bundle also changed the used partitions: they now count as referenced and take
    // their reference noun from the program.
    EXPECT_TRUE(piano.isReferenced);
    EXPECT_EQ(piano.GetEntityName_Reference(), "program");
    EXPECT_EQ(samples.GetEntityName_Reference_Plural(), "programs");
}

TEST(Partition, BundleVariantsAndReferences) {
    SPartitionPianoV5 piano;
    SPartitionSampLibV4 samples;

    // Both partitions in one slot of one file: one entry naming either.
    SPartitionProgram either(CFileSpec(CFileExtension("vsp"), CFileType::s_kVSP));
    // The slot and file counts keep their defaults, which yields a single entry although two
    // partitions are named.
    SPartition::SDepInfo one;
    one.first = &piano;
    one.second = &samples;
    either.Add(CBundleInfo("Program Bundle", CFileExtension("vspb")), one);
    ASSERT_EQ(either.GetDepInfo().count, 1u);
    EXPECT_EQ(either.GetDepInfo().partitionNames, std::vector<wxString>{"Zezud/Samp Lib"});
    // The joined text serves as one partition name, while the entry keeps the separate names.
    EXPECT_EQ(either.GetDepInfo().entries[0].alternatives, (std::vector<wxString>{"Zezud", "Samp Lib"}));
    EXPECT_FALSE(either.GetDepInfo().hasSlotNames);
    EXPECT_TRUE(either.GetDepInfo().slotLabel.empty());

    // Numbered slots of one partition.
    SPartitionProgram numbered(CFileSpec(CFileExtension("vsp"), CFileType::s_kVSP));
    SPartition::SDepInfo slots;
    slots.first = &samples;
    // Three slots with one partition give three entries, and number labels start at 1.
    slots.slotCount = 3;
    slots.slotFmt = SPartition::kSlotNumbers;
    numbered.Add(CBundleInfo("Program Bundle", CFileExtension("vspb")), slots);
    EXPECT_EQ(numbered.GetDepInfo().slotNames, (std::vector<wxString>{"1", "2", "3"}));
    EXPECT_EQ(numbered.GetDepInfo().count, 3u);

    // The same user twice leaves one noun.
    EXPECT_EQ(samples.GetEntityName_Reference(), "program");
    SPartition song(kPartitionSong, "Song", "song");
    // This call appends one dependency with a slot name of its own. An empty name still takes a
    // place in the list, so names and entries stay in step.
    song.AddDepAsym(samples, "A");
    song.AddDepAsym(piano, wxString());
    EXPECT_EQ(samples.GetEntityName_Reference(), "program/song");
    EXPECT_EQ(song.GetEntityName_Dependency(), "sample/piano");
    EXPECT_EQ(song.GetDepInfo().count, 2u);
    EXPECT_EQ(song.GetDepInfo().slotNames, (std::vector<wxString>{"A", ""}));

    // Adding the bundle without dependencies empties the nouns gathered by the two calls above, so
    // the order of these calls matters.
    song.AddAsym(CBundleInfo("Song Bundle", CFileExtension("vsb")));
    EXPECT_TRUE(song.GetEntityName_Dependency().empty());
    // Extensions compare equal regardless of case.
    EXPECT_EQ(song.GetBundleExt(), CFileExtension("VSB"));

    // No used partition, many slots: nothing is added.
    SPartitionProgram none(CFileSpec(CFileExtension("vsp"), CFileType::s_kVSP));
    SPartition::SDepInfo empty;
    empty.slotCount = 4;
    none.Add(CBundleInfo("Program Bundle", CFileExtension("vspb")), empty);
    EXPECT_EQ(none.GetDepInfo().count, 0u);
}

TEST(Partition, DependencyEntriesStopAtEight) {
    CDepInfo info;
    // Ten additions go past the limit. The last two are dropped without growing the count or the
    // slot names.
    for (int i = 0; i < 10; ++i)
        info.Add("Samp Lib", wxString::Format("%d", i));
    EXPECT_EQ(info.count, CDepInfo::kMaxEntries);
    EXPECT_EQ(info.slotNames.size(), 8u);
}

TEST(Partition, DialogFilters) {
    SPartitionSampLibV4 samples;
    // Enabling the transcode adds the older extension as a second pattern to the same filter.
    samples.EnableTranscode_VSMP3();
    const Quarn::Widget::CWildcard files = samples.GetDialogWildcard();
    EXPECT_EQ(files.GetDescription(), "Samp Lib files");
    EXPECT_EQ(files.GetFormatted(), "Samp Lib files (*.vsmp4;*.vsmp3)|*.vsmp4;*.vsmp3");

    SPartitionProgram program(CFileSpec(CFileExtension("vsp"), CFileType::s_kVSP));
    program.AddAsym(CBundleInfo("Program Bundle", CFileExtension("vspb")));
    EXPECT_EQ(program.GetDialogWildcard_Bundle().GetFormatted(), "Program Bundle files (*.vspb)|*.vspb");
    // An empty wildcard yields no text at all, not a lone bar, and one without a description
    // starts directly with the bracket.
    EXPECT_EQ(Quarn::Widget::CWildcard().GetFormatted(), "");
    EXPECT_EQ(Quarn::Widget::CWildcard("", "vsmp").GetFormatted(), "(*.vsmp)|*.vsmp");
}

TEST(Partition, ViewConfiguration) {
    using Quarn::FileManager::View::SConfig;
    using Quarn::Protocol::FileTransfer::CPartInfo;

    SPartitionPianoV5 piano;
    SPartitionProgram program(CFileSpec(CFileExtension("vsp"), CFileType::s_kVSP));
    SPartition::SDepInfo deps;
    deps.first = &piano;
    program.Add(CBundleInfo("Program Bundle", CFileExtension("vspb")), deps);
    program.Category_Add(0, "Acoustic");

    CPartInfo info;
    SConfig config;
    // The second argument is the protocol version. The info is still in its default state, so the
    // instrument offers no dependency support and the references come from the program registered
    // above.
    piano.GetConfig(info, 6, config);
    // The configuration holds the partition's own address as its formatter, so the partition has
    // to outlive its use there.
    EXPECT_EQ(config.m_formatter, &piano);
    EXPECT_FALSE(config.m_showColDate);
    EXPECT_FALSE(config.m_showColCategory);
    EXPECT_TRUE(config.m_showColVersion);
    EXPECT_TRUE(config.m_setFocus);
    EXPECT_TRUE(config.m_ftAbove4);
    EXPECT_TRUE(config.m_anyBankDownload);
    EXPECT_FALSE(config.m_secondPane);
    EXPECT_TRUE(config.m_references);
    EXPECT_EQ(config.m_entityName, "piano");
    EXPECT_EQ(config.m_relatedName, "program");
    EXPECT_EQ(config.m_relatedNamePlural, "programs");
    EXPECT_TRUE(config.m_pianoBankList);
    EXPECT_FALSE(config.m_sampLibBankList);
    EXPECT_TRUE(config.m_transfer);
    EXPECT_FALSE(config.m_duplicate);
    EXPECT_FALSE(config.m_duplicateNames);

    // The instrument's own dependency support turns the references off; older protocols offer less.
    info.props.depsSupported = true;
    info.props.flags[3] = true;
    info.props.flags[7] = true;
    piano.GetConfig(info, 6, config);
    EXPECT_TRUE(config.m_hasDeps);
    EXPECT_FALSE(config.m_references);
    EXPECT_TRUE(config.m_duplicate);
    EXPECT_TRUE(config.m_duplicateNames);

    // The same configuration object is filled again, so earlier values must be overwritten:
    // m_ftAbove4 was true for version 6 and has to become false for 4.
    program.GetConfig(info, 4, config);
    EXPECT_TRUE(config.m_setCategory);
    EXPECT_FALSE(config.m_ftAbove4);
    // For a partition that uses others, the related nouns name what it uses. For the piano above
    // they named its user.
    EXPECT_EQ(config.m_relatedName, "piano");
    EXPECT_EQ(config.m_relatedNamePlural, "pianos");
    program.GetConfig(info, 3, config);
    EXPECT_FALSE(config.m_setCategory);
    EXPECT_FALSE(config.m_setFocus);

    const SPartition song(kPartitionSong, "Song", "song");
    song.GetConfig(info, 10, config);
    EXPECT_TRUE(config.m_subDeps);
    EXPECT_FALSE(config.m_transfer);
    EXPECT_TRUE(config.m_secondPane);

    // A default configuration already has a formatter that can be called, which answers with empty
    // text.
    const SConfig defaults;
    EXPECT_EQ(defaults.m_formatter->FormatEntry(3), "");
    EXPECT_EQ(defaults.m_entityName, "sound");
    EXPECT_EQ(defaults.m_relatedNamePlural, "sounds");
}
