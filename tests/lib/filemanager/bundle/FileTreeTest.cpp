// The tree of a bundle's files: classes and traversal orders from description entries and
// from instrument addresses, with and without the removal of repeated dependencies.
#include "lib/filemanager/bundle/FileTree.h"
#include "tests/support/SmallStack.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <set>
#include <string>

namespace {

using namespace Quarn::FileManager::Feature;

SDep Entry(const char* path, std::initializer_list<const char*> deps) {
    return SDep(path, std::vector<wxString>(deps.begin(), deps.end()));
}

// Files "f0" to "f<files - 1>", each using the next.
std::vector<SDep> Chain(int files) {
    std::vector<SDep> entries;
    for (int i = 0; i + 1 < files; ++i)
        entries.push_back(Entry(("f" + std::to_string(i)).c_str(), {("f" + std::to_string(i + 1)).c_str()}));
    return entries;
}

std::string Names(const std::vector<CFile*>& files) {
    std::string names;
    for (const CFile* file : files)
        names += (names.empty() ? "" : " ") + file->GetRelPath().ToStdString();
    return names;
}

std::string Order(const CFileTree& tree, CFileTree::ETraverse order) {
    std::vector<CFile*> files{nullptr};
    tree.Traverse(order, files);
    return Names(files);
}

std::string DepNames(const CFileTree& tree, const char* path) {
    return Names(tree.GetFile_Rel(path)->GetDeps());
}

TEST(FileTree, EntriesGiveClassesAndOrders) {
    const CFileTree tree({Entry("P", {"S1", "S2"}), Entry("S1", {"X"})}, Quarn::FileSystem::CFolder("/b"));
    const struct {
        const char* path;
        CFile::EFileClass fileClass;
    } classes[] = {{"P", CFile::kFileClass_Base},
                   {"S1", CFile::kFileClass_DepWithDeps},
                   {"S2", CFile::kFileClass_Dep},
                   {"X", CFile::kFileClass_Dep}};
    for (const auto& c : classes)
        EXPECT_EQ(tree.GetFile_Rel(c.path)->GetFileClass(), c.fileClass) << c.path;
    EXPECT_EQ(Order(tree, CFileTree::kTraverse_DepsOnlyLeavesFirst), "X S1 S2");
    EXPECT_EQ(Order(tree, CFileTree::kTraverse_FullTreeDepthFirst), "P S1 X S2");
    EXPECT_EQ(Order(tree, CFileTree::kTraverse_BaseFiles), "P");
    EXPECT_EQ(Order(tree, CFileTree::kTraverse_All), "P S1 S2 X");
    EXPECT_EQ(tree.GetRootDir(), "/b");
}

TEST(FileTree, RepeatedDependenciesAreRemovedOnlyBelowOtherFiles) {
    // S1 is described once for each program that uses it; P3 names S2 twice itself.
    const CFileTree tree({Entry("P1", {"S1"}), Entry("P2", {"S1"}), Entry("S1", {"X"}), Entry("S1", {"X"}),
                          Entry("P3", {"S2", "S2"})},
                         Quarn::FileSystem::CFolder("/b"));
    EXPECT_EQ(DepNames(tree, "S1"), "X");
    EXPECT_EQ(DepNames(tree, "P3"), "S2 S2");
    // Each walk lists a file once, however many files use it.
    EXPECT_EQ(Order(tree, CFileTree::kTraverse_FullTreeDepthFirst), "P1 S1 X P2 P3 S2");
    EXPECT_EQ(Order(tree, CFileTree::kTraverse_DepsOnlyLeavesFirst), "X S1 S2");
}

TEST(FileTree, AChainOfDiamondsIsWalkedOnceFileByFile) {
    // 60 entries: each file of a level uses both files of the next, 2^30 ways down.
    std::vector<SDep> entries;
    std::vector<std::string> names;
    for (int level = 0; level < 30; ++level)
        for (const char side : {'a', 'b'})
            names.push_back("L" + std::to_string(level) + side);
    for (size_t i = 0; i < names.size(); ++i) {
        const size_t next = i / 2 * 2 + 2;
        if (next < names.size())
            entries.push_back(Entry(names[i].c_str(), {names[next].c_str(), names[next + 1].c_str()}));
        else
            entries.push_back(Entry(names[i].c_str(), {"S"}));
    }
    ASSERT_EQ(entries.size(), 60u);
    const CFileTree tree(entries, Quarn::FileSystem::CFolder("/b"));
    std::vector<CFile*> files;
    for (const auto order : {CFileTree::kTraverse_FullTreeDepthFirst,
                             CFileTree::kTraverse_DepsOnlyLeavesFirst, CFileTree::kTraverse_All}) {
        tree.Traverse(order, files);
        EXPECT_EQ(std::set<CFile*>(files.begin(), files.end()).size(), files.size()) << order;
    }
    tree.Traverse(CFileTree::kTraverse_FullTreeDepthFirst, files);
    EXPECT_EQ(files.size(), 61u);
    tree.Traverse(CFileTree::kTraverse_DepsOnlyLeavesFirst, files);
    // Every file but the two bases, each after the files it uses.
    ASSERT_EQ(files.size(), 59u);
    EXPECT_EQ(Names({files[0], files[1], files[2], files.back()}), "S L29a L29b L1b");
}

TEST(FileTree, AChainOfFilesIsWalkedWithoutRecursion) {
    // Each file uses the next: a walk that went one call deeper per file would need
    // about a megabyte of stack here, where the walks get 128 KiB.
    constexpr int kFiles = 20000;
    const CFileTree tree(Chain(kFiles), Quarn::FileSystem::CFolder("/b"));
    std::vector<CFile*> full, leavesFirst;
    TestSupport::RunOnSmallStack(128 << 10, [&] {
        tree.Traverse(CFileTree::kTraverse_FullTreeDepthFirst, full);
        tree.Traverse(CFileTree::kTraverse_DepsOnlyLeavesFirst, leavesFirst);
    });
    ASSERT_EQ(full.size(), size_t(kFiles));
    ASSERT_EQ(leavesFirst.size(), size_t(kFiles - 1));
    for (int i = 0; i < kFiles; ++i)
        ASSERT_EQ(full[size_t(i)]->GetRelPath(), "f" + std::to_string(i));
    for (int i = 1; i < kFiles; ++i)
        ASSERT_EQ(leavesFirst[size_t(kFiles - 1 - i)]->GetRelPath(), "f" + std::to_string(i));
}

// The files the planner's walk visits from the first node, each marked as planned and
// followed unless its name is in skipped; the walk ends at the name end.
std::string Planned(const CFileTree& tree, const std::set<std::string>& skipped = {}, const char* end = "") {
    std::string names;
    WalkUntransferred(tree.ConstBegin()->get(), [&](CFile* file) {
        const std::string name = file->GetRelPath().ToStdString();
        names += (names.empty() ? "" : " ") + name;
        if (name == end)
            return EVisit::kEnd;
        if (skipped.contains(name))
            return EVisit::kSkip;
        file->SetTransferred(true);
        return EVisit::kFollow;
    });
    return names;
}

TEST(FileTree, ThePlannersWalkVisitsEachUnplannedFileBeforeTheFilesItUses) {
    const auto tree = [] {
        return std::make_unique<CFileTree>(
            std::vector<SDep>{Entry("P", {"S1", "S2", "P"}), Entry("S1", {"X", "S2"}), Entry("S2", {"X"})},
            Quarn::FileSystem::CFolder("/b"));
    };
    const struct {
        std::set<std::string> skipped;
        const char* end;
        const char* visits;
    } cases[] = {
        {{}, "", "P S1 X S2"},
        // A file not marked is visited again where another file uses it.
        {{"S2"}, "", "P S1 X S2 S2"},
        {{"S1"}, "", "P S1 S2 X"},
        {{"P"}, "", "P"},
        {{}, "X", "P S1 X"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Planned(*tree(), c.skipped, c.end), c.visits) << c.visits;
    // A file planned before is not visited, nor what only it leads to.
    const auto planned = tree();
    planned->GetFile_Rel("S1")->SetTransferred(true);
    EXPECT_EQ(Planned(*planned), "P S2 X");
}

TEST(FileTree, ThePlannersWalkGoesDownAChainOfDiamondsFileByFile) {
    // Each file of a level uses both files of the next, 2^30 ways down.
    std::vector<SDep> entries;
    for (int level = 0; level < 30; ++level)
        for (const char* side : {"a", "b"})
            entries.push_back(Entry(("L" + std::to_string(level) + side).c_str(),
                                    {("L" + std::to_string(level + 1) + "a").c_str(),
                                     ("L" + std::to_string(level + 1) + "b").c_str()}));
    const CFileTree tree(entries, Quarn::FileSystem::CFolder("/b"));
    // Down the "a" side to the last level, then the "b" side back up, each file once.
    std::string expected;
    for (int level = 0; level <= 30; ++level)
        expected += "L" + std::to_string(level) + "a ";
    for (int level = 30; level >= 1; --level)
        expected += "L" + std::to_string(level) + "b" + (level > 1 ? " " : "");
    EXPECT_EQ(Planned(tree), expected);
}

TEST(FileTree, ThePlannersWalkGoesDownAChainWithoutRecursion) {
    // As the walks of the tree above: some megabytes of stack for a walk that went one call
    // deeper per file, where it gets 128 KiB.
    constexpr int kFiles = 20000;
    const CFileTree tree(Chain(kFiles), Quarn::FileSystem::CFolder("/b"));
    std::vector<const CFile*> visits;
    bool ended = true;
    TestSupport::RunOnSmallStack(128 << 10, [&] {
        ended = !WalkUntransferred(tree.ConstBegin()->get(), [&](CFile* file) {
            visits.push_back(file);
            file->SetTransferred(true);
            return EVisit::kFollow;
        });
    });
    EXPECT_FALSE(ended);
    ASSERT_EQ(visits.size(), size_t(kFiles));
    for (int i = 0; i < kFiles; ++i)
        ASSERT_EQ(visits[size_t(i)]->GetRelPath(), "f" + std::to_string(i));
}

TEST(FileTree, ALaterPathChangeMovesTheLookup) {
    const SFileSpec first(0, 0, 1), second(0, 0, 2);
    CFileTree tree({first, second}, Quarn::FileSystem::CFolder("/b"));
    tree.SetPath_Rel(second, "Same");
    tree.SetPath_Rel(first, "Same");
    // The first node of a path is the one added first.
    EXPECT_EQ(tree.GetFile_Rel("Same"), tree.GetFile(first));
    tree.SetPath_Rel(first, "Other");
    EXPECT_EQ(tree.GetFile_Rel("Same"), tree.GetFile(second));
    EXPECT_EQ(tree.GetFile_Rel("Other"), tree.GetFile(first));
    // Named last, the node added first is again the first of its path, until it goes.
    tree.SetPath_Rel(first, "Same");
    EXPECT_EQ(tree.GetFile_Rel("Same"), tree.GetFile(first));
    EXPECT_EQ(tree.GetFile_Rel("Other"), nullptr);
    tree.RemoveBaseFile(first);
    EXPECT_EQ(tree.GetFile_Rel("Same"), tree.GetFile(second));
    tree.Clear();
    EXPECT_EQ(tree.GetFile_Rel("Other"), nullptr);
}

// The download gives the nodes of a read description their addresses on the instrument one by
// one: the lookup by address follows, the node added first being found for a shared address.
TEST(FileTree, ANodesNewAddressMovesTheLookup) {
    const SFileSpec unset, address(0, 0, 7);
    CFileTree tree({Entry("P", {"S1", "S2"})}, Quarn::FileSystem::CFolder("/b"));
    CFile* program = tree.GetFile_Rel("P");
    CFile* first = tree.GetFile_Rel("S1");
    CFile* second = tree.GetFile_Rel("S2");
    EXPECT_EQ(tree.GetFile(unset), program);
    second->SetSpec(address);
    EXPECT_EQ(tree.GetFile(address), second);
    program->SetSpec(address);
    EXPECT_EQ(tree.GetFile(address), program);
    EXPECT_EQ(tree.GetFile(unset), first);
    // A copy belongs to no tree.
    CFile copy(*first);
    copy.SetSpec(address);
    EXPECT_EQ(copy.GetSpec(), address);
    EXPECT_EQ(tree.GetFile(unset), first);
    EXPECT_EQ(tree.GetFile(address), program);
    tree.RemoveBaseFile(address);
    EXPECT_EQ(tree.GetFile(address), second);
}

// Each lookup finds the first node of its address or path in the tree's order through every
// way nodes come, go and change, among nodes that share a few addresses and paths.
TEST(FileTree, TheLookupsFindTheFirstNodeOfEachAddressAndPathThroughEveryChange) {
    CFileTree tree({Entry("P", {"A", "B"}), Entry("A", {"B", "C"}), Entry("Q", {"C"})},
                   Quarn::FileSystem::CFolder("/b"));
    std::mt19937 random(7);
    const auto pick = [&](size_t count) { return static_cast<uint32_t>(random() % count); };
    const std::vector<SFileSpec> specs{SFileSpec(), SFileSpec(1, 0, 0), SFileSpec(1, 0, 1),
                                       SFileSpec(0, 2, 1)};
    const std::vector<wxString> paths{"", "A", "B", "C", "D"};
    const auto spec = [&] { return specs[pick(specs.size())]; };
    const auto path = [&] { return paths[pick(paths.size())]; };
    const auto first = [&](const auto& key, const auto& of) -> CFile* {
        const auto found = std::find_if(tree.ConstBegin(), tree.ConstEnd(),
                                        [&](const auto& file) { return of(*file) == key; });
        return found == tree.ConstEnd() ? nullptr : found->get();
    };
    for (int step = 0; step < 3000; ++step) {
        const uint32_t change = pick(7);
        switch (change) {
        case 0:
            tree.AddFile(spec());
            break;
        case 1:
            tree.AddFile(path());
            break;
        case 2:
            if (tree.ConstBegin() != tree.ConstEnd())
                tree.ConstBegin()[pick(size_t(tree.ConstEnd() - tree.ConstBegin()))]->SetSpec(spec());
            break;
        case 3:
            tree.SetPath_Rel(spec(), path());
            break;
        case 4: {
            const SFileSpec removed = spec();
            if (CFile* file = tree.GetFile(removed))
                file->SetFileClass(CFile::kFileClass_Base);
            tree.RemoveBaseFile(removed);
            break;
        }
        case 5: {
            const SFileSpec user = spec();
            tree.SetDeps(user, {spec(), spec()}, CFileTree::kSetDeps_All);
            break;
        }
        default:
            if (pick(40) == 0)
                tree.Clear();
            break;
        }
        for (const SFileSpec& key : specs)
            ASSERT_EQ(tree.GetFile(key), first(key, [](const CFile& file) { return file.GetSpec(); }))
                << "step " << step << ", change " << change << ", location " << key.location;
        for (const wxString& key : paths)
            ASSERT_EQ(tree.GetFile_Rel(key), first(key, [](const CFile& file) { return file.GetRelPath(); }))
                << "step " << step << ", change " << change << ", path " << key;
    }
}

TEST(FileTree, ABaseFileNamedLaterAsADependencyStaysBase) {
    const CFileTree tree({Entry("P1", {}), Entry("P2", {"P1"})}, Quarn::FileSystem::CFolder("/b"));
    EXPECT_EQ(tree.GetFile_Rel("P1")->GetFileClass(), CFile::kFileClass_Base);
    EXPECT_EQ(Order(tree, CFileTree::kTraverse_BaseFiles), "P1 P2");
}

TEST(FileTree, AFileThatUsesItselfIsWalkedOnce) {
    const CFileTree tree({Entry("P", {"P", "S"}), Entry("S", {"P"})}, Quarn::FileSystem::CFolder("/b"));
    EXPECT_EQ(Order(tree, CFileTree::kTraverse_FullTreeDepthFirst), "P S");
    EXPECT_EQ(Order(tree, CFileTree::kTraverse_DepsOnlyLeavesFirst), "S");
}

// The dependencies as the instrument reports them, address by address: a cycle among them
// is found, whatever classes its files have; chains and diamonds have none.
TEST(FileTree, ACycleAmongTheReportedDependenciesIsFound) {
    const auto at = [](uint32_t location) { return SFileSpec(1, 0, location); };
    struct SCase {
        const char* what;
        std::vector<std::pair<uint32_t, std::vector<uint32_t>>> replies;
        std::vector<uint32_t> cycle;
    };
    std::vector<std::pair<uint32_t, std::vector<uint32_t>>> chain, diamonds;
    for (uint32_t i = 0; i < 20000; ++i)
        chain.push_back({i, {i + 1}});
    for (uint32_t level = 0; level < 30; ++level)
        for (const uint32_t side : {0u, 1u})
            diamonds.push_back({2 * level + side, {2 * level + 2, 2 * level + 3}});
    const SCase cases[] = {
        {"a chain", chain, {}},
        {"30 levels of diamonds", diamonds, {}},
        {"a file that uses itself", {{0, {1}}, {1, {2, 1}}}, {1}},
        {"back to the base file", {{0, {1}}, {1, {2}}, {2, {3, 0}}}, {0, 1, 2}},
        {"a cycle below", {{0, {1, 4}}, {1, {2}}, {2, {3}}, {3, {1}}}, {1, 2, 3}},
    };
    for (const SCase& c : cases) {
        CFileTree tree({at(0)}, Quarn::FileSystem::CFolder("/b"));
        for (const auto& [file, deps] : c.replies) {
            std::vector<SFileSpec> specs;
            for (const uint32_t dep : deps)
                specs.push_back(at(dep));
            tree.SetDeps(at(file), specs, CFileTree::kSetDeps_All);
        }
        std::vector<uint32_t> cycle;
        TestSupport::RunOnSmallStack(128 << 10, [&] {
            for (const CFile* file : FindCycle(tree))
                cycle.push_back(file->GetSpec().location);
        });
        EXPECT_EQ(cycle, c.cycle) << c.what;
        EXPECT_EQ(tree.GetFile(at(0))->GetFileClass(), CFile::kFileClass_Base) << c.what;
    }
}

TEST(FileTree, SetDepsByAddressWithAndWithoutDedup) {
    const SFileSpec program(1, 0, 0), sample(0, 2, 5), other(0, 2, 6);
    for (const auto mode : {CFileTree::kSetDeps_Unique, CFileTree::kSetDeps_All}) {
        CFileTree tree({program, program}, Quarn::FileSystem::CFolder("/b"));
        ASSERT_EQ(tree.ConstEnd() - tree.ConstBegin(), 1);
        tree.SetDeps(program, {sample, other, sample}, mode);
        const CFile* file = tree.GetFile(program);
        EXPECT_EQ(file->GetFileClass(), CFile::kFileClass_Base);
        EXPECT_EQ(file->GetDeps().size(), mode == CFileTree::kSetDeps_Unique ? 2u : 3u);
        EXPECT_EQ(tree.GetFile(sample)->GetFileClass(), CFile::kFileClass_Dep);
        // A dependency that reports dependencies of its own becomes class 2.
        tree.SetDeps(sample, {SFileSpec(2, 0, 1)}, mode);
        EXPECT_EQ(tree.GetFile(sample)->GetFileClass(), CFile::kFileClass_DepWithDeps);
        std::vector<CFile*> leavesFirst;
        tree.Traverse(CFileTree::kTraverse_DepsOnlyLeavesFirst, leavesFirst);
        EXPECT_EQ(leavesFirst.front(), tree.GetFile(SFileSpec(2, 0, 1)));
    }
}

TEST(FileTree, PathsTransfersAndRemovalByAddress) {
    const SFileSpec program(1, 0, 0), sample(0, 2, 5);
    CFileTree tree({program}, Quarn::FileSystem::CFolder("/tmp/bundle"));
    tree.SetDeps(program, {sample}, CFileTree::kSetDeps_Unique);
    tree.SetPath_Abs(sample, "/tmp/bundle/Samp Lib/Bank C/Violin.vsmp");
    tree.SetPath_Rel(program, "Program/Bank A/Strings.vk4p");
    tree.SetPath_Rel(SFileSpec(9, 9, 9), "nowhere");
    EXPECT_EQ(tree.GetFile_Abs("/tmp/bundle/Samp Lib/Bank C/Violin.vsmp"), tree.GetFile(sample));
    EXPECT_EQ(tree.GetFile_Abs("/tmp/Samp Lib/Bank C/Violin.vsmp"), nullptr);
    EXPECT_EQ(tree.GetFile_Rel("Program/Bank A/Strings.vk4p"), tree.GetFile(program));

    tree.SetTransferred({sample, SFileSpec(9, 9, 9)});
    EXPECT_TRUE(tree.GetFile(sample)->IsTransferred());
    EXPECT_FALSE(tree.GetFile(program)->IsTransferred());

    tree.RemoveBaseFile(sample); // not a base file
    tree.RemoveBaseFile(program);
    EXPECT_EQ(tree.GetFile(program), nullptr);
    ASSERT_NE(tree.GetFile(sample), nullptr);
    EXPECT_EQ(Order(tree, CFileTree::kTraverse_All), "Samp Lib/Bank C/Violin.vsmp");
}

TEST(FileTree, NodesCopyAndResetWithoutDependencies) {
    CFile dep(SFileSpec(0, 0, 1));
    CFile file(wxString("P"));
    file.SetFileClass(CFile::kFileClass_Base);
    file.SetTransferred(true);
    file.AddDep(&dep);
    const CFile copy(file);
    EXPECT_EQ(copy.GetRelPath(), "P");
    EXPECT_EQ(copy.GetFileClass(), CFile::kFileClass_Base);
    EXPECT_TRUE(copy.IsTransferred());
    EXPECT_TRUE(copy.GetDeps().empty());
    file.Init();
    EXPECT_EQ(file.GetFileClass(), CFile::kFileClass_Unknown);
    EXPECT_FALSE(file.IsTransferred());
    EXPECT_TRUE(file.GetDeps().empty());
    EXPECT_EQ(file.GetRelPath(), "P");
}

} // namespace
