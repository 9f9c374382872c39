/*
 * Checks the Fenwy 6 model, id 41, against a table of expected answers, then looks at two further
 * points: that the factory makes the model below its minimum OS version, and how content versions
 * decide whether an unpacked archive is accepted.
 */
#include "ModelTable.h"

#include "lib/product/Fenwy6.h"

using namespace Quarn::Product;
using ProductTest::SModelTable;

namespace {

// Programs are labelled by bank and position without a separator, four to a bank: entry 39 gives
// 39 / 4 + 1 = 10 and 39 % 4 + 1 = 4, hence 104.
const SModelTable kFenwy6 = {
    .id = 41,
    .name = "Vesk Fenwy 6",
    .versionMin = 250,
    .versionRecommended = 250,
    .versionMax = 0xEFFFFFFF,
    .backupExt = "vf6b",
    .backupDesc = "Vesk Fenwy 6 Backup",
    .partitions = ProductTest::WithPianoAndPedalPartitions({
        {"Samp Lib", kPartitionSampLib, "sample", {"vsmp3"}, true, false},
        {"Program", kPartitionProgram, "program", {"vf6p"}, true, false},
        {"Live", kPartitionLive, "file", {"vf6l"}, true, true},
        {"Settings", kPartitionSettings, "file", {"vf6t"}, true, true},
        {"E2P FFS", kPartitionNative, "file", {"*"}, false, true},
    }),
    .bundles = {{"Program", "Program Bundle", "vf6pbundle", {"Zezud:", "Samp Lib:"}}},
    .categories = {{"Program", ProductTest::FullProgramCategories()}},
    .keyboards = {{2, 36, 96, 0}, {0, 28, 100, 0}, {3, 28, 100, 5}, {1, 28, 100, 0}},
    .entries = {{"Program", 0, "11"},
                {"Program", 3, "14"},
                {"Program", 4, "21"},
                {"Program", 7, "24"},
                {"Program", 39, "104"}},
    .osVersion = 121,
};

} // namespace

TEST(Fenwy6Model, AnswersItsTable) {
    ProductTest::ExpectModel(kFenwy6);
}

// OS version 100 is well below this model's minimum of 250 and the factory still returns
// kResultOk, unlike Fenwy 5, which is refused below its minimum.
TEST(Fenwy6Model, MadeWhateverTheOsVersion) {
    std::unique_ptr<CProductBase> model;
    EXPECT_EQ(CProduct().New(SCaps{41, 100, 1, 8, 0}, model), kResultOk);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->GetName(), "Vesk Fenwy 6");
}

TEST(Fenwy6Model, AcceptsOnlyTheFirstContentVersion) {
    CFenwy6 model(SCaps{41, 250, 700});
    for (const auto& [version, supported] : {std::pair{0u, false}, {1u, true}, {2u, false}}) {
        EXPECT_EQ(model.ContentVersion_IsSupported(version), supported) << version;
        EXPECT_EQ(model.Archive_OnPostUnZip(kArchiveBackup, Quarn::FileSystem::CFolder("/none"), version),
                  supported ? 0 : 1)
            << version;
    }
    // Once the instrument's version is set to 1, an archive of version 0 is refused with a message
    // naming both versions. Text after the first line break is not compared.
    model.ContentVersion_Set(1);
    EXPECT_EQ(model.Archive_OnPostUnZip(kArchiveBackup, Quarn::FileSystem::CFolder("/none"), 0), 1);
    EXPECT_EQ(model.Archive_GetResultString().BeforeFirst('\n'),
              "The backup archive you have selected does not match the content version of the connected "
              "instrument (archive is v0, instrument is v1).");
    EXPECT_TRUE(model.GetSetListInfo().isSupported);
    EXPECT_EQ(model.GetSetListInfo().setListMode, 0u);
}
