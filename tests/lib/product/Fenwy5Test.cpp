/*
 * Checks the Fenwy 5 model, id 39, in two ways. A table of expected answers is handed to the
 * shared ProductTest::ExpectModel, and separate tests build the model with chosen OS version,
 * build and protocol to see what those switch on. The archive tests work on real files: they lay
 * out an unpacked backup in a scratch directory, run Archive_OnPostUnZip over it and read the
 * folders back.
 */
#include "ModelTable.h"

#include "lib/product/Fenwy5.h"
#include "tests/support/ScratchDir.h"

#include <filesystem>

using namespace Quarn::Product;
using ProductTest::SModelTable;
using TestSupport::CScratchDir;

namespace {

// Sample entries are labelled 1 to 99 first and then by letter and digit: entry 358 is 259 past
// those 99, so 259 / 10 = 25 gives Z and 259 % 10 = 9 gives the digit, hence Z9. The empty Set
// List bundle goes with protocol 8. Among the keyboards, the row for 3 ends in 5 and repeats the
// key range of the row before it.
const SModelTable kFenwy5 = {
    .id = 39,
    .name = "Vesk Fenwy 5",
    .versionMin = 100,
    .versionRecommended = 140,
    .versionMax = 0xEFFFFFFF,
    .backupExt = "vf5b",
    .backupDesc = "Vesk Fenwy 5 Backup",
    .partitions =
        {
            {"Zezud (Native)", kPartitionNative, "file", {"*"}, false, true},
            {"Zezud", kPartitionPiano, "piano", {"vpno", "vpno"}, true, false},
            {"Samp Lib (Native)", kPartitionNative, "file", {"*"}, false, true},
            {"Samp Lib", kPartitionSampLib, "sample", {"vsmp"}, true, false},
            {"Program", kPartitionProgram, "program", {"vf5p"}, true, false},
            // The factory's unit speaks protocol 8, which cannot bundle set lists.
            {"Set List", kPartitionSong, "song", {"vf5t"}, true, true},
            {"Live", kPartitionLive, "file", {"vf5l"}, true, true},
            {"Settings", kPartitionSettings, "file", {"vf5s"}, true, true},
        },
    .bundles = {{"Program", "Program Bundle", "vf5pbundle", {"Zezud:", "Samp Lib:"}},
                {"Set List", "", "", {}}},
    .categories = {{"Program",
                    {{18, "B3"},
                     {19, "Farf"},
                     {20, "Vx"},
                     {21, "Grand"},
                     {22, "Upright"},
                     {23, "EPiano1"},
                     {24, "EPiano2"},
                     {25, "Clav/Hps"},
                     {14, "User"},
                     {17, "None"}}}},
    .keyboards = {{1, 29, 101, 0}, {0, 36, 96, 0}, {2, 29, 101, 0}, {3, 29, 101, 5}},
    .entries = {{"Samp Lib", 0, "1"},
                {"Samp Lib", 98, "99"},
                {"Samp Lib", 99, "A0"},
                {"Samp Lib", 100, "A1"},
                {"Samp Lib", 108, "A9"},
                {"Samp Lib", 109, "B0"},
                {"Samp Lib", 358, "Z9"}},
    .osVersion = 145,
};

Quarn::FileSystem::CFolder Folder(const CScratchDir& dir) {
    return wxString::FromUTF8(dir.Path().string());
}

} // namespace

TEST(Fenwy5Model, AnswersItsTable) {
    ProductTest::ExpectModel(kFenwy5);
}

// The minimum is inclusive: 99 is refused and leaves the pointer null, 100 yields a model.
TEST(Fenwy5Model, RefusedBelowItsMinimumOsVersion) {
    std::unique_ptr<CProductBase> model;
    EXPECT_EQ(CProduct().New(SCaps{39, 99, 1, 8, 0}, model), kResultOSNotSupported);
    EXPECT_EQ(model, nullptr);
    EXPECT_EQ(CProduct().New(SCaps{39, 100, 1, 8, 0}, model), kResultOk);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->GetName(), "Vesk Fenwy 5");
}

// The sample category column appears from 101/379 on, with the version compared before the build,
// so 100/999 does not have it. Set lists depend on the protocol instead: 9 shows them, while 8 and
// 0 hide them, even at the highest OS version in the table.
TEST(Fenwy5Model, OsBuildAndProtocolPickCategoryColumnAndSetLists) {
    const struct {
        uint32_t osVersion, build, protocol;
        bool categoryColumn;
        bool setListShown;
    } cases[] = {
        {101, 378, 8, false, false},
        {101, 379, 8, true, false},
        {100, 999, 9, false, true},
        {200, 400, 9, true, true},
        {0xEFFFFFFF, 0xEFFFFFFF, 0, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.osVersion << "/" << c.build << "/" << c.protocol);
        const CFenwy5 model(SCaps{39, c.osVersion, c.build, c.protocol});
        EXPECT_EQ(model.GetPartitionByName("Samp Lib")->showColCategory, c.categoryColumn);
        EXPECT_FALSE(model.GetPartitionByName("Program")->showColCategory);
        const SPartition& setList = *model.GetPartitionByName("Set List");
        EXPECT_FALSE(setList.showColCategory);
        // Visibility and bundling switch together, so a hidden set list partition offers no
        // bundle.
        EXPECT_EQ(setList.isHidden, !c.setListShown);
        EXPECT_EQ(setList.IsBundleSupported(), c.setListShown);
    }
}

