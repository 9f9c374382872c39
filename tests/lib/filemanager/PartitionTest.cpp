#include "lib/filemanager/base/Partition.h"

#include <gtest/gtest.h>

using namespace Quarn::FileManager;

namespace {

CFile File(uint32_t bank, uint32_t location, const wxString& name) {
    CFile file(SFileSpec(1, bank, location));
    file.GetMetaData().SetName(name);
    return file;
}

CPartInfo FlagsInfo(bool namesUnique, bool eraseNeeded = false) {
    CPartInfo info;
    info.index = 1;
    info.props.name = "Samp Lib";
    info.props.flags[7] = !namesUnique;
    info.props.eraseSupported = eraseNeeded;
    info.fileCount = 10;
    info.freeBlocks = 100;
    info.otherBlocks1 = 50;
    info.deletedBlocks = 20;
    return info;
}

struct SCounts {
    uint32_t files, free, used, deleted;
    bool operator==(const SCounts&) const = default;
};

SCounts Counts(const CPartition& partition) {
    return {partition.GetFileCntState(), partition.GetFreeBlocks(), partition.GetUsedBlocks(),
            partition.GetDeletedBlocks()};
}

std::vector<wxString> NamesIn(const CPartition& partition) {
    std::vector<wxString> names;
    for (const CFile& file : partition)
        names.push_back(file.GetMetaData().GetName());
    return names;
}

CFile* ByName(const CPartition& partition, const wxString& name,
              CPartition::ECase compare = CPartition::kCaseExact) {
    CFile* file = nullptr;
    const int answer = partition.GetFile(name, &file, compare);
    EXPECT_EQ(answer == 0, file != nullptr);
    return file;
}

} // namespace

TEST(PartitionCache, NewPartitionIsEmptyAndInvalid) {
    const CPartition partition;
    EXPECT_FALSE(partition.IsValid() || partition.IsDirty() || partition.IsInSync() ||
                 partition.IsRegistered() || partition.IsFullListingForced() ||
                 partition.HasDedicatedBanks() || partition.IsInvalidateEnabled());
    EXPECT_EQ(static_cast<uint32_t>(partition.GetInfo().index), 0xFFFFFFFFu);
    EXPECT_EQ(partition.GetFileCnt(), 0u);
    EXPECT_EQ(partition.GetBeginCnt(), 0);
}

TEST(PartitionCache, NamesNotUniqueAreFoundByWalkingInAddressOrder) {
    CPartition partition;
    partition.SetInfo(FlagsInfo(false));
    partition.AddFile(File(1, 0, "Pad"));
    partition.AddFile(File(0, 3, "Pad"));
    EXPECT_EQ(partition.GetFileCnt(), 2u);
    EXPECT_EQ(ByName(partition, "Pad")->GetSpec(), SFileSpec(1, 0, 3));
}

TEST(PartitionCache, SameNameWithUniqueNames) {
    for (const bool organize : {false, true}) {
        CPartition partition;
        partition.SetInfo(FlagsInfo(true));
        if (organize)
            partition.EnableOrganizeUniqueNamesHack();
        partition.AddFile(File(0, 1, "Pad"));
        partition.AddFile(File(0, 2, "Pad"));
        // Organizing drops the older file; otherwise both stay and the name finds the first.
        EXPECT_EQ(partition.GetFileCnt(), organize ? 1u : 2u) << organize;
        EXPECT_EQ(ByName(partition, "Pad")->GetSpec(), SFileSpec(1, 0, organize ? 2 : 1)) << organize;
    }
}

TEST(PartitionCache, RemovingOneOfTwoSameNamedFilesKeepsTheOtherFindable) {
    for (const uint32_t removed : {1u, 2u}) {
        CPartition partition;
        partition.SetInfo(FlagsInfo(true));
        partition.AddFile(File(0, 1, "Pad"));
        partition.AddFile(File(0, 2, "Pad"));
        EXPECT_EQ(partition.RemoveFile(SFileSpec(1, 0, removed)), 0);
        CFile* left = ByName(partition, "Pad");
        ASSERT_NE(left, nullptr) << removed;
        EXPECT_EQ(left->GetSpec(), SFileSpec(1, 0, 3 - removed));
        EXPECT_EQ(partition.RemoveFile(SFileSpec(1, 0, 3 - removed)), 0);
        EXPECT_EQ(ByName(partition, "Pad"), nullptr);
    }
    CPartition partition;
    EXPECT_EQ(partition.RemoveFile(SFileSpec(1, 0, 0)), 2);
}

