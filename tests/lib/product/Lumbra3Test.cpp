#include "ModelTable.h"

#include "lib/product/Lumbra3.h"

using namespace Quarn::Product;
using ProductTest::SModelTable;

namespace {

const SModelTable kLumbra3 = {
    .id = 40,
    .name = "Vesk Lumbra 3",
    .versionMin = 100,
    .versionRecommended = 122,
    .versionMax = 0xEFFFFFFF,
    .backupExt = "vl3b",
    .backupDesc = "Vesk Lumbra 3 Backup",
    .partitions =
        {
            {"Zezud (Native)", kPartitionNative, "file", {"*"}, false, true},
            {"Zezud", kPartitionPiano, "piano", {"vpno", "vpno"}, true, false},
            {"Zezud Pedal (Native)", kPartitionNative, "file", {"*"}, false, true},
            {"Zezud Pedal", kPartitionPedal, "file", {"vpdl"}, false, true},
            {"Samp Lib (Native)", kPartitionNative, "file", {"*"}, false, true},
            {"Samp Lib", kPartitionSampLib, "sample", {"vsmp"}, true, false},
            {"Program", kPartitionProgram, "program", {"vl3p"}, true, false},
            {"Live", kPartitionLive, "file", {"vl3l"}, true, true},
            {"Settings", kPartitionSettings, "file", {"vl3s"}, true, true},
        },
    .bundles = {{"Program", "Program Bundle", "vl3pbundle", {"Zezud:", "Samp Lib:"}}},
    .categories = {{"Program",
                    {{21, "Grand"},
                     {22, "Upright"},
                     {23, "EPiano1"},
                     {24, "EPiano2"},
                     {25, "Clav/Hps"},
                     {14, "User"},
                     {17, "None"}}}},
    .keyboards = {{0, 0, 0, 0}, {4, 0, 0, 0}},
    .entries = {{"Program", 0, "01"}, {"Program", 4, "05"}, {"Program", 5, "11"}, {"Program", 7, "13"}},
    .osVersion = 123,
};

} // namespace

TEST(Lumbra3Model, AnswersItsTable) {
    ProductTest::ExpectModel(kLumbra3);
}

TEST(Lumbra3Model, AnswersItsQuestions) {
    const CLumbra3 model(SCaps{40, 123, 1});
    EXPECT_TRUE(model.IsSampleEditor3Supported());
    EXPECT_FALSE(model.IsOrganizeUniqueNamesEnabled());
    EXPECT_FALSE(model.IsFileCacheSupported());
    EXPECT_FALSE(model.IsTranscode(Quarn::FileSystem::CFile("/none/old.vsmp")));
    EXPECT_EQ(model.GetLocationConverter(), &model);
    EXPECT_FALSE(model.GetSetListInfo().isSupported);
    for (const auto& [version, supported] : {std::pair{0u, true}, {1u, true}, {2u, false}})
        EXPECT_EQ(model.ContentVersion_IsSupported(version), supported) << version;

    // Program categories are the instrument's own; the pedal partition has no extra check.
    EXPECT_TRUE(model.GetPartitionByName("Program")->categoryLocked);
    EXPECT_FALSE(model.GetPartitionByName("Samp Lib")->categoryLocked);
    const CCheckList& pedalChecks = model.GetPartitionByName("Zezud Pedal")->checks;
    for (uint32_t i = 0; i < pedalChecks.GetCnt(); ++i)
        EXPECT_NE(pedalChecks[i].GetType(), kCheckOldPedalSounds);
}

TEST(Lumbra3Model, BackupsOfTheFirstTwoContentVersionsAreAccepted) {
    CLumbra3 model(SCaps{40, 123, 1});
    for (const auto& [version, result] : {std::pair{0u, 0}, {1u, 0}, {2u, 1}}) {
        EXPECT_EQ(model.Archive_OnPostUnZip(kArchiveBackup, Quarn::FileSystem::CFolder("/none"), version),
                  result)
            << version;
        EXPECT_EQ(model.Archive_GetResultString() == "Success", result == 0) << version;
    }
}
