/*
 * Exercises the Fix_ functions for folders and files on a real scratch tree, along with the
 * standard folders. The functions report success as a bool; one form of Fix_CreateDir also gives
 * an errno value. Much of the checking concerns recursive removal, which has to take hidden
 * entries, leave the targets of links alone and refuse folders such as the root or the home
 * folder. Some tests change process-wide state, namely the HOME variable and the application name.
 */
#include "lib/foundation/filesystem/FileSystemFix.h"
#include "lib/foundation/filesystem/StdPaths.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/OwnMounts.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>
#include <wx/app.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

using namespace Quarn::FileSystem;
using TestSupport::CScratchDir;
using TestSupport::WriteFileBytes;

namespace fs = std::filesystem;

TEST(FileSystemFixes, FolderExistsWithAndWithoutSeparator) {
    CScratchDir dir;
    const wxString path = dir.Path().string();
    EXPECT_TRUE(Fix_DoesDirExist(path));
    EXPECT_TRUE(Fix_DoesDirExist(path + "/"));
    EXPECT_FALSE(Fix_DoesDirExist(""));
    EXPECT_FALSE(Fix_DoesDirExist(dir / "missing"));
    WriteFileBytes(dir / "f", "x");
    EXPECT_FALSE(Fix_DoesDirExist(dir / "f"));
    EXPECT_TRUE(Fix_DoesFileExist(dir / "f"));
    // Each check is strict about the kind: a folder is not a file, and a file is not a folder.
    EXPECT_FALSE(Fix_DoesFileExist(path));
}

TEST(FileSystemFixes, NonAsciiNamesAreFound) {
    CScratchDir dir;
    // The bytes C3 A4 are one UTF-8 character. FromUTF8 is used for the wxString because its plain
    // conversion from char depends on the locale.
    const std::string name = dir / "\xC3\xA4rger.wav";
    WriteFileBytes(name, "x");
    EXPECT_TRUE(Fix_DoesFileExist(wxString::FromUTF8(name)));
    EXPECT_TRUE(Fix_RenameFile(wxString::FromUTF8(name), wxString::FromUTF8(dir / "\xC3\xB6.wav")));
    EXPECT_TRUE(fs::exists(dir / "\xC3\xB6.wav"));
}

TEST(FileSystemFixes, CreateDirMakesMissingParents) {
    CScratchDir dir;
    EXPECT_TRUE(Fix_CreateDir(dir / "a/b"));
    EXPECT_TRUE(fs::is_directory(dir / "a/b"));
    WriteFileBytes(dir / "a/b/keep", "x");
    EXPECT_TRUE(Fix_CreateDir(dir / "a/b/")); // exists already: nothing changes
    EXPECT_TRUE(fs::exists(dir / "a/b/keep"));
    EXPECT_FALSE(Fix_CreateDir(""));
}

// Asked for the reason, the folder's making says nothing itself: a file in the folder's place, or
// in the place of one of its parents, is no folder.
TEST(FileSystemFixes, CreateDirGivesItsReasonQuietly) {
    CScratchDir dir;
    WriteFileBytes(dir / "Media", "a file");
    // Has to exist before the calls, since it can only record what is logged while it lives.
    TestSupport::CLogRecorder log;
    int error = 0;
    EXPECT_FALSE(Fix_CreateDir(dir / "Media", error));
    // The system's mkdir reports EEXIST for any existing entry; here the reason is that the entry
    // is no folder, the same as for a file in a parent's place.
    EXPECT_EQ(error, ENOTDIR);
    EXPECT_FALSE(Fix_CreateDir(dir / "Media/take", error));
    EXPECT_EQ(error, ENOTDIR);
    EXPECT_TRUE(Fix_CreateDir(dir / "made/here", error));
    // Success writes 0, clearing the ENOTDIR left from the call before.
    EXPECT_EQ(error, 0);
    EXPECT_TRUE(fs::is_directory(dir / "made/here"));
    EXPECT_TRUE(log.Messages().empty());
}

