#include "ModelTable.h"
#include "SampleFiles.h"

#include "lib/product/Korvo4.h"
#include "tests/support/ScratchDir.h"

using namespace Quarn::Product;
using ProductTest::SModelTable;

namespace {

const std::vector<Quarn::FileManager::SCat> kKorvo4ProgramCategories = {
    {9, "Zezud Acoustic"},   {23, "Zezud Electric"}, {7, "Organ/Acc"},      {2, "Wind/Brass"},
    {47, "Wind/Brass Solo"}, {11, "Strings"},        {48, "Strings Solo"},  {42, "Guitar/Plucked"},
    {3, "Tuned Perc"},       {13, "Choir/Vocal"},    {1, "Bass"},           {44, "Synth Bass"},
    {52, "Synth Brass"},     {6, "Synth Lead"},      {45, "Synth Classic"}, {46, "Synth Pad"},
    {51, "Synth Zezud"},     {49, "Synth Strings"},  {30, "Seq/Arp"},       {50, "Mellotron"},
    {41, "Combi"},           {40, "Misc"},           {14, "User"},          {17, "<None>"},
};

const SModelTable kKorvo4 = {
    .id = 46,
    .name = "Vesk Korvo 4",
    .versionMin = 90,
    .versionRecommended = 100,
    .versionMax = 0xEFFFFFFF,
    .backupExt = "vk4b",
    .backupDesc = "Vesk Korvo 4 Backup",
    .partitions = ProductTest::WithDedicatedSoundPartitions({
        {"Program", kPartitionProgramEx, "program", {"vk4p"}, true, false},
        {"Synth Preset", kPartitionSynth, "synth preset", {"vk4y"}, true, false},
        {"Organ Preset", kPartitionOrganPreset, "organ preset", {"vk4o"}, true, false},
        {"Zezud Preset", kPartitionPianoPreset, "piano preset", {"vk4n"}, true, false},
        {"Live", kPartitionLive, "file", {"vk4l"}, true, true},
        {"Settings", kPartitionSettings, "file", {"vk4t", "vk4g"}, true, true},
        {"E2P FFS", kPartitionNative, "file", {"*"}, false, true},
    }),
    .bundles =
        {
            {"Program",
             "Program Bundle",
             "vk4pbundle",
             {"Zezud:Zezud A", "Samp Lib:Synth A", "Zezud:Zezud B", "Samp Lib:Synth B", "Samp Lib:Synth C"}},
            {"Synth Preset", "Synth Preset Bundle", "vk4ybundle", {"Samp Lib:A", "Samp Lib:B", "Samp Lib:C"}},
            {"Organ Preset", "", "", {}},
            {"Zezud Preset", "Zezud Preset Bundle", "vk4nbundle", {"Zezud:A", "Zezud:B"}},
        },
    .categories =
        {
            {"Program", kKorvo4ProgramCategories},
            {"Synth Preset", kKorvo4ProgramCategories},
            {"Organ Preset", {{18, "B3"}, {20, "Vx"}, {19, "Farf"}, {26, "Pipe"}, {17, "None"}}},
            {"Zezud Preset",
             {{21, "Grand"},
              {22, "Upright"},
              {23, "EPiano"},
              {27, "Dazuzezo"},
              {40, "Misc"},
              {24, "Digital"}}},
        },
    .keyboards = {{0, 29, 101, 0}, {1, 29, 101, 0}, {2, 21, 108, 0}, {1, 29, 101, 0}, {3, 21, 108, 5}},
    .entries = {{"Program", 0, "11"},
                {"Program", 7, "18"},
                {"Program", 8, "21"},
                {"Program", 63, "88"},
                {"Program", 64, "91"}},
    .osVersion = 1,
};

} // namespace

TEST(Korvo4Model, AnswersItsTable) {
    ProductTest::ExpectModel(kKorvo4);
}

TEST(Korvo4Model, SampleLibraryAndPedalSettings) {
    CKorvo4 model(SCaps{46});
    const SPartition& samples = *model.GetPartitionByName("Samp Lib");
    EXPECT_TRUE(samples.hasDedicatedBanks);
    EXPECT_FALSE(samples.IsSetCategorySupported());
    EXPECT_EQ(samples.transcodeSpecs.GetCnt(), 2u);
    const CCheckList& pedalChecks = model.GetPartitionByName("Zezud Pedal")->checks;
    ASSERT_EQ(pedalChecks.GetCnt(), 3u);
    EXPECT_EQ(pedalChecks[0].GetType(), kCheckOldPedalSounds);
    EXPECT_TRUE(model.GetPartitionByName("Settings")->allowsMixedTypes);

    EXPECT_TRUE(model.IsOrganizeUniqueNamesEnabled());
    EXPECT_TRUE(model.IsFileCacheSupported());
    EXPECT_TRUE(model.IsSampleEditor3Supported());
    EXPECT_EQ(model.GetLocationConverter(), static_cast<const Quarn::FileStream::IConvert*>(&model));
    EXPECT_TRUE(model.GetSetListInfo().isSupported);
    EXPECT_EQ(model.GetSetListInfo().setListMode, 0u);
    EXPECT_EQ(CKorvo4::SampleBankCategories()[12], 0x00070001u);
    EXPECT_EQ(model.Archive_OnPostUnZip(kArchiveBackup, Quarn::FileSystem::CFolder("/x"), 1), 1);
}

TEST(Korvo4Model, TranscodesOlderSampleFilesByTheirCodec) {
    TestSupport::CScratchDir dir;
    CKorvo4 model(SCaps{46});
    const struct {
        const char* name;
        Dufa::VeskSmp::EFormat format;
        bool transcode;
    } cases[] = {
        {"second.vsmp", Dufa::VeskSmp::kFormat2, true},
        {"third.vsmp3", Dufa::VeskSmp::kFormat3, true},
        {"fourth.vsmp3", Dufa::VeskSmp::kFormat4, true},
        {"fourth.vsmp4", Dufa::VeskSmp::kFormat4, false},
    };
    for (const auto& c : cases) {
        ProductTest::WriteSampleFile(dir / c.name, c.format);
        EXPECT_EQ(model.IsTranscode(Quarn::FileSystem::CFile(dir / c.name)), c.transcode) << c.name;
    }
    EXPECT_FALSE(model.IsTranscode(Quarn::FileSystem::CFile(dir / "missing.vsmp")));
}