TEST(PartitionCache, CaseOfNameLookups) {
    CPartition partition;
    partition.SetInfo(FlagsInfo(true));
    partition.AddFile(File(0, 1, "Grand Piano"));
    EXPECT_EQ(ByName(partition, "grand piano"), nullptr);
    ASSERT_NE(ByName(partition, "grand piano", CPartition::kCaseIgnore), nullptr);
    EXPECT_EQ(ByName(partition, "grand pian", CPartition::kCaseIgnore), nullptr);
    CFile* file = nullptr;
    EXPECT_EQ(partition.GetFile(SFileSpec(1, 0, 1), &file), 0);
    EXPECT_EQ(partition.GetFile(SFileSpec(1, 0, 2), &file), 1);
    EXPECT_EQ(file, nullptr);
}

TEST(PartitionCache, PreExecutionCounts) {
    struct Case {
        const char* what;
        std::function<int(CPartition&)> apply;
        int answer;
        SCounts counts;
        bool dirty, inSync;
    };
    const Case cases[] = {
        {"download",
         [](CPartition& p) { return p.PreExec_Download(File(2, 0, "New"), 5); },
         0,
         {11, 95, 55, 20},
         true,
         false},
        {"delete queued",
         [](CPartition& p) { return p.PreExec_DeleteQueued(SFileSpec(1, 0, 1), 5); },
         0,
         {9, 105, 45, 20},
         true,
         false},
        {"delete queued, none there",
         [](CPartition& p) { return p.PreExec_DeleteQueued(SFileSpec(1, 9, 9), 5); },
         2,
         {10, 100, 50, 20},
         true,
         false},
        {"delete to free",
         [](CPartition& p) { return p.PreExec_Delete(SFileSpec(1, 0, 1), 5, CPartition::kBlocksToFree); },
         0,
         {9, 105, 45, 20},
         true,
         false},
        {"delete to deleted",
         [](CPartition& p) { return p.PreExec_Delete(SFileSpec(1, 0, 1), 5, CPartition::kBlocksToDeleted); },
         0,
         {9, 100, 45, 25},
         true,
         false},
        {"delete to nowhere",
         [](CPartition& p) { return p.PreExec_Delete(SFileSpec(1, 0, 1), 5, CPartition::kBlocksNowhere); },
         0,
         {9, 100, 45, 20},
         true,
         false},
        {"erase", [](CPartition& p) { return p.PreExec_Erase(8); }, 0, {10, 108, 50, 12}, true, false},
        {"erase reported",
         [](CPartition& p) { return p.PostExec_Erase(8); },
         0,
         {10, 108, 50, 12},
         true,
         true},
        {"same name",
         [](CPartition& p) { return p.PreExec_SetName(SFileSpec(1, 0, 1), "Pad"); },
         0,
         {10, 100, 50, 20},
         false,
         true},
        {"rename",
         [](CPartition& p) { return p.PreExec_SetName(SFileSpec(1, 0, 1), "Lead"); },
         0,
         {10, 100, 50, 20},
         true,
         true},
        {"rename, none there",
         [](CPartition& p) { return p.PreExec_SetName(SFileSpec(1, 5, 1), "Lead"); },
         1,
         {10, 100, 50, 20},
         false,
         true},
        {"category",
         [](CPartition& p) { return p.PreExec_SetCategory(SFileSpec(1, 0, 1), 7); },
         0,
         {10, 100, 50, 20},
         true,
         true},
    };
    for (const Case& c : cases) {
        CPartition partition;
        partition.SetInfo(FlagsInfo(true));
        partition.AddFile(File(0, 1, "Pad"));
        partition.SetInSync(true);
        EXPECT_EQ(c.apply(partition), c.answer) << c.what;
        EXPECT_EQ(Counts(partition), c.counts) << c.what;
        EXPECT_EQ(partition.IsDirty(), c.dirty) << c.what;
        EXPECT_EQ(partition.IsInSync(), c.inSync) << c.what;
    }
}

TEST(PartitionCache, DeleteTakesTheBlockModeFromTheEraseFlag) {
    for (const bool eraseNeeded : {false, true}) {
        CPartition partition;
        partition.SetInfo(FlagsInfo(true, eraseNeeded));
        partition.AddFile(File(0, 1, "Pad"));
        partition.PreExec_Delete(SFileSpec(1, 0, 1), 5);
        EXPECT_EQ(Counts(partition), (eraseNeeded ? SCounts{9, 100, 45, 25} : SCounts{9, 105, 45, 20}));
    }
}