// A parent that the system will not make gives its own reason, not that the parent is missing.
TEST(FileSystemFixes, CreateDirGivesTheParentsReason) {
    // A true result means the body has run in a mount namespace of its own, so nothing is left to
    // do here.
    if (TestSupport::RanInOwnMountNamespace())
        return;
    CScratchDir dir;
    TestSupport::CSmallFileSystem place(dir / "place", 1 << 20);
    ASSERT_TRUE(place.MakeReadOnly());
    int error = 0;
    // Neither Harp nor Media exists. Making Media alone would fail with ENOENT; EROFS comes from
    // the attempt to make Harp.
    EXPECT_FALSE(Fix_CreateDir(dir / "place/Harp/Media", error));
    EXPECT_EQ(error, EROFS);
}

TEST(FileSystemFixes, RemoveDirRecursiveTakesHiddenEntries) {
    CScratchDir dir;
    WriteFileBytes(dir / "t/.DS_Store", "x");
    WriteFileBytes(dir / "t/a/b/c.wav", "x");
    WriteFileBytes(dir / "t/a/.hidden/d", "x");
    fs::create_directories(dir / "t/empty");
    EXPECT_TRUE(Fix_RemoveDirRecursive(dir / "t"));
    EXPECT_FALSE(fs::exists(dir / "t"));
    EXPECT_TRUE(Fix_RemoveDirRecursive(dir / "t")); // gone already
}

TEST(FileSystemFixes, RemoveDirRecursiveNeverFollowsLinks) {
    CScratchDir dir;
    WriteFileBytes(dir / "outside/keep", "x");
    WriteFileBytes(dir / "t/a", "x");
    // Three kinds of link inside the tree: to a folder, to a file and to nothing. Removal must
    // delete the links themselves, for otherwise the folder could not go, and must leave
    // outside/keep in place.
    fs::create_directory_symlink(dir.Path() / "outside", dir.Path() / "t/link");
    fs::create_symlink(dir.Path() / "outside/keep", dir.Path() / "t/filelink");
    fs::create_symlink(dir.Path() / "nowhere", dir.Path() / "t/dangling");
    fs::create_directory_symlink(dir.Path() / "outside", dir.Path() / "viaLink");

    // Links inside the tree are removed, but a link given as the folder itself is refused.
    EXPECT_FALSE(Fix_RemoveDirRecursive(dir / "viaLink")); // a folder named through a link
    EXPECT_TRUE(fs::exists(dir / "outside/keep"));

    EXPECT_TRUE(Fix_RemoveDirRecursive(dir / "t"));
    // symlink_status does not follow links, so a link left under this name would be noticed.
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir.Path() / "t")));
    EXPECT_TRUE(fs::exists(dir / "outside/keep"));
}

TEST(FileSystemFixes, RemoveDirRecursiveRefusesDangerousFolders) {
    CScratchDir dir;
    const fs::path home = dir.Path() / "users/me";
    WriteFileBytes(home / "settings", "x");
    // The home folder is taken from HOME, so a scratch folder can play its part and the real one
    // stays out of the test.
    setenv("HOME", home.c_str(), 1);

    // These are real paths on the machine, so the refusal has to come before anything is removed.
    // A trailing separator must not get round it, hence both "/tmp" and "/tmp/".
    for (const char* path : {"/", "", "a", "ab", "abc", "/tm", "//", "/usr", "/tmp", "/tmp/"})
        EXPECT_FALSE(Fix_RemoveDirRecursive(path)) << path;
    EXPECT_FALSE(Fix_RemoveDirRecursive(home.string()));
    EXPECT_FALSE(Fix_RemoveDirRecursive(home.string() + "/"));
    // The path has to be resolved before it is judged: users/me/../../users is users, the parent
    // of the home folder.
    EXPECT_FALSE(Fix_RemoveDirRecursive((home / "../../users").string())); // holds the home folder
    EXPECT_FALSE(Fix_RemoveDirRecursive(dir / "users/me/.."));
    EXPECT_TRUE(fs::exists(home / "settings"));

    WriteFileBytes(home / "sub/x", "x");
    // Only the home folder and those that hold it are refused; a folder below it can be removed.
    EXPECT_TRUE(Fix_RemoveDirRecursive((home / "sub").string()));
    EXPECT_TRUE(fs::exists(home / "settings"));
}

