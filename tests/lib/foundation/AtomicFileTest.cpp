/*
 * Checks that a save through CAtomicFile either puts the complete new content in place or leaves
 * the target as it was. StoreAtomically runs the usual order of Open, Write and Commit, while
 * tests that look or interfere between the steps drive the object themselves. Files live in
 * scratch folders whose entries are counted or listed, which reveals a temporary file left behind.
 * The last test repeats the commit cases on FAT and exFAT images, where hard links do not exist.
 */
#include "lib/foundation/filesystem/AtomicFile.h"

#include "tests/support/FuseDisk.h"
#include "tests/support/OwnMounts.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <set>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using Quarn::FileSystem::CAtomicFile;
using TestSupport::CFuseDisk;
using TestSupport::CScratchDir;
using TestSupport::EStickFormat;
using TestSupport::ReadFileBytes;
using TestSupport::WriteFileBytes;

namespace {

// Directory iteration also yields names that start with a dot, so hidden temporary files are
// counted.
size_t EntriesIn(const std::filesystem::path& folder) {
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

// Stops at the first step that fails and returns its result. The object then goes out of scope
// without a commit, which leaves the target untouched.
CAtomicFile::EResult StoreAtomically(const std::string& path, const std::string& bytes, bool replace = true) {
    CAtomicFile file(wxString::FromUTF8(path));
    CAtomicFile::EResult result = file.Open(replace);
    if (result == CAtomicFile::kOk)
        result = file.Write(bytes.data(), bytes.size());
    return result == CAtomicFile::kOk ? file.Commit() : result;
}

// The id of a process that has ended.
pid_t GoneProcess() {
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    // Until it is waited for, an ended child stays a zombie and its id still belongs to a process.
    // Only after this call does the id stand for one that is gone.
    waitpid(child, nullptr, 0);
    return child;
}

std::set<std::string> NamesIn(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

} // namespace

TEST(AtomicFile, TargetChangesOnlyAtCommit) {
    CScratchDir dir;
    const std::string path = dir / "target.txt";
    WriteFileBytes(path, "old");
    {
        CAtomicFile file(wxString::FromUTF8(path));
        ASSERT_EQ(file.Open(true), CAtomicFile::kOk);
        ASSERT_EQ(file.Write("new", 3), CAtomicFile::kOk);
        EXPECT_EQ(ReadFileBytes(path), "old");
        // The target and the temporary file, which sits in the same folder while the save is open.
        EXPECT_EQ(EntriesIn(dir.Path()), 2u);
    }
    // The object was destroyed without Commit: the old content stays and the temporary file is
    // removed.
    EXPECT_EQ(ReadFileBytes(path), "old");
    EXPECT_EQ(EntriesIn(dir.Path()), 1u);

    EXPECT_EQ(StoreAtomically(path, "new"), CAtomicFile::kOk);
    EXPECT_EQ(ReadFileBytes(path), "new");
    EXPECT_EQ(EntriesIn(dir.Path()), 1u);
}

TEST(AtomicFile, ReplacingKeepsPermissionsAndLinks) {
    CScratchDir dir;
    const std::string real = dir / "real.txt";
    const std::string link = dir / "link.txt";
    WriteFileBytes(real, "old");
    // 0640 is not what a new file gets under the common umask 022, which is 0644, so a mode that
    // is not carried over shows up.
    chmod(real.c_str(), 0640);
    std::filesystem::create_symlink("real.txt", link);

    EXPECT_EQ(StoreAtomically(link, "through the link"), CAtomicFile::kOk);
    // The new content must go to the file behind the link; renaming onto the link's own path would
    // turn it into a regular file.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadFileBytes(real), "through the link");
    struct stat st;
    ASSERT_EQ(stat(real.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(EntriesIn(dir.Path()), 2u);
}

TEST(AtomicFile, WithoutReplaceAnExistingOrNewlyAppearedTargetStays) {
    CScratchDir dir;
    const std::string path = dir / "target.txt";
    WriteFileBytes(path, "first");
    EXPECT_EQ(StoreAtomically(path, "second", false), CAtomicFile::kExists);

    const std::string later = dir / "later.txt";
    CAtomicFile file(wxString::FromUTF8(later));
    ASSERT_EQ(file.Open(false), CAtomicFile::kOk);
    ASSERT_EQ(file.Write("mine", 4), CAtomicFile::kOk);
    // The target appears after Open has already found the name free, so only a check made as part
    // of Commit can notice it.
    WriteFileBytes(later, "someone else's");
    EXPECT_EQ(file.Commit(), CAtomicFile::kExists);
    EXPECT_EQ(ReadFileBytes(later), "someone else's");
    EXPECT_EQ(EntriesIn(dir.Path()), 2u);
}

// The failure keeps the system's reason: a missing folder, a folder in the file's place, a target
// that was not to be replaced.
TEST(AtomicFile, AFailureKeepsItsReason) {
    CScratchDir dir;
    WriteFileBytes(dir / "kept.txt", "kept");
    const struct {
        std::string path;
        bool replace;
        CAtomicFile::EResult result;
        int error;
    } cases[] = {
        {dir / "no/such/folder.txt", true, CAtomicFile::kOpenFailed, ENOENT},
        {dir.Path().string(), true, CAtomicFile::kOpenFailed, EISDIR},
        {dir.Path().string(), false, CAtomicFile::kOpenFailed, EISDIR},
        {dir / "kept.txt", false, CAtomicFile::kExists, EEXIST},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        CAtomicFile file(wxString::FromUTF8(c.path));
        // A folder in the file's place reports EISDIR with and without replace, so it is not
        // mistaken for an existing file that must stay, which gives kExists and EEXIST.
        EXPECT_EQ(file.Open(c.replace), c.result);
        EXPECT_EQ(file.GetError(), c.error);
    }
    CAtomicFile fine(wxString::FromUTF8(dir / "fine.txt"));
    ASSERT_EQ(fine.Open(true), CAtomicFile::kOk);
    EXPECT_EQ(fine.GetError(), 0);
}

TEST(AtomicFile, UnusableTargetsAreRefusedAtOpen) {
    CScratchDir dir;
    EXPECT_EQ(StoreAtomically(dir / "no/such/folder.txt", "x"), CAtomicFile::kOpenFailed);
    EXPECT_EQ(StoreAtomically(dir.Path().string(), "x"), CAtomicFile::kOpenFailed);
    CAtomicFile unopened(wxString::FromUTF8(dir / "never.txt"));
    // Write and Commit without a successful Open fail and create nothing, as the empty folder
    // below confirms.
    EXPECT_EQ(unopened.Write("x", 1), CAtomicFile::kWriteFailed);
    EXPECT_EQ(unopened.Commit(), CAtomicFile::kWriteFailed);
    EXPECT_EQ(EntriesIn(dir.Path()), 0u);
}

// A process that ended while it replaced the target left its temporary file behind: the next save of
// the same target removes it. Temporary files of running processes and of other targets stay.
TEST(AtomicFile, NextSaveRemovesTemporariesOfEndedProcesses) {
    CScratchDir dir;
    const std::string gone = std::to_string(GoneProcess());
    const std::string self = std::to_string(getpid());
    const std::string parent = std::to_string(getppid());
    // Each name misses the pattern of a leftover, a dot, the target, ".tmp-", an ended process's
    // id, "-" and a number, in one way. The first two ids belong to running processes, this test
    // and its parent; the next two have another target or no leading dot; the last three end in
    // "x", in no number or in two.
    const std::set<std::string> kept = {
        ".song.vsmpproj.tmp-" + self + "-900", ".song.vsmpproj.tmp-" + parent + "-3",
        ".other.vsmpproj.tmp-" + gone + "-0",  "song.vsmpproj.tmp-" + gone + "-0",
        ".song.vsmpproj.tmp-" + gone + "-x",   ".song.vsmpproj.tmp-" + gone,
        ".song.vsmpproj.tmp-" + gone + "-1-2",
    };
    for (const std::string& name : kept)
        WriteFileBytes(dir.Path() / name, "someone's");
    const std::string leftover = ".song.vsmpproj.tmp-" + gone + "-7";
    WriteFileBytes(dir.Path() / leftover, std::string(10000, 'x'));
    // A folder is not a temporary file, even if its name fits the pattern, so the one ending in
    // "-8" is expected to stay.
    std::filesystem::create_directory(dir.Path() / (".song.vsmpproj.tmp-" + gone + "-8"));

    ASSERT_EQ(StoreAtomically(dir / "song.vsmpproj", "saved"), CAtomicFile::kOk);
    std::set<std::string> expected = kept;
    expected.insert("song.vsmpproj");
    expected.insert(".song.vsmpproj.tmp-" + gone + "-8");
    EXPECT_EQ(NamesIn(dir.Path()), expected);
}

TEST(AtomicFile, NewFileGetsTheModeOfTheUmask) {
    CScratchDir dir;
    // The umask belongs to the whole process, so it is put back before the first check that could
    // leave the test early. With 027 a new file gets 0666 & ~027 = 0640.
    const mode_t before = umask(027);
    const CAtomicFile::EResult result = StoreAtomically(dir / "new.txt", "x");
    umask(before);
    ASSERT_EQ(result, CAtomicFile::kOk);
    struct stat st;
    ASSERT_EQ(stat((dir / "new.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

// USB sticks have no hard links: a new file still commits there, a target is still replaced, and
// without replace a file that appeared meanwhile still stays; nothing else is left in the folder.
TEST(AtomicFile, CommitsOnFileSystemsWithoutHardLinks) {
    // The disks are mounted in a mount namespace of the test's own; when that run has already
    // taken place, nothing is left to do here.
    if (TestSupport::RanInOwnMountNamespace())
        return;
    CScratchDir dir;
    for (const EStickFormat format : {EStickFormat::kFat, EStickFormat::kExFat}) {
        SCOPED_TRACE(TestSupport::NameOf(format));
        // A 16 MiB image. The disk object ends with each round, so the next format can use the
        // same image and folder paths.
        const CFuseDisk stick(format, dir.Path() / "stick.img", dir.Path() / "stick", 16 << 20);
        ASSERT_TRUE(stick.IsMounted());
        const std::string fresh = (stick.Folder() / "fresh.wav").string();
        EXPECT_EQ(StoreAtomically(fresh, "take", false), CAtomicFile::kOk);
        EXPECT_EQ(ReadFileBytes(fresh), "take");
        EXPECT_EQ(StoreAtomically(fresh, "again", false), CAtomicFile::kExists);
        EXPECT_EQ(StoreAtomically(fresh, "replaced"), CAtomicFile::kOk);
        EXPECT_EQ(ReadFileBytes(fresh), "replaced");

        const std::string later = (stick.Folder() / "later.wav").string();
        // Declared after stick and therefore destroyed before it, so the file is closed while the
        // disk is still mounted.
        CAtomicFile file(wxString::FromUTF8(later));
        ASSERT_EQ(file.Open(false), CAtomicFile::kOk);
        ASSERT_EQ(file.Write("mine", 4), CAtomicFile::kOk);
        WriteFileBytes(later, "someone else's");
        EXPECT_EQ(file.Commit(), CAtomicFile::kExists);
        EXPECT_EQ(ReadFileBytes(later), "someone else's");
        // Listing the names, not just counting them, shows that no temporary file stays on the
        // stick, not even after the refused commit.
        EXPECT_EQ(NamesIn(stick.Folder()), (std::set<std::string>{"fresh.wav", "later.wav"}));
    }
}