TEST(PartitionCache, MoveSwapAndRenameKeepListAndNamesInStep) {
    CPartition partition;
    partition.SetInfo(FlagsInfo(true));
    partition.AddFile(File(0, 1, "A"));
    partition.AddFile(File(0, 2, "B"));
    EXPECT_EQ(partition.PreExec_Move(SFileSpec(1, 0, 7), SFileSpec(1, 0, 8)), 1);
    EXPECT_EQ(partition.PreExec_Move(SFileSpec(1, 0, 1), SFileSpec(1, 1, 0)), 0);
    EXPECT_EQ(NamesIn(partition), (std::vector<wxString>{"B", "A"}));
    EXPECT_EQ(ByName(partition, "A")->GetSpec(), SFileSpec(1, 1, 0));

    EXPECT_EQ(partition.PreExec_Swap(SFileSpec(1, 0, 2), SFileSpec(1, 0, 9)), 1);
    EXPECT_EQ(partition.PreExec_Swap(SFileSpec(1, 0, 2), SFileSpec(1, 1, 0)), 0);
    EXPECT_EQ(NamesIn(partition), (std::vector<wxString>{"A", "B"}));
    EXPECT_EQ(ByName(partition, "B")->GetSpec(), SFileSpec(1, 1, 0));

    EXPECT_EQ(partition.PreExec_SetName(SFileSpec(1, 1, 0), "C"), 0);
    EXPECT_EQ(ByName(partition, "B"), nullptr);
    EXPECT_EQ(ByName(partition, "C")->GetSpec(), SFileSpec(1, 1, 0));
}

TEST(PartitionCache, FileInfoAndDependencyReplies) {
    CPartition partition;
    partition.SetInfo(FlagsInfo(true));
    partition.AddFile(File(0, 1, "Old"));
    EXPECT_EQ(partition.PostExec_SetFileInfo(File(0, 1, "New"), true), 0);
    EXPECT_EQ(NamesIn(partition), (std::vector<wxString>{"New"}));
    EXPECT_EQ(ByName(partition, "Old"), nullptr);
    EXPECT_TRUE(partition.IsDirty());

    std::vector<SDepSpec> deps(2);
    EXPECT_EQ(partition.PostExec_SetDeps(SFileSpec(1, 0, 2), CFile::kDepsValid, deps), 1);
    EXPECT_EQ(partition.PostExec_SetDeps(SFileSpec(1, 0, 1), CFile::kDepsValid, deps), 0);
    EXPECT_EQ(ByName(partition, "New")->GetDeps().size(), 2u);
    EXPECT_EQ(ByName(partition, "New")->GetDepState(), CFile::kDepsValid);

    partition.PostExec_SetFileInfo(File(0, 1, "New"), false);
    EXPECT_EQ(partition.GetFileCnt(), 0u);
    EXPECT_EQ(ByName(partition, "New"), nullptr);
}

TEST(PartitionCache, FullListingFlags) {
    CPartition partition;
    partition.SetInSync(true);
    partition.ForceFullListing();
    EXPECT_TRUE(partition.IsFullListingForced());
    EXPECT_FALSE(partition.IsInSync());
    partition.SetInSync(true);
    partition.ResetFullListing();
    EXPECT_FALSE(partition.IsFullListingForced());
    EXPECT_TRUE(partition.IsInSync());
}

TEST(PartitionCache, HookSeesTheStoredInformationOnce) {
    struct CHook : IPostInfoHook {
        void OnPartInfo(CPartInfo& info) override {
            seen.push_back(info.freeBlocks);
            info.props.name = "Zezud";
        }
        std::vector<uint32_t> seen;
    } hook;
    CPartition partition;
    partition.SetInfoPostHook(&hook);
    partition.SetInfo(FlagsInfo(true));
    EXPECT_EQ(hook.seen, (std::vector<uint32_t>{100}));
    EXPECT_EQ(partition.GetName(), "Zezud");
}

TEST(PartitionCache, CopiesOwnTheirRecords) {
    CPartition source;
    source.SetInfo(FlagsInfo(true));
    source.SetValid(true);
    source.SetBeginCnt(2);
    source.AddFile(File(0, 1, "Pad"));
    CPartition copy(source);
    EXPECT_TRUE(copy.IsValid());
    EXPECT_EQ(copy.GetBeginCnt(), 2);
    copy.PreExec_Delete(SFileSpec(1, 0, 1), 5);
    copy.PreExec_SetName(SFileSpec(1, 0, 1), "Other");
    EXPECT_EQ(NamesIn(source), (std::vector<wxString>{"Pad"}));
    EXPECT_EQ(ByName(source, "Pad")->GetSpec(), SFileSpec(1, 0, 1));
    EXPECT_EQ(copy.GetFileCnt(), 0u);

    CFilePtrList list;
    list.Add(new CFile(File(0, 4, "Listed")));
    source.SetFileList(list);
    list.Free();
    EXPECT_EQ(NamesIn(source), (std::vector<wxString>{"Listed"}));
}
