// The takes of runs that ended without the user's word: moved into "Unsaved Takes" under a name of
// their own, never over a file, from one file system or across two; a take that cannot move stays
// where it was; the run folders of editors that are gone give up their takes, and those of
// editors that still run, and folders that are no editor's run folder, are left alone.
#include "app/core/UnsavedTakes.h"
#include "app/core/LeftRunFolders.h"
#include "app/core/RunFolderLock.h"
#include "app/core/RunTakes.h"
#include "tests/support/OwnMounts.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>
#include <wx/init.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using TestSupport::ReadFileBytes;
using TestSupport::WriteFileBytes;

std::set<std::string> Names(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

struct SPlaces {
    const char* name;
    // The projects folder on a file system of its own: the takes are copied, then removed.
    bool apart;
};

TEST(UnsavedTakesTest, TakesMoveUnderNamesOfTheirOwnAndNothingIsReplaced) {
    if (TestSupport::RanInOwnMountNamespace())
        return;
    for (const SPlaces& places : {SPlaces{"one file system", false}, SPlaces{"two file systems", true}}) {
        SCOPED_TRACE(places.name);
        const TestSupport::CScratchDir scratch;
        const fs::path run = scratch.Path() / "vesk-abcdef";
        const fs::path projects = scratch.Path() / "projects";
        std::unique_ptr<TestSupport::CSmallFileSystem> disk;
        if (places.apart) {
            disk = std::make_unique<TestSupport::CSmallFileSystem>(projects, 1 << 20);
            ASSERT_TRUE(disk->IsMounted());
        }
        CUnsavedTakes unsaved(projects);
        // A take of an earlier end is there under the name, and one of a second end under its next.
        WriteFileBytes(unsaved.Folder() / "rec_1.wav", "earlier");
        WriteFileBytes(unsaved.Folder() / "rec_1 (2).wav", "earlier too");
        WriteFileBytes(run / "rec_1.wav", "take one");
        WriteFileBytes(run / "rec_2.wav", "take two");
        WriteFileBytes(run / "C4.vsmpproj", "a quick save");
        // A take a save copied into a project's media, and one whose file of that name differs.
        WriteFileBytes(run / "rec_3.wav", "take three");
        WriteFileBytes(run / "rec_4.wav", "take four");
        const fs::path media = scratch.Path() / "Project/Media";
        WriteFileBytes(media / "rec_3.wav", "take three");
        WriteFileBytes(media / "rec_4.wav", "other");

        EXPECT_FALSE(unsaved.KeepTakesOf(run, {media / "rec_3.wav", media / "rec_4.wav"}));

        EXPECT_EQ(Names(unsaved.Folder()),
                  (std::set<std::string>{".not-yet-shown", "rec_1.wav", "rec_1 (2).wav", "rec_1 (3).wav",
                                         "rec_2.wav", "rec_4.wav"}));
        EXPECT_EQ(ReadFileBytes(unsaved.Folder() / "rec_1.wav"), "earlier");
        EXPECT_EQ(ReadFileBytes(unsaved.Folder() / "rec_1 (2).wav"), "earlier too");
        EXPECT_EQ(ReadFileBytes(unsaved.Folder() / "rec_1 (3).wav"), "take one");
        EXPECT_EQ(ReadFileBytes(unsaved.Folder() / "rec_2.wav"), "take two");
        EXPECT_EQ(Names(run), (std::set<std::string>{"C4.vsmpproj", "rec_3.wav"}));
        EXPECT_EQ(unsaved.NotYetShown(),
                  (std::vector<std::string>{"rec_1 (3).wav", "rec_2.wav", "rec_4.wav"}));
        unsaved.Shown();
        EXPECT_TRUE(unsaved.NotYetShown().empty());
    }
}

TEST(UnsavedTakesTest, ATakeThatCannotMoveStaysWhereItWas) {
    if (TestSupport::RanInOwnMountNamespace())
        return;
    for (const auto failure : {TestSupport::EDiskFailure::kReadOnly, TestSupport::EDiskFailure::kFull}) {
        const TestSupport::CScratchDir scratch;
        const fs::path run = scratch.Path() / "vesk-abcdef";
        TestSupport::CSmallFileSystem disk(scratch.Path() / "projects", 256 << 10);
        ASSERT_TRUE(disk.IsMounted());
        CUnsavedTakes unsaved(disk.Folder());
        fs::create_directories(unsaved.Folder());
        const std::string take(64 << 10, 't');
        WriteFileBytes(run / "rec_1.wav", take);
        ASSERT_TRUE(disk.Fail(failure, unsaved.Folder() / "rec_1.wav"));

        EXPECT_TRUE(unsaved.KeepTakesOf(run));

        EXPECT_EQ(ReadFileBytes(run / "rec_1.wav"), take);
        EXPECT_FALSE(fs::exists(unsaved.Folder() / "rec_1.wav"));
    }
}

// A process that claims the folder as its run folder and runs on until it is killed, or that claims
// it and ends at once.
pid_t ClaimInAnotherProcess(const fs::path& folder, bool staysRunning) {
    int claim[2];
    if (pipe(claim) != 0)
        return -1;
    const pid_t child = fork();
    if (child == 0) {
        const std::unique_ptr<CRunFolderLock> lock = CRunFolderLock::S_Claim(folder);
        const char claimed = lock ? 'y' : 'n';
        if (write(claim[1], &claimed, 1) == 1 && staysRunning)
            for (;;)
                pause();
        _exit(0);
    }
    close(claim[1]);
    char claimed = 'n';
    const bool heard = read(claim[0], &claimed, 1) == 1;
    close(claim[0]);
    return heard && claimed == 'y' ? child : -1;
}

TEST(UnsavedTakesTest, OnlyTheRunFoldersOfEditorsThatAreGoneGiveUpTheirTakes) {
    const TestSupport::CScratchDir scratch;
    const fs::path temporary = scratch.Path() / "tmp";
    const fs::path gone = temporary / "vesk-gone00";
    const fs::path running = temporary / "vesk-runs00";
    const fs::path unlocked = temporary / "vesk-other";
    const fs::path otherName = temporary / "vesk-test-abcdef";
    for (const fs::path& folder : {gone, running, unlocked, otherName})
        WriteFileBytes(folder / "rec_1.wav", folder.filename().string());

    const pid_t goneChild = ClaimInAnotherProcess(gone, false);
    ASSERT_GT(goneChild, 0);
    ASSERT_EQ(waitpid(goneChild, nullptr, 0), goneChild);
    const pid_t runningChild = ClaimInAnotherProcess(running, true);
    ASSERT_GT(runningChild, 0);

    CUnsavedTakes unsaved(scratch.Path() / "projects");
    const SLeftRunFolders left = KeepTakesOfLeftRunFolders(temporary, unsaved);

    EXPECT_TRUE(left.stayed.empty());
    EXPECT_FALSE(left.error);
    EXPECT_FALSE(fs::exists(gone));
    EXPECT_EQ(ReadFileBytes(unsaved.Folder() / "rec_1.wav"), "vesk-gone00");
    EXPECT_EQ(unsaved.NotYetShown(), std::vector<std::string>{"rec_1.wav"});
    for (const fs::path& folder : {running, unlocked, otherName})
        EXPECT_EQ(ReadFileBytes(folder / "rec_1.wav"), folder.filename().string()) << folder;

    kill(runningChild, SIGKILL);
    ASSERT_EQ(waitpid(runningChild, nullptr, 0), runningChild);
    // Its editor has been killed now: the next start takes its takes.
    EXPECT_FALSE(KeepTakesOfLeftRunFolders(temporary, unsaved).error);
    EXPECT_FALSE(fs::exists(running));
    EXPECT_EQ(ReadFileBytes(unsaved.Folder() / "rec_1 (2).wav"), "vesk-runs00");
}

// A start of the program finds the folder of a killed run: its take moves, and the start's word names
// the folder it is in; where it cannot move, the word names the folder it stays in, and why.
TEST(UnsavedTakesTest, TheStartSaysWhereTheTakesOfAKilledRunAre) {
    if (TestSupport::RanInOwnMountNamespace())
        return;
    // The program's paths ask the toolkit.
    const wxInitializer toolkit;
    ASSERT_TRUE(toolkit.IsOk());
    for (const bool readOnly : {false, true}) {
        SCOPED_TRACE(readOnly ? "a read-only projects folder" : "a projects folder");
        const TestSupport::CScratchDir scratch;
        const fs::path temporary = scratch.Path() / "tmp";
        fs::create_directories(temporary);
        // The run folders are made in the process's temporary folder, this test's own process.
        const std::string outer = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp";
        setenv("TMPDIR", temporary.c_str(), 1);
        const fs::path left = temporary / "vesk-killed";
        WriteFileBytes(left / ".run.lock", "");
        WriteFileBytes(left / "rec_1.wav", "take");
        TestSupport::CSmallFileSystem projects(scratch.Path() / "projects", 256 << 10);
        ASSERT_TRUE(projects.IsMounted());
        if (readOnly) {
            ASSERT_TRUE(projects.MakeReadOnly());
        }

        {
            CRunTakes run(temporary.string(), projects.Folder().string());
            const std::string said = run.ShownAtStart().ToStdString();
            EXPECT_EQ(run.IsFailure(), readOnly);
            EXPECT_NE(said.find((readOnly ? left : projects.Folder() / "Unsaved Takes").string()),
                      std::string::npos)
                << said;
            EXPECT_EQ(said.find("Read-only file system") != std::string::npos, readOnly) << said;
            run.Shown();
        }
        EXPECT_EQ(fs::exists(left / "rec_1.wav"), readOnly);
        // Said once: the next start has nothing to say but a failure.
        const CRunTakes next(temporary.string(), projects.Folder().string());
        EXPECT_EQ(next.ShownAtStart().empty(), !readOnly);
        setenv("TMPDIR", outer.c_str(), 1);
    }
}

} // namespace