TEST(Fenwy5Model, SetListsBundleFourLetteredPrograms) {
    const CFenwy5 model(SCaps{39, 140, 400, 9});
    const SPartition& setList = *model.GetPartitionByName("Set List");
    EXPECT_EQ(setList.GetBundleDesc(), "Song Bundle");
    EXPECT_EQ(setList.GetBundleExt().GetString(), "vf5tbundle");
    const CDepInfo& deps = setList.GetDepInfo();
    EXPECT_EQ(deps.slotLabel, "Program");
    ASSERT_EQ(deps.count, 4u);
    std::vector<wxString> shown;
    // Entries hold indexes into two name tables, so a label is joined from both: the first entry
    // gives Program and A, hence Program:A.
    for (uint32_t i = 0; i < deps.count; ++i)
        shown.push_back(deps.partitionNames[deps.entries[i].partitionIndex] + ":" +
                        deps.slotNames[deps.entries[i].slotIndex]);
    EXPECT_EQ(shown, (std::vector<wxString>{"Program:A", "Program:B", "Program:C", "Program:D"}));
}

TEST(Fenwy5Model, AnswersItsQuestions) {
    const CFenwy5 model(SCaps{39, 140, 400, 9});
    EXPECT_TRUE(model.IsOrganizeUniqueNamesEnabled());
    EXPECT_TRUE(model.IsSampleEditor3Supported());
    EXPECT_FALSE(model.IsFileCacheSupported());
    EXPECT_FALSE(model.IsTranscode(Quarn::FileSystem::CFile("/none/old.vsmp")));
    EXPECT_FALSE(model.Bundle_IsMultiBankDownloadOk(1));
    EXPECT_EQ(model.GetLocationConverter(), &model);
    for (const auto& [version, supported] :
         {std::pair{0u, true}, {1u, true}, {2u, false}, {0xFFFFFFFFu, false}})
        EXPECT_EQ(model.ContentVersion_IsSupported(version), supported) << version;
    EXPECT_TRUE(model.GetSetListInfo().isSupported);
    EXPECT_EQ(model.GetSetListInfo().setListMode, 1u);
}

// For a backup, Set List/Bank n becomes Set List/Set List n. A gap in the numbers, as in 1, 3, 4,
// or no set list folder at all still counts as success, and a bundle is left as it was unpacked.
TEST(Fenwy5Model, BackupsGetTheirSetListFoldersRenamed) {
    const struct {
        std::vector<int> banks; // the "Set List/Bank n" folders in the unpacked backup
        EArchive kind;
    } cases[] = {
        {{1, 2, 3, 4}, kArchiveBackup},
        {{1, 3, 4}, kArchiveBackup},
        {{}, kArchiveBackup},
        {{1, 2}, kArchiveBundle},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.banks.size() << " folders, kind " << c.kind);
        // A fresh directory for each case keeps folders renamed in one from clashing with the
        // next.
        CScratchDir dir;
        for (const int n : c.banks)
            TestSupport::WriteFileBytes(dir.Path() / "Set List" / ("Bank " + std::to_string(n)) / "song.vf5t",
                                        "song " + std::to_string(n));
        CFenwy5 model(SCaps{39, 140, 400, 9});
        // The content version is not examined.
        EXPECT_EQ(model.Archive_OnPostUnZip(c.kind, Folder(dir), 7), 0);
        EXPECT_EQ(model.Archive_GetResultString(), "Success");
        const bool renamed = c.kind == kArchiveBackup;
        for (const int n : c.banks) {
            const std::string bank = "Bank " + std::to_string(n);
            const std::string setList = "Set List " + std::to_string(n);
            EXPECT_EQ(std::filesystem::exists(dir.Path() / "Set List" / bank), !renamed) << n;
            // The song's text carries its bank number, so reading it back shows that folder n went
            // to n and was not swapped with another.
            EXPECT_EQ(TestSupport::ReadFileBytes(dir.Path() / "Set List" / (renamed ? setList : bank) /
                                                 "song.vf5t"),
                      "song " + std::to_string(n));
        }
    }
}

// One clash does not stop the run: Bank 2 stays put because Set List 2 exists and the call returns
// 2, yet Bank 1 and Bank 3 are still moved.
TEST(Fenwy5Model, SetListFolderAlreadyThereIsNeverOverwritten) {
    CScratchDir dir;
    // Each file holds the name of the folder it started in, so its contents tell where it came
    // from after the move.
    for (const char* folder : {"Bank 1", "Bank 2", "Set List 2", "Bank 3"})
        TestSupport::WriteFileBytes(dir.Path() / "Set List" / folder / "song.vf5t", folder);
    CFenwy5 model(SCaps{39, 140, 400, 9});

    EXPECT_EQ(model.Archive_OnPostUnZip(kArchiveBackup, Folder(dir), 1), 2);
    EXPECT_NE(model.Archive_GetResultString(), "Success");
    EXPECT_FALSE(model.Archive_GetResultString().empty());
    // The other folders are still moved; the clashing pair stays as it was.
    EXPECT_EQ(TestSupport::ReadFileBytes(dir.Path() / "Set List" / "Set List 1" / "song.vf5t"), "Bank 1");
    EXPECT_EQ(TestSupport::ReadFileBytes(dir.Path() / "Set List" / "Set List 3" / "song.vf5t"), "Bank 3");
    EXPECT_EQ(TestSupport::ReadFileBytes(dir.Path() / "Set List" / "Bank 2" / "song.vf5t"), "Bank 2");
    EXPECT_EQ(TestSupport::ReadFileBytes(dir.Path() / "Set List" / "Set List 2" / "song.vf5t"), "Set List 2");
}
