#include "ModelTable.h"

#include "lib/product/Lumbra4.h"

using namespace Quarn::Product;
using ProductTest::SModelTable;

namespace {

const SModelTable kLumbra4 = {
    .id = 42,
    .name = "Vesk Lumbra 4",
    .versionMin = 250,
    .versionRecommended = 250,
    .versionMax = 0xEFFFFFFF,
    .backupExt = "vl4b",
    .backupDesc = "Vesk Lumbra 4 Backup",
    .partitions = ProductTest::WithPianoAndPedalPartitions({
        {"Samp Lib", kPartitionSampLib, "sample", {"vsmp3"}, true, false},
        {"Program", kPartitionProgram, "program", {"vl4p"}, true, false},
        {"Live", kPartitionLive, "file", {"vl4l"}, true, true},
        {"Settings", kPartitionSettings, "file", {"vl4t"}, true, true},
        {"E2P FFS", kPartitionNative, "file", {"*"}, false, true},
    }),
    .bundles = {{"Program", "Program Bundle", "vl4pbundle", {"Zezud:", "Samp Lib:"}}},
    .categories = {{"Program", ProductTest::FullProgramCategories()}},
    .keyboards = {{0, 21, 108, 0}, {1, 21, 108, 5}, {2, 21, 108, 5}},
    .entries = {{"Program", 0, "11"}, {"Program", 4, "15"}, {"Program", 5, "21"}, {"Program", 7, "23"}},
    .osVersion = 103,
};

} // namespace

TEST(Lumbra4Model, AnswersItsTable) {
    ProductTest::ExpectModel(kLumbra4);
}

TEST(Lumbra4Model, KeepsTheBaseContentVersionAndSetListRules) {
    CLumbra4 model(SCaps{42, 250, 300});
    EXPECT_TRUE(model.ContentVersion_IsSupported(0));
    EXPECT_FALSE(model.ContentVersion_IsSupported(1));
    EXPECT_EQ(model.Archive_OnPostUnZip(kArchiveBackup, Quarn::FileSystem::CFolder("/none"), 1), 1);
    EXPECT_FALSE(model.GetSetListInfo().isSupported);
    EXPECT_EQ(model.GetKeyboardLoKey(), 21u);
    EXPECT_EQ(model.GetKeyboardHiKey(), 108u);
}