TEST(FileSystemFixes, ListsEveryFolderAndFileBelowAFolder) {
    CScratchDir dir;
    WriteFileBytes(dir / "t/a/b/c", "x");
    WriteFileBytes(dir / "t/.h", "x");
    wxArrayString dirs;
    dirs.Add("kept"); // the lists are appended to, not cleared
    wxArrayString files;
    Fix_GetAllDirsAndFiles(dir / "t", dirs, files);
    // The order of a folder's listing is not fixed, so both lists are sorted. "kept" ends up last
    // because the other paths start with '/', which sorts before 'k'.
    dirs.Sort();
    files.Sort();
    const auto sorted = [](const wxArrayString& list) {
        return std::vector<wxString>(list.begin(), list.end());
    };
    EXPECT_EQ(sorted(dirs), (std::vector<wxString>{dir / "t/a", dir / "t/a/b", "kept"}));
    EXPECT_EQ(sorted(files), (std::vector<wxString>{dir / "t/.h", dir / "t/a/b/c"}));
    Fix_GetAllDirsAndFiles(dir / "missing", dirs, files);
    // "kept" and the two folders from before: a missing folder adds nothing.
    EXPECT_EQ(dirs.size(), 3u);
}

TEST(FileSystemFixes, RenameReplacesTheTarget) {
    CScratchDir dir;
    WriteFileBytes(dir / "a", "new");
    WriteFileBytes(dir / "b", "old");
    EXPECT_TRUE(Fix_RenameFile(dir / "a", dir / "b"));
    EXPECT_EQ(TestSupport::ReadFileBytes(dir / "b"), "new");
    // The first rename took "a" away, so there is no source any more.
    EXPECT_FALSE(Fix_RenameFile(dir / "a", dir / "c"));
}

TEST(FileSystemFixes, FileTimesAreSetAndRead) {
    CScratchDir dir;
    WriteFileBytes(dir / "f", "x");
    // A whole number of seconds, so that setting and reading back compare equal.
    const wxDateTime when(1, wxDateTime::Mar, 2020, 12, 30, 15);
    EXPECT_TRUE(Fix_SetFileTimes(dir / "f", &when, &when, &when));
    EXPECT_EQ(Fix_GetModificationTime(dir / "f"), when);
    wxDateTime access;
    // Null pointers stand for the times that are not wanted.
    EXPECT_TRUE(Fix_GetFileTimes(dir / "f", &access, nullptr, nullptr));
    EXPECT_EQ(access, when);
    // Failure shows as an invalid date, which callers must test before they calculate with it.
    EXPECT_FALSE(Fix_GetModificationTime(dir / "missing").IsValid());
}

TEST(StandardFolders, AreAskedFromOnePlace) {
    CStdPaths& paths = CStdPaths::S_Get();
    EXPECT_EQ(&paths, &CStdPaths::S_Get());
    EXPECT_FALSE(paths.GetFolder_Temp().GetFullPath().empty());
    EXPECT_TRUE(paths.GetFolder_Temp().DoesExist());
    const wxString exec = paths.GetFolder_Exec().GetFullPath();
    EXPECT_TRUE(Fix_DoesDirExist(exec));
    // The executable's folder comes without a closing separator and the resources folder with one.
    // The next test relies on this when it appends "/resources/".
    EXPECT_FALSE(exec.EndsWith("/"));
    const wxString resources = paths.GetFolder_AppResources().GetFullPath();
    EXPECT_TRUE(resources.EndsWith("/"));
}

TEST(StandardFolders, ResourcesOfABuildTreeLieBesideTheExecutable) {
    // The application name takes part in finding installed resources. A name that no installed
    // program has leaves the folder beside the executable as the answer.
    wxAppConsole::GetInstance()->SetAppName("vesk-no-such-installed-program");
    const wxString exec = CStdPaths::S_Get().GetFolder_Exec().GetFullPath();
    EXPECT_EQ(CStdPaths::S_Get().GetFolder_AppResources().GetFullPath(), exec + "/resources/");
}
