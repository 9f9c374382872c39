/*
 * Checks the CHolmi model built from capability values that the tests supply themselves. One
 * constant table holds the static facts and goes to ExpectModel as a whole, while the other tests
 * build a CHolmi directly and probe the answers that depend on the OS, the build or the arguments
 * of a call. No state passes from one test to the next.
 */
#include "ModelTable.h"

#include "lib/product/Holmi.h"

using namespace Quarn::Product;
using ProductTest::SModelTable;

namespace {

// The entries rows fix how a program index is shown: two digits, both counted from one, with five
// entries to a row. Index 4 gives "15", and index 5 opens the next row as "21".
const SModelTable kHolmi = {
    .id = 43,
    .name = "Vesk Holmi",
    .versionMin = 150,
    .versionRecommended = 150,
    .versionMax = 0xEFFFFFFF,
    .backupExt = "vhb",
    .backupDesc = "Vesk Holmi Backup",
    .partitions = ProductTest::WithPianoAndPedalPartitions({
        {"Samp Lib", kPartitionSampLib, "sample", {"vsmp3"}, true, false},
        {"Program", kPartitionProgram, "program", {"vhp"}, true, false},
        {"Live", kPartitionLive, "file", {"vhl"}, true, true},
        {"Settings", kPartitionSettings, "file", {"vhs"}, true, true},
        {"E2P FFS", kPartitionNative, "file", {"*"}, false, true},
    }),
    .bundles = {{"Program", "Program Bundle", "vhpbundle", {"Zezud:", "Samp Lib:"}}},
    .categories = {{"Program", {{0, "Acoustic"}, {1, "Bass"},   {27, "Dazuzezo"}, {30, "Arpeggio"},
                                {4, "Fantasy"},  {5, "FX"},     {21, "Grand"},    {28, "Harpsichord"},
                                {6, "Lead"},     {7, "Organ"},  {8, "Pad"},       {10, "Guitar/Plucked"},
                                {11, "String"},  {12, "Synth"}, {22, "Upright"},  {13, "Vocal"},
                                {2, "Wind"},     {14, "User"},  {17, "None"},     {23, "EPiano1"},
                                {24, "EPiano2"}}}},
    .keyboards = {{0, 21, 108, 0}, {1, 21, 108, 5}},
    .entries = {{"Program", 0, "11"}, {"Program", 4, "15"}, {"Program", 5, "21"}},
    .osVersion = 1,
};

} // namespace

TEST(HolmiModel, AnswersItsTable) {
    ProductTest::ExpectModel(kHolmi);
}

TEST(HolmiModel, SampleEditorByOsAndBuild) {
    // Both limits must be met, OS 109 and build 231: 109/230 fails on the build alone, and 108/500
    // fails on the OS however high its build is.
    const struct {
        uint32_t os;
        uint32_t build;
        bool supported;
    } cases[] = {{109, 230, false}, {108, 500, false}, {109, 231, true}, {200, 231, true}};
    for (const auto& c : cases)
        EXPECT_EQ(CHolmi(SCaps{43, c.os, c.build}).IsSampleEditor3Supported(), c.supported)
            << c.os << "/" << c.build;
}

TEST(HolmiModel, MovesOnlyPianosAndKeepsTheBaseRules) {
    CHolmi model(SCaps{43});
    EXPECT_FALSE(model.GetPartitionByName("Samp Lib")->hasDedicatedBanks);
    EXPECT_EQ(model.GetPartitionByName("Zezud Pedal")->checks[0].GetType(), kCheckOldPedalSounds);
    EXPECT_TRUE(model.IsTranscode(Quarn::FileSystem::CFile("/none/old.vsmp")));
    EXPECT_FALSE(model.IsTranscode(Quarn::FileSystem::CFile("/none/new.vsmp3")));

    const Quarn::FileStream::IConvert& converter = *model.GetLocationConverter();
    // 7 is a marker that differs from the converted location 5:1, so the refused sample file can
    // be seen to leave the outputs alone.
    unsigned int bank = 7;
    unsigned int entry = 7;
    EXPECT_EQ(converter.ConvertLocation(Quarn::FileSystem::CFileType::s_kVSMP,
                                        Quarn::FileStream::EStreamType_TBIN, 0x00090002, 3, 1, &bank, &entry),
              1);
    EXPECT_EQ(bank, 7u);
    EXPECT_EQ(converter.ConvertLocation(Quarn::FileSystem::CFileType::s_kVPNO,
                                        Quarn::FileStream::EStreamType_TBIN, 0, 16, 1, &bank, &entry),
              0);
    EXPECT_EQ(bank, 5u);
    EXPECT_EQ(entry, 1u);

    // Both old values must be gone after the call: this model replaces the list instead of
    // appending to it.
    std::vector<uint32_t> categories = {3, 4};
    EXPECT_EQ(model.BankToCategories(kCategoryInstrumentSampLib, 2, categories), 0);
    EXPECT_EQ(categories, std::vector<uint32_t>{0xFFFFFFFF});
    EXPECT_EQ(model.Archive_OnPostUnZip(kArchiveBackup, Quarn::FileSystem::CFolder("/x"), 1), 1);
}
