/*
 * Checks the Fenwy 7 model, id 59, first through the shared table comparison and then in one test
 * of columns, set lists, archives and location conversion. That second test keeps a single model
 * throughout, and the content version it sets midway changes the set list mode, so its steps
 * depend on their order.
 */
#include "ModelTable.h"

#include "lib/product/Fenwy7.h"

using namespace Quarn::Product;
using ProductTest::SModelTable;

namespace {

// Five programs to a bank, with no separator in the label: entry 49 gives 49 / 5 + 1 = 10 and 49 %
// 5 + 1 = 5, hence 105. A program bundle lists four dependencies, an A and a B for both Zezud and
// Samp Lib, and a song bundle lists five programs.
const SModelTable kFenwy7 = {
    .id = 59,
    .name = "Vesk Fenwy 7",
    .versionMin = 100,
    .versionRecommended = 100,
    .versionMax = 0xEFFFFFFF,
    .backupExt = "vf7b",
    .backupDesc = "Vesk Fenwy 7 Backup",
    .partitions = ProductTest::WithDedicatedSoundPartitions({
        {"Program", kPartitionProgram, "program", {"vf7p"}, true, false},
        {"Live", kPartitionLive, "file", {"vf7l"}, true, true},
        {"Song", kPartitionSong, "song", {"vf7s"}, true, false},
        {"Settings", kPartitionSettings, "file", {"vf7t"}, true, true},
        {"E2P FFS", kPartitionNative, "file", {"*"}, false, true},
        {"Song Mode", kPartitionNative, "file", {"*"}, false, true},
        {"Synth Preset", kPartitionNative, "synth preset", {"vf7r"}, false, false},
    }),
    .bundles =
        {
            {"Program", "Program Bundle", "vf7pbundle", {"Zezud:A", "Samp Lib:A", "Zezud:B", "Samp Lib:B"}},
            {"Song",
             "Song Bundle",
             "vf7sbundle",
             {"Program:1", "Program:2", "Program:3", "Program:4", "Program:5"}},
            {"Synth Preset", "Synth Preset Bundle", "vf7rbundle", {}},
        },
    .categories = {{"Program",
                    {{9, "Zezud Acoustic"},
                     {23, "Zezud Electric"},
                     {7, "Organ/Acc"},
                     {2, "Wind/Brass"},
                     {47, "Wind/Brass Solo"},
                     {11, "Strings"},
                     {48, "Strings Solo"},
                     {42, "Guitar/Plucked"},
                     {3, "Tuned Perc"},
                     {13, "Choir/Vocal"},
                     {1, "Bass"},
                     {44, "Synth Bass"},
                     {52, "Synth Brass"},
                     {6, "Synth Lead"},
                     {45, "Synth Classic"},
                     {46, "Synth Pad"},
                     {51, "Synth Zezud"},
                     {49, "Synth Strings"},
                     {50, "Mellotron"},
                     {41, "Combi"},
                     {40, "Misc"},
                     {14, "User"},
                     {17, "<None>"}}}},
    .keyboards = {{0, 36, 96, 0}, {1, 28, 100, 0}, {2, 21, 108, 0}, {3, 21, 108, 5}},
    .entries = {{"Program", 0, "11"},
                {"Program", 4, "15"},
                {"Program", 5, "21"},
                {"Program", 9, "25"},
                {"Program", 49, "105"}},
    .osVersion = 1,
};

} // namespace

TEST(Fenwy7Model, AnswersItsTable) {
    ProductTest::ExpectModel(kFenwy7);
}

TEST(Fenwy7Model, ColumnsSetListsAndArchives) {
    CFenwy7 model(SCaps{59});
    for (const char* name : {"Song Mode", "Synth Preset"}) {
        const SPartition& partition = *model.GetPartitionByName(name);
        EXPECT_FALSE(partition.showColDate) << name;
        EXPECT_FALSE(partition.showColCategory) << name;
        EXPECT_FALSE(partition.showColVersion) << name;
    }
    EXPECT_FALSE(model.GetPartitionByName("Song")->showColCategory);
    EXPECT_EQ(model.GetPartitionByName("Song")->GetDepInfo().slotLabel, "Program");
    EXPECT_TRUE(model.GetPartitionByName("Samp Lib")->hasDedicatedBanks);

    // Held by reference: after the content version is set to 4 and GetSetListInfo is called again,
    // this same object reports mode 0 instead of 1. A copy taken here would still say 1.
    const SSetListInfo& info = model.GetSetListInfo();
    EXPECT_TRUE(info.isSupported);
    EXPECT_EQ(info.setListMode, 1u);
    model.ContentVersion_Set(4);
    EXPECT_EQ(model.GetSetListInfo().setListMode, 0u);
    EXPECT_EQ(&model.GetSetListInfo(), &info);

    // Support is a question to ask and not a gate: setting version 4 took effect above although it
    // is unsupported, and a backup of version 9 still returns 0.
    EXPECT_FALSE(model.ContentVersion_IsSupported(4));
    EXPECT_EQ(model.Archive_OnPostUnZip(kArchiveBackup, Quarn::FileSystem::CFolder("/x"), 9), 0);

    // Starting from 0, both outputs must be written for the checks below to pass: bank 12 and
    // entry 3 come through unchanged. Fenwy 4 refuses the same file type and stream with 1.
    unsigned int bank = 0;
    unsigned int entry = 0;
    EXPECT_EQ(model.GetLocationConverter()->ConvertLocation(Quarn::FileSystem::CFileType::s_kVSMP,
                                                            Quarn::FileStream::EStreamType_TBIN, 0x00070009,
                                                            12, 3, &bank, &entry),
              0);
    EXPECT_EQ(bank, 12u) << "percussion of any kind";
    EXPECT_EQ(entry, 3u);
}
